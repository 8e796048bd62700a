//! What `derive(Reflect)` writes for
//!
//! ```text
//! #[derive(Reflect, Debug, PartialEq)]
//! pub enum Shape {
//!     Dot,
//!     #[reflect(@Tooltip("a line"))]
//!     Line(f32, #[reflect(ignore, clone)] u8, u32),
//!     Rect { w: u8, #[reflect(default)] h: u8, #[reflect(ignore)] id: u16 },
//! }
//! ```
//!
//! written out by hand: every variant shape, a variant that cannot be cloned
//! and a field with a default.

use super::Tooltip;

#[derive(zent_reflect::TypePath, Debug, PartialEq)]
pub enum Shape {
    Dot,
    Line(f32, u8, u32),
    Rect { w: u8, h: u8, id: u16 },
}

const _: () = {
    impl zent_reflect::GetTypeRegistration for Shape where {
        fn get_type_registration() -> zent_reflect::TypeRegistration {
            let mut registration = zent_reflect::TypeRegistration::of::<Self>();
            registration.insert(<zent_reflect::ReflectFromPtr as zent_reflect::CreateTypeData::<Self>>::create_type_data(()));
            registration.insert(<zent_reflect::ReflectFromReflect as zent_reflect::CreateTypeData<Self>>::create_type_data(()));
            registration
        }
        #[inline(never)]
        fn register_type_dependencies(registry: &mut zent_reflect::TypeRegistry) {
            <f32 as zent_reflect::__macro_exports::RegisterForReflection>::__register(registry);
            <u32 as zent_reflect::__macro_exports::RegisterForReflection>::__register(registry);
            <u8 as zent_reflect::__macro_exports::RegisterForReflection>::__register(registry);
        }
    }

    impl zent_reflect::Typed for Shape where {
        #[inline(never)]
        fn type_info() -> &'static zent_reflect::TypeInfo {
            static CELL: zent_reflect::utility::NonGenericTypeInfoCell = zent_reflect::utility::NonGenericTypeInfoCell::new();
            CELL.get_or_set(#[inline(never)] || {
                zent_reflect::TypeInfo::Enum(zent_reflect::enums::EnumInfo::new::<Self>(&[zent_reflect::enums::VariantInfo::Unit(zent_reflect::enums::UnitVariantInfo::new("Dot")), zent_reflect::enums::VariantInfo::Tuple(zent_reflect::enums::TupleVariantInfo::new("Line", &[zent_reflect::UnnamedField::new::<f32>(0usize), zent_reflect::UnnamedField::new::<u32>(1usize)]).with_custom_attributes(zent_reflect::attributes::CustomAttributesBuilder::new().attribute(Tooltip("a line")).build())), zent_reflect::enums::VariantInfo::Struct(zent_reflect::enums::StructVariantInfo::new("Rect", &[zent_reflect::NamedField::new::<u8>("w"), zent_reflect::NamedField::new::<u8>("h")]))]))
            })
        }
    }

    impl zent_reflect::Reflect for Shape where {
        #[inline]
        fn into_any(self: zent_reflect::__macro_exports::alloc_utils::Box<Self>) -> zent_reflect::__macro_exports::alloc_utils::Box<dyn ::core::any::Any> {
            self
        }
        #[inline]
        fn as_any(&self) -> &dyn ::core::any::Any {
            self
        }
        #[inline]
        fn as_any_mut(&mut self) -> &mut dyn ::core::any::Any {
            self
        }
        #[inline]
        fn into_reflect(self: zent_reflect::__macro_exports::alloc_utils::Box<Self>) -> zent_reflect::__macro_exports::alloc_utils::Box<dyn zent_reflect::Reflect> {
            self
        }
        #[inline]
        fn as_reflect(&self) -> &dyn zent_reflect::Reflect {
            self
        }
        #[inline]
        fn as_reflect_mut(&mut self) -> &mut dyn zent_reflect::Reflect {
            self
        }
        #[inline]
        fn set(&mut self, value: zent_reflect::__macro_exports::alloc_utils::Box<dyn zent_reflect::Reflect>) -> ::core::result::Result<(), zent_reflect::__macro_exports::alloc_utils::Box<dyn zent_reflect::Reflect>> {
            *self = <dyn zent_reflect::Reflect>::take(value)?;
            ::core::result::Result::Ok(())
        }
    }

    zent_reflect::__macro_exports::auto_register::inventory::submit! { zent_reflect::__macro_exports::auto_register::AutomaticReflectRegistrations(<Shape as zent_reflect::__macro_exports::auto_register::RegisterForReflection>::__register) }

    impl zent_reflect::enums::Enum for Shape where {
        fn field(&self, __name_param: &str) -> ::core::option::Option<&dyn zent_reflect::PartialReflect> {
            match self {
                Shape::Rect { w: __value, .. } if __name_param == "w" => ::core::option::Option::Some(__value),
                Shape::Rect { h: __value, .. } if __name_param == "h" => ::core::option::Option::Some(__value),
                _ => ::core::option::Option::None,
            }
        }
        fn field_at(&self, __index_param: usize) -> ::core::option::Option<&dyn zent_reflect::PartialReflect> {
            match self {
                Shape::Line { 0: __value, .. } if __index_param == 0usize => ::core::option::Option::Some(__value),
                Shape::Line { 2: __value, .. } if __index_param == 1usize => ::core::option::Option::Some(__value),
                Shape::Rect { w: __value, .. } if __index_param == 0usize => ::core::option::Option::Some(__value),
                Shape::Rect { h: __value, .. } if __index_param == 1usize => ::core::option::Option::Some(__value),
                _ => ::core::option::Option::None,
            }
        }
        fn field_mut(&mut self, __name_param: &str) -> ::core::option::Option<&mut dyn zent_reflect::PartialReflect> {
            match self {
                Shape::Rect { w: __value, .. } if __name_param == "w" => ::core::option::Option::Some(__value),
                Shape::Rect { h: __value, .. } if __name_param == "h" => ::core::option::Option::Some(__value),
                _ => ::core::option::Option::None,
            }
        }
        fn field_at_mut(&mut self, __index_param: usize) -> ::core::option::Option<&mut dyn zent_reflect::PartialReflect> {
            match self {
                Shape::Line { 0: __value, .. } if __index_param == 0usize => ::core::option::Option::Some(__value),
                Shape::Line { 2: __value, .. } if __index_param == 1usize => ::core::option::Option::Some(__value),
                Shape::Rect { w: __value, .. } if __index_param == 0usize => ::core::option::Option::Some(__value),
                Shape::Rect { h: __value, .. } if __index_param == 1usize => ::core::option::Option::Some(__value),
                _ => ::core::option::Option::None,
            }
        }
        fn index_of(&self, __name_param: &str) -> ::core::option::Option<usize> {
            match self {
                Shape::Rect { .. } if __name_param == "w" => ::core::option::Option::Some(0usize),
                Shape::Rect { .. } if __name_param == "h" => ::core::option::Option::Some(1usize),
                _ => ::core::option::Option::None,
            }
        }
        fn name_at(&self, __index_param: usize) -> ::core::option::Option<&str> {
            match self {
                Shape::Rect { .. } if __index_param == 0usize => ::core::option::Option::Some("w"),
                Shape::Rect { .. } if __index_param == 1usize => ::core::option::Option::Some("h"),
                _ => ::core::option::Option::None,
            }
        }
        fn iter_fields(&self) -> zent_reflect::enums::VariantFieldIter {
            zent_reflect::enums::VariantFieldIter::new(self)
        }
        #[inline]
        fn field_len(&self) -> usize {
            match self {
                Shape::Dot { .. } => 0usize,
                Shape::Line { .. } => 2usize,
                Shape::Rect { .. } => 2usize,
                _ => 0,
            }
        }
        #[inline]
        fn variant_name(&self) -> &str {
            match self {
                Shape::Dot { .. } => "Dot",
                Shape::Line { .. } => "Line",
                Shape::Rect { .. } => "Rect",
                _ => ::core::unreachable!(),
            }
        }
        #[inline]
        fn variant_index(&self) -> usize {
            match self {
                Shape::Dot { .. } => 0usize,
                Shape::Line { .. } => 1usize,
                Shape::Rect { .. } => 2usize,
                _ => ::core::unreachable!(),
            }
        }
        #[inline]
        fn variant_type(&self) -> zent_reflect::enums::VariantType {
            match self {
                Shape::Dot { .. } => zent_reflect::enums::VariantType::Unit,
                Shape::Line { .. } => zent_reflect::enums::VariantType::Tuple,
                Shape::Rect { .. } => zent_reflect::enums::VariantType::Struct,
                _ => ::core::unreachable!(),
            }
        }
        fn to_dynamic_enum(&self) -> ::core::result::Result<zent_reflect::enums::DynamicEnum, zent_reflect::ReflectCloneError> {
            zent_reflect::enums::DynamicEnum::try_from_ref::<Self>(self)
        }
    }

    impl zent_reflect::PartialReflect for Shape where {
        #[inline]
        fn get_represented_type_info(&self) -> ::core::option::Option<&'static zent_reflect::TypeInfo> {
            ::core::option::Option::Some(<Self as zent_reflect::Typed>::type_info())
        }
        #[inline]
        fn try_apply(&mut self, __value_param: &dyn zent_reflect::PartialReflect) -> ::core::result::Result<(), zent_reflect::ApplyError> {
            if let zent_reflect::ReflectRef::Enum(__value_param) = zent_reflect::PartialReflect::reflect_ref(__value_param) {
                if zent_reflect::enums::Enum::variant_name(self) == zent_reflect::enums::Enum::variant_name(__value_param) {
                    match zent_reflect::enums::Enum::variant_type(__value_param) {
                        zent_reflect::enums::VariantType::Struct => {
                            for field in zent_reflect::enums::Enum::iter_fields(__value_param) {
                                let name = field.name().unwrap();
                                if let ::core::option::Option::Some(v) = zent_reflect::enums::Enum::field_mut(self, name) {
                                    zent_reflect::PartialReflect::try_apply(v, field.value())?;
                                }
                            }
                        }
                        zent_reflect::enums::VariantType::Tuple => {
                            for (index, field) in ::core::iter::Iterator::enumerate(zent_reflect::enums::Enum::iter_fields(__value_param)) {
                                if let ::core::option::Option::Some(v) = zent_reflect::enums::Enum::field_at_mut(self, index) {
                                    zent_reflect::PartialReflect::try_apply(v, field.value())?;
                                }
                            }
                        }
                        _ => {}
                    }
                } else {
                    match zent_reflect::enums::Enum::variant_name(__value_param) {
                        "Dot" => { *self = Shape::Dot {} }
                        "Line" => { *self = Shape::Line { 0: { let __0 = __value_param.field_at(0usize); let __0 = __0.ok_or(zent_reflect::ApplyError::MissingEnumField { variant_name: ::core::convert::Into::into("Line"), field_name: ::core::convert::Into::into(".0") })?; <f32 as zent_reflect::FromReflect>::from_reflect(__0).ok_or(zent_reflect::ApplyError::MismatchedTypes { from_type: ::core::convert::Into::into(zent_reflect::DynamicTypePath::reflect_type_path(__0)), to_type: ::core::convert::Into::into(<f32 as zent_reflect::TypePath>::type_path()) })? }, 1: ::core::default::Default::default(), 2: { let __2 = __value_param.field_at(1usize); let __2 = __2.ok_or(zent_reflect::ApplyError::MissingEnumField { variant_name: ::core::convert::Into::into("Line"), field_name: ::core::convert::Into::into(".2") })?; <u32 as zent_reflect::FromReflect>::from_reflect(__2).ok_or(zent_reflect::ApplyError::MismatchedTypes { from_type: ::core::convert::Into::into(zent_reflect::DynamicTypePath::reflect_type_path(__2)), to_type: ::core::convert::Into::into(<u32 as zent_reflect::TypePath>::type_path()) })? } } }
                        "Rect" => { *self = Shape::Rect { w: { let __w = __value_param.field("w"); let __w = __w.ok_or(zent_reflect::ApplyError::MissingEnumField { variant_name: ::core::convert::Into::into("Rect"), field_name: ::core::convert::Into::into("w") })?; <u8 as zent_reflect::FromReflect>::from_reflect(__w).ok_or(zent_reflect::ApplyError::MismatchedTypes { from_type: ::core::convert::Into::into(zent_reflect::DynamicTypePath::reflect_type_path(__w)), to_type: ::core::convert::Into::into(<u8 as zent_reflect::TypePath>::type_path()) })? }, h: if let ::core::option::Option::Some(__h) = __value_param.field("h") { <u8 as zent_reflect::FromReflect>::from_reflect(__h).ok_or(zent_reflect::ApplyError::MismatchedTypes { from_type: ::core::convert::Into::into(zent_reflect::DynamicTypePath::reflect_type_path(__h)), to_type: ::core::convert::Into::into(<u8 as zent_reflect::TypePath>::type_path()) })? } else { ::core::default::Default::default() }, id: ::core::default::Default::default() } }
                        name => {
                            return ::core::result::Result::Err(zent_reflect::ApplyError::UnknownVariant { enum_name: ::core::convert::Into::into(zent_reflect::DynamicTypePath::reflect_type_path(self)), variant_name: ::core::convert::Into::into(name), });
                        }
                    }
                }
            } else {
                return ::core::result::Result::Err(zent_reflect::ApplyError::MismatchedKinds { from_kind: zent_reflect::PartialReflect::reflect_kind(__value_param), to_kind: zent_reflect::ReflectKind::Enum, });
            }
            ::core::result::Result::Ok(())
        }
        fn reflect_kind(&self) -> zent_reflect::ReflectKind {
            zent_reflect::ReflectKind::Enum
        }
        fn reflect_ref(&self) -> zent_reflect::ReflectRef {
            zent_reflect::ReflectRef::Enum(self)
        }
        fn reflect_mut(&mut self) -> zent_reflect::ReflectMut {
            zent_reflect::ReflectMut::Enum(self)
        }
        fn reflect_owned(self: zent_reflect::__macro_exports::alloc_utils::Box<Self>) -> zent_reflect::ReflectOwned {
            zent_reflect::ReflectOwned::Enum(self)
        }
        #[inline]
        fn try_into_reflect(self: zent_reflect::__macro_exports::alloc_utils::Box<Self>) -> ::core::result::Result<zent_reflect::__macro_exports::alloc_utils::Box<dyn zent_reflect::Reflect>, zent_reflect::__macro_exports::alloc_utils::Box<dyn zent_reflect::PartialReflect>> {
            ::core::result::Result::Ok(self)
        }
        #[inline]
        fn try_as_reflect(&self) -> ::core::option::Option<&dyn zent_reflect::Reflect> {
            ::core::option::Option::Some(self)
        }
        #[inline]
        fn try_as_reflect_mut(&mut self) -> ::core::option::Option<&mut dyn zent_reflect::Reflect> {
            ::core::option::Option::Some(self)
        }
        #[inline]
        fn into_partial_reflect(self: zent_reflect::__macro_exports::alloc_utils::Box<Self>) -> zent_reflect::__macro_exports::alloc_utils::Box<dyn zent_reflect::PartialReflect> {
            self
        }
        #[inline]
        fn as_partial_reflect(&self) -> &dyn zent_reflect::PartialReflect {
            self
        }
        #[inline]
        fn as_partial_reflect_mut(&mut self) -> &mut dyn zent_reflect::PartialReflect {
            self
        }
        fn reflect_hash(&self) -> ::core::option::Option<u64> {
            (zent_reflect::enums::enum_hash)(self)
        }
        fn reflect_partial_eq(&self, value: &dyn zent_reflect::PartialReflect) -> ::core::option::Option<bool> {
            (zent_reflect::enums::enum_partial_eq)(self, value)
        }
        fn reflect_partial_cmp(&self, value: &dyn zent_reflect::PartialReflect) -> ::core::option::Option<::core::cmp::Ordering> {
            (zent_reflect::enums::enum_partial_cmp)(self, value)
        }
        #[inline]
        #[allow(unreachable_code, reason = "Ignored fields without a `clone` attribute will early-return with an error")]
        fn reflect_clone(&self) -> ::core::result::Result<zent_reflect::__macro_exports::alloc_utils::Box<dyn zent_reflect::Reflect>, zent_reflect::ReflectCloneError> {
            let this = self;
            ::core::result::Result::Ok(zent_reflect::__macro_exports::alloc_utils::Box::new(match this {
                Shape::Dot {} => Shape::Dot {},
                Shape::Line { 0: __0, 1: __1, 2: __2 } => Shape::Line { 0: <f32 as zent_reflect::PartialReflect>::reflect_clone_and_take(__0)?, 1: ::core::clone::Clone::clone(__1), 2: <u32 as zent_reflect::PartialReflect>::reflect_clone_and_take(__2)? },
                Shape::Rect { w: __w, h: __h, id: __id } => Shape::Rect { w: <u8 as zent_reflect::PartialReflect>::reflect_clone_and_take(__w)?, h: <u8 as zent_reflect::PartialReflect>::reflect_clone_and_take(__h)?, id: return ::core::result::Result::Err(zent_reflect::ReflectCloneError::FieldNotCloneable { field: zent_reflect::FieldId::Named(zent_reflect::__macro_exports::alloc_utils::Cow::Borrowed("id")), variant: ::core::option::Option::Some(zent_reflect::__macro_exports::alloc_utils::Cow::Borrowed("Rect")), container_type_path: zent_reflect::__macro_exports::alloc_utils::Cow::Borrowed(<Self as zent_reflect::TypePath>::type_path()) }) }
            }))
        }
    }

    impl zent_reflect::FromReflect for Shape where {
        fn from_reflect(__param0: &dyn zent_reflect::PartialReflect) -> ::core::option::Option<Self> {
            if let zent_reflect::ReflectRef::Enum(__param0) = zent_reflect::PartialReflect::reflect_ref(__param0) {
                match zent_reflect::enums::Enum::variant_name(__param0) {
                    "Dot" => ::core::option::Option::Some(Shape::Dot {}),
                    "Line" => ::core::option::Option::Some(Shape::Line { 0: { let __0 = __param0.field_at(0usize); let __0 = __0?; <f32 as zent_reflect::FromReflect>::from_reflect(__0)? }, 1: ::core::default::Default::default(), 2: { let __2 = __param0.field_at(1usize); let __2 = __2?; <u32 as zent_reflect::FromReflect>::from_reflect(__2)? } }),
                    "Rect" => ::core::option::Option::Some(Shape::Rect { w: { let __w = __param0.field("w"); let __w = __w?; <u8 as zent_reflect::FromReflect>::from_reflect(__w)? }, h: if let ::core::option::Option::Some(__h) = __param0.field("h") { <u8 as zent_reflect::FromReflect>::from_reflect(__h)? } else { ::core::default::Default::default() }, id: ::core::default::Default::default() }),
                    name => ::core::option::Option::None,
                }
            } else {
                ::core::option::Option::None
            }
        }
    }
};

//! What `derive(Reflect)` writes for
//!
//! ```text
//! #[derive(Reflect, Default, Clone, Debug, PartialEq)]
//! #[reflect(Default, Scaled(2), @Tooltip("a point"))]
//! pub struct Point {
//!     #[reflect(@0.0..=1.0)]
//!     pub x: u8,
//!     #[reflect(ignore, clone)]
//!     pub hidden: u16,
//!     #[reflect(skip_serializing)]
//!     pub label: String,
//! }
//! ```
//!
//! written out by hand, so that every name and signature it uses is checked
//! against the framework.

use super::{ReflectDefault, ReflectScaled, Tooltip};

#[derive(zent_reflect::TypePath, Default, Clone, Debug, PartialEq)]
pub struct Point {
    pub x: u8,
    pub hidden: u16,
    pub label: String,
}

const _: () = {
    impl zent_reflect::GetTypeRegistration for Point where {
        fn get_type_registration() -> zent_reflect::TypeRegistration {
            let mut registration = zent_reflect::TypeRegistration::of::<Self>();
            registration.insert(<zent_reflect::ReflectFromPtr as zent_reflect::CreateTypeData::<Self>>::create_type_data(()));
            registration.insert(<zent_reflect::ReflectFromReflect as zent_reflect::CreateTypeData<Self>>::create_type_data(()));
            registration.insert::<zent_reflect::serde::SerializationData>(zent_reflect::serde::SerializationData::new(::core::iter::IntoIterator::into_iter([(1usize, zent_reflect::serde::SkippedField::new(|| { zent_reflect::__macro_exports::alloc_utils::Box::new(<String as ::core::default::Default>::default()) }))])));
            registration.register_type_data_with::<ReflectDefault, Self, _>(());
            registration.register_type_data_with::<ReflectScaled, Self, _>((2));
            registration
        }
        #[inline(never)]
        fn register_type_dependencies(registry: &mut zent_reflect::TypeRegistry) {
            <u8 as zent_reflect::__macro_exports::RegisterForReflection>::__register(registry);
            <String as zent_reflect::__macro_exports::RegisterForReflection>::__register(registry);
        }
    }

    impl zent_reflect::Typed for Point where {
        #[inline(never)]
        fn type_info() -> &'static zent_reflect::TypeInfo {
            static CELL: zent_reflect::utility::NonGenericTypeInfoCell = zent_reflect::utility::NonGenericTypeInfoCell::new();
            CELL.get_or_set(#[inline(never)] || {
                zent_reflect::TypeInfo::Struct(zent_reflect::structs::StructInfo::new::<Self>(&[zent_reflect::NamedField::new::<u8>("x").with_custom_attributes(zent_reflect::attributes::CustomAttributesBuilder::new().attribute(0.0..=1.0).build()), zent_reflect::NamedField::new::<String>("label")]).with_custom_attributes(zent_reflect::attributes::CustomAttributesBuilder::new().attribute(Tooltip("a point")).build()))
            })
        }
    }

    impl zent_reflect::Reflect for Point where {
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

    zent_reflect::__macro_exports::auto_register::inventory::submit! { zent_reflect::__macro_exports::auto_register::AutomaticReflectRegistrations(<Point as zent_reflect::__macro_exports::auto_register::RegisterForReflection>::__register) }

    impl zent_reflect::structs::Struct for Point where {
        fn field(&self, name: &str) -> ::core::option::Option<&dyn zent_reflect::PartialReflect> {
            match name {
                "x" => ::core::option::Option::Some(&self.x),
                "label" => ::core::option::Option::Some(&self.label),
                _ => ::core::option::Option::None,
            }
        }
        fn field_mut(&mut self, name: &str) -> ::core::option::Option<&mut dyn zent_reflect::PartialReflect> {
            match name {
                "x" => ::core::option::Option::Some(&mut self.x),
                "label" => ::core::option::Option::Some(&mut self.label),
                _ => ::core::option::Option::None,
            }
        }
        fn field_at(&self, index: usize) -> ::core::option::Option<&dyn zent_reflect::PartialReflect> {
            match index {
                0usize => ::core::option::Option::Some(&self.x),
                1usize => ::core::option::Option::Some(&self.label),
                _ => ::core::option::Option::None,
            }
        }
        fn field_at_mut(&mut self, index: usize) -> ::core::option::Option<&mut dyn zent_reflect::PartialReflect> {
            match index {
                0usize => ::core::option::Option::Some(&mut self.x),
                1usize => ::core::option::Option::Some(&mut self.label),
                _ => ::core::option::Option::None,
            }
        }
        fn name_at(&self, index: usize) -> ::core::option::Option<&str> {
            match index {
                0usize => ::core::option::Option::Some("x"),
                1usize => ::core::option::Option::Some("label"),
                _ => ::core::option::Option::None,
            }
        }
        fn index_of_name(&self, name: &str) -> ::core::option::Option<usize> {
            match name {
                "x" => ::core::option::Option::Some(0usize),
                "label" => ::core::option::Option::Some(1usize),
                _ => ::core::option::Option::None,
            }
        }
        fn field_len(&self) -> usize {
            2usize
        }
        fn iter_fields(&self) -> zent_reflect::structs::FieldIter {
            zent_reflect::structs::FieldIter::new(self)
        }
        fn to_dynamic_struct(&self) -> ::core::result::Result<zent_reflect::structs::DynamicStruct, zent_reflect::ReflectCloneError> {
            let mut dynamic: zent_reflect::structs::DynamicStruct = ::core::default::Default::default();
            dynamic.set_represented_type(zent_reflect::PartialReflect::get_represented_type_info(self));
            dynamic.insert_boxed("x", zent_reflect::PartialReflect::to_dynamic(&self.x)?);
            dynamic.insert_boxed("label", zent_reflect::PartialReflect::to_dynamic(&self.label)?);
            ::core::result::Result::Ok(dynamic)
        }
    }

    impl zent_reflect::PartialReflect for Point where {
        #[inline]
        fn get_represented_type_info(&self) -> ::core::option::Option<&'static zent_reflect::TypeInfo> {
            ::core::option::Option::Some(<Self as zent_reflect::Typed>::type_info())
        }
        #[inline]
        fn try_apply(&mut self, value: &dyn zent_reflect::PartialReflect) -> ::core::result::Result<(), zent_reflect::ApplyError> {
            if let zent_reflect::ReflectRef::Struct(struct_value) = zent_reflect::PartialReflect::reflect_ref(value) {
                for (name, value) in zent_reflect::structs::Struct::iter_fields(struct_value) {
                    if let ::core::option::Option::Some(v) = zent_reflect::structs::Struct::field_mut(self, name) {
                        zent_reflect::PartialReflect::try_apply(v, value)?;
                    }
                }
            } else {
                return ::core::result::Result::Err(zent_reflect::ApplyError::MismatchedKinds { from_kind: zent_reflect::PartialReflect::reflect_kind(value), to_kind: zent_reflect::ReflectKind::Struct });
            }
            ::core::result::Result::Ok(())
        }
        #[inline]
        fn reflect_kind(&self) -> zent_reflect::ReflectKind {
            zent_reflect::ReflectKind::Struct
        }
        #[inline]
        fn reflect_ref(&self) -> zent_reflect::ReflectRef {
            zent_reflect::ReflectRef::Struct(self)
        }
        #[inline]
        fn reflect_mut(&mut self) -> zent_reflect::ReflectMut {
            zent_reflect::ReflectMut::Struct(self)
        }
        #[inline]
        fn reflect_owned(self: zent_reflect::__macro_exports::alloc_utils::Box<Self>) -> zent_reflect::ReflectOwned {
            zent_reflect::ReflectOwned::Struct(self)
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
        fn reflect_partial_eq(&self, value: &dyn zent_reflect::PartialReflect) -> ::core::option::Option<bool> {
            (zent_reflect::structs::struct_partial_eq)(self, value)
        }
        fn reflect_partial_cmp(&self, value: &dyn zent_reflect::PartialReflect) -> ::core::option::Option<::core::cmp::Ordering> {
            (zent_reflect::structs::struct_partial_cmp)(self, value)
        }
        #[inline]
        #[allow(unreachable_code, reason = "Ignored fields without a `clone` attribute will early-return with an error")]
        fn reflect_clone(&self) -> ::core::result::Result<zent_reflect::__macro_exports::alloc_utils::Box<dyn zent_reflect::Reflect>, zent_reflect::ReflectCloneError> {
            ::core::result::Result::Ok(zent_reflect::__macro_exports::alloc_utils::Box::new(Self {
                x: <u8 as zent_reflect::PartialReflect>::reflect_clone_and_take(&self.x)?,
                hidden: ::core::clone::Clone::clone(&self.hidden),
                label: <String as zent_reflect::PartialReflect>::reflect_clone_and_take(&self.label)?,
            }))
        }
    }

    impl zent_reflect::FromReflect for Point where {
        fn from_reflect(reflect: &dyn zent_reflect::PartialReflect) -> ::core::option::Option<Self> {
            if let zent_reflect::ReflectRef::Struct(__ref_struct) = zent_reflect::PartialReflect::reflect_ref(reflect) {
                let mut __this = <Self as ::core::default::Default>::default();
                if let ::core::option::Option::Some(__field) = (|| <u8 as zent_reflect::FromReflect>::from_reflect(zent_reflect::structs::Struct::field(__ref_struct, "x")?))() {
                    __this.x = __field;
                }
                if let ::core::option::Option::Some(__field) = (|| <String as zent_reflect::FromReflect>::from_reflect(zent_reflect::structs::Struct::field(__ref_struct, "label")?))() {
                    __this.label = __field;
                }
                ::core::option::Option::Some(__this)
            } else {
                ::core::option::Option::None
            }
        }
    }
};

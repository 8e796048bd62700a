//! What `derive(Reflect)` writes for
//!
//! ```text
//! #[derive(Reflect)]
//! pub struct Pair<T = u8, const N: usize = 3>(pub T, #[reflect(ignore)] pub u8, pub u32);
//! ```
//!
//! written out by hand: a generic tuple struct, with an ignored field that
//! cannot be cloned.

#[derive(zent_reflect::TypePath, Debug, PartialEq)]
pub struct Pair<T = u8, const N: usize = 3>(pub T, pub u8, pub u32);

const _: () = {
    impl<T, const N: usize> zent_reflect::GetTypeRegistration for Pair<T, N> where Pair<T, N>: ::core::any::Any + ::core::marker::Send + ::core::marker::Sync, T: zent_reflect::TypePath, T: zent_reflect::FromReflect + zent_reflect::TypePath + zent_reflect::MaybeTyped + zent_reflect::__macro_exports::RegisterForReflection {
        fn get_type_registration() -> zent_reflect::TypeRegistration {
            let mut registration = zent_reflect::TypeRegistration::of::<Self>();
            registration.insert(<zent_reflect::ReflectFromPtr as zent_reflect::CreateTypeData::<Self>>::create_type_data(()));
            registration.insert(<zent_reflect::ReflectFromReflect as zent_reflect::CreateTypeData<Self>>::create_type_data(()));
            registration
        }
        #[inline(never)]
        fn register_type_dependencies(registry: &mut zent_reflect::TypeRegistry) {
            <T as zent_reflect::__macro_exports::RegisterForReflection>::__register(registry);
            <u32 as zent_reflect::__macro_exports::RegisterForReflection>::__register(registry);
        }
    }

    impl<T, const N: usize> zent_reflect::Typed for Pair<T, N> where Pair<T, N>: ::core::any::Any + ::core::marker::Send + ::core::marker::Sync, T: zent_reflect::TypePath, T: zent_reflect::FromReflect + zent_reflect::TypePath + zent_reflect::MaybeTyped + zent_reflect::__macro_exports::RegisterForReflection {
        #[inline(never)]
        fn type_info() -> &'static zent_reflect::TypeInfo {
            static CELL: zent_reflect::utility::GenericTypeInfoCell = zent_reflect::utility::GenericTypeInfoCell::new();
            CELL.get_or_insert::<Self, _>(#[inline(never)] || {
                zent_reflect::TypeInfo::TupleStruct(zent_reflect::tuple_struct::TupleStructInfo::new::<Self>(&[zent_reflect::UnnamedField::new::<T>(0usize), zent_reflect::UnnamedField::new::<u32>(1usize)]).with_generics(zent_reflect::Generics::from_iter([zent_reflect::GenericInfo::Type(zent_reflect::TypeParamInfo::new::<T>(zent_reflect::__macro_exports::alloc_utils::Cow::Borrowed("T"),).with_default::<u8>()), #[allow(clippy::unnecessary_cast, reason = "reflection requires an explicit type hint for const generics")] zent_reflect::GenericInfo::Const(zent_reflect::ConstParamInfo::new::<usize>(zent_reflect::__macro_exports::alloc_utils::Cow::Borrowed("N"),).with_default(3 as usize))])))
            })
        }
    }

    impl<T, const N: usize> zent_reflect::Reflect for Pair<T, N> where Pair<T, N>: ::core::any::Any + ::core::marker::Send + ::core::marker::Sync, T: zent_reflect::TypePath, T: zent_reflect::FromReflect + zent_reflect::TypePath + zent_reflect::MaybeTyped + zent_reflect::__macro_exports::RegisterForReflection {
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

    impl<T, const N: usize> zent_reflect::tuple_struct::TupleStruct for Pair<T, N> where Pair<T, N>: ::core::any::Any + ::core::marker::Send + ::core::marker::Sync, T: zent_reflect::TypePath, T: zent_reflect::FromReflect + zent_reflect::TypePath + zent_reflect::MaybeTyped + zent_reflect::__macro_exports::RegisterForReflection {
        fn field(&self, index: usize) -> ::core::option::Option<&dyn zent_reflect::PartialReflect> {
            match index {
                0usize => ::core::option::Option::Some(&self.0),
                1usize => ::core::option::Option::Some(&self.2),
                _ => ::core::option::Option::None,
            }
        }
        fn field_mut(&mut self, index: usize) -> ::core::option::Option<&mut dyn zent_reflect::PartialReflect> {
            match index {
                0usize => ::core::option::Option::Some(&mut self.0),
                1usize => ::core::option::Option::Some(&mut self.2),
                _ => ::core::option::Option::None,
            }
        }
        #[inline]
        fn field_len(&self) -> usize {
            2usize
        }
        #[inline]
        fn iter_fields(&self) -> zent_reflect::tuple_struct::TupleStructFieldIter {
            zent_reflect::tuple_struct::TupleStructFieldIter::new(self)
        }
        fn to_dynamic_tuple_struct(&self) -> ::core::result::Result<zent_reflect::tuple_struct::DynamicTupleStruct, zent_reflect::ReflectCloneError> {
            let mut dynamic: zent_reflect::tuple_struct::DynamicTupleStruct = ::core::default::Default::default();
            dynamic.set_represented_type(zent_reflect::PartialReflect::get_represented_type_info(self));
            dynamic.insert_boxed(zent_reflect::PartialReflect::to_dynamic(&self.0)?);
            dynamic.insert_boxed(zent_reflect::PartialReflect::to_dynamic(&self.2)?);
            ::core::result::Result::Ok(dynamic)
        }
    }

    impl<T, const N: usize> zent_reflect::PartialReflect for Pair<T, N> where Pair<T, N>: ::core::any::Any + ::core::marker::Send + ::core::marker::Sync, T: zent_reflect::TypePath, T: zent_reflect::FromReflect + zent_reflect::TypePath + zent_reflect::MaybeTyped + zent_reflect::__macro_exports::RegisterForReflection {
        #[inline]
        fn get_represented_type_info(&self) -> ::core::option::Option<&'static zent_reflect::TypeInfo> {
            ::core::option::Option::Some(<Self as zent_reflect::Typed>::type_info())
        }
        #[inline]
        fn try_apply(&mut self, value: &dyn zent_reflect::PartialReflect) -> ::core::result::Result<(), zent_reflect::ApplyError> {
            if let zent_reflect::ReflectRef::TupleStruct(struct_value) = zent_reflect::PartialReflect::reflect_ref(value) {
                for (i, value) in ::core::iter::Iterator::enumerate(zent_reflect::tuple_struct::TupleStruct::iter_fields(struct_value)) {
                    if let ::core::option::Option::Some(v) = zent_reflect::tuple_struct::TupleStruct::field_mut(self, i) {
                        zent_reflect::PartialReflect::try_apply(v, value)?;
                    }
                }
            } else {
                return ::core::result::Result::Err(zent_reflect::ApplyError::MismatchedKinds { from_kind: zent_reflect::PartialReflect::reflect_kind(value), to_kind: zent_reflect::ReflectKind::TupleStruct, });
            }
            ::core::result::Result::Ok(())
        }
        #[inline]
        fn reflect_kind(&self) -> zent_reflect::ReflectKind {
            zent_reflect::ReflectKind::TupleStruct
        }
        #[inline]
        fn reflect_ref(&self) -> zent_reflect::ReflectRef {
            zent_reflect::ReflectRef::TupleStruct(self)
        }
        #[inline]
        fn reflect_mut(&mut self) -> zent_reflect::ReflectMut {
            zent_reflect::ReflectMut::TupleStruct(self)
        }
        #[inline]
        fn reflect_owned(self: zent_reflect::__macro_exports::alloc_utils::Box<Self>) -> zent_reflect::ReflectOwned {
            zent_reflect::ReflectOwned::TupleStruct(self)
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
            (zent_reflect::tuple_struct::tuple_struct_partial_eq)(self, value)
        }
        fn reflect_partial_cmp(&self, value: &dyn zent_reflect::PartialReflect) -> ::core::option::Option<::core::cmp::Ordering> {
            (zent_reflect::tuple_struct::tuple_struct_partial_cmp)(self, value)
        }
        #[inline]
        #[allow(unreachable_code, reason = "Ignored fields without a `clone` attribute will early-return with an error")]
        fn reflect_clone(&self) -> ::core::result::Result<zent_reflect::__macro_exports::alloc_utils::Box<dyn zent_reflect::Reflect>, zent_reflect::ReflectCloneError> {
            ::core::result::Result::Ok(zent_reflect::__macro_exports::alloc_utils::Box::new(Self {
                0: <T as zent_reflect::PartialReflect>::reflect_clone_and_take(&self.0)?,
                1: return ::core::result::Result::Err(zent_reflect::ReflectCloneError::FieldNotCloneable { field: zent_reflect::FieldId::Unnamed(1usize), variant: ::core::option::Option::None, container_type_path: zent_reflect::__macro_exports::alloc_utils::Cow::Borrowed(<Self as zent_reflect::TypePath>::type_path()) }),
                2: <u32 as zent_reflect::PartialReflect>::reflect_clone_and_take(&self.2)?,
            }))
        }
    }

    impl<T, const N: usize> zent_reflect::FromReflect for Pair<T, N> where Pair<T, N>: ::core::any::Any + ::core::marker::Send + ::core::marker::Sync, T: zent_reflect::TypePath, T: zent_reflect::FromReflect + zent_reflect::TypePath + zent_reflect::MaybeTyped + zent_reflect::__macro_exports::RegisterForReflection {
        fn from_reflect(reflect: &dyn zent_reflect::PartialReflect) -> ::core::option::Option<Self> {
            if let zent_reflect::ReflectRef::TupleStruct(__ref_struct) = zent_reflect::PartialReflect::reflect_ref(reflect) {
                let __this = Self {
                    0: <T as zent_reflect::FromReflect>::from_reflect(zent_reflect::tuple_struct::TupleStruct::field(__ref_struct, 0)?)?,
                    2: <u32 as zent_reflect::FromReflect>::from_reflect(zent_reflect::tuple_struct::TupleStruct::field(__ref_struct, 1)?)?,
                    1: ::core::default::Default::default(),
                };
                ::core::option::Option::Some(__this)
            } else {
                ::core::option::Option::None
            }
        }
    }
};

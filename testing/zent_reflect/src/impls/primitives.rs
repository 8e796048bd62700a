//! The primitives and `String` as opaque values, written out the way the
//! opaque macro writes them for `(Clone, Debug, Hash, PartialEq, PartialOrd)`
//! (floats without `Hash`).

// The bare `Hash` method: the type's identity, then the value.
macro_rules! hash {
    () => {
        fn reflect_hash(&self) -> ::core::option::Option<u64> {
            use ::core::hash::{Hash, Hasher};
            let mut hasher = zent_reflect::utility::reflect_hasher();
            Hash::hash(&::core::any::Any::type_id(self), &mut hasher);
            Hash::hash(self, &mut hasher);
            ::core::option::Option::Some(Hasher::finish(&hasher))
        }
    };
}

macro_rules! reflect_opaque_by_hand {
    ($ty:ty $(, $extra:ident)?) => {
        const _: () = {
            impl zent_reflect::GetTypeRegistration for $ty where {
                fn get_type_registration() -> zent_reflect::TypeRegistration {
                    let mut registration = zent_reflect::TypeRegistration::of::<Self>();
                    registration.insert(
                        <zent_reflect::ReflectFromPtr as zent_reflect::CreateTypeData::<Self>>::create_type_data(()),
                    );
                    registration.insert(
                        <zent_reflect::ReflectFromReflect as zent_reflect::CreateTypeData<Self>>::create_type_data(()),
                    );
                    registration
                }
            }

            impl zent_reflect::Typed for $ty where {
                #[inline(never)]
                fn type_info() -> &'static zent_reflect::TypeInfo {
                    static CELL: zent_reflect::utility::NonGenericTypeInfoCell =
                        zent_reflect::utility::NonGenericTypeInfoCell::new();
                    CELL.get_or_set(#[inline(never)] || {
                        let info = zent_reflect::OpaqueInfo::new::<Self>();
                        zent_reflect::TypeInfo::Opaque(info)
                    })
                }
            }

            impl zent_reflect::Reflect for $ty where {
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

            zent_reflect::__macro_exports::auto_register::inventory::submit! {
                zent_reflect::__macro_exports::auto_register::AutomaticReflectRegistrations(<$ty as zent_reflect::__macro_exports::auto_register::RegisterForReflection>::__register)
            }

            impl zent_reflect::PartialReflect for $ty where {
                #[inline]
                fn get_represented_type_info(&self) -> ::core::option::Option<&'static zent_reflect::TypeInfo> {
                    ::core::option::Option::Some(<Self as zent_reflect::Typed>::type_info())
                }
                #[inline]
                fn to_dynamic(&self) -> ::core::result::Result<zent_reflect::__macro_exports::alloc_utils::Box<dyn zent_reflect::PartialReflect>, zent_reflect::ReflectCloneError> {
                    ::core::result::Result::Ok(zent_reflect::__macro_exports::alloc_utils::Box::new(::core::clone::Clone::clone(self)))
                }
                #[inline]
                fn try_apply(&mut self, value: &dyn zent_reflect::PartialReflect) -> ::core::result::Result<(), zent_reflect::ApplyError> {
                    if let ::core::option::Option::Some(value) = <dyn zent_reflect::PartialReflect>::try_downcast_ref::<Self>(value) {
                        *self = ::core::clone::Clone::clone(value);
                        return ::core::result::Result::Ok(());
                    }
                    ::core::result::Result::Err(zent_reflect::ApplyError::MismatchedTypes {
                        from_type: ::core::convert::Into::into(zent_reflect::DynamicTypePath::reflect_type_path(value)),
                        to_type: ::core::convert::Into::into(<Self as zent_reflect::TypePath>::type_path()),
                    })
                }
                #[inline]
                fn reflect_kind(&self) -> zent_reflect::ReflectKind {
                    zent_reflect::ReflectKind::Opaque
                }
                #[inline]
                fn reflect_ref(&self) -> zent_reflect::ReflectRef<'_> {
                    zent_reflect::ReflectRef::Opaque(self)
                }
                #[inline]
                fn reflect_mut(&mut self) -> zent_reflect::ReflectMut<'_> {
                    zent_reflect::ReflectMut::Opaque(self)
                }
                #[inline]
                fn reflect_owned(self: zent_reflect::__macro_exports::alloc_utils::Box<Self>) -> zent_reflect::ReflectOwned {
                    zent_reflect::ReflectOwned::Opaque(self)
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
                $($extra!();)?
                fn reflect_partial_eq(&self, value: &dyn zent_reflect::PartialReflect) -> ::core::option::Option<bool> {
                    let value = <dyn zent_reflect::PartialReflect>::try_downcast_ref::<Self>(value);
                    if let ::core::option::Option::Some(value) = value {
                        ::core::option::Option::Some(::core::cmp::PartialEq::eq(self, value))
                    } else {
                        ::core::option::Option::Some(false)
                    }
                }
                fn reflect_partial_cmp(&self, value: &dyn zent_reflect::PartialReflect) -> ::core::option::Option<::core::cmp::Ordering> {
                    let value = <dyn zent_reflect::PartialReflect>::try_downcast_ref::<Self>(value);
                    if let ::core::option::Option::Some(value) = value {
                        ::core::cmp::PartialOrd::partial_cmp(self, value)
                    } else {
                        ::core::option::Option::None
                    }
                }
                fn debug(&self, f: &mut ::core::fmt::Formatter<'_>) -> ::core::fmt::Result {
                    ::core::fmt::Debug::fmt(self, f)
                }
                #[inline]
                fn reflect_clone(&self) -> ::core::result::Result<zent_reflect::__macro_exports::alloc_utils::Box<dyn zent_reflect::Reflect>, zent_reflect::ReflectCloneError> {
                    ::core::result::Result::Ok(zent_reflect::__macro_exports::alloc_utils::Box::new(::core::clone::Clone::clone(self)))
                }
            }

            impl zent_reflect::FromReflect for $ty where {
                fn from_reflect(reflect: &dyn zent_reflect::PartialReflect) -> ::core::option::Option<Self> {
                    ::core::option::Option::Some(::core::clone::Clone::clone(<dyn zent_reflect::PartialReflect>::try_downcast_ref::<$ty>(reflect)?))
                }
            }
        };
    };
}

reflect_opaque_by_hand!(bool, hash);
reflect_opaque_by_hand!(char, hash);
reflect_opaque_by_hand!(u8, hash);
reflect_opaque_by_hand!(u16, hash);
reflect_opaque_by_hand!(u32, hash);
reflect_opaque_by_hand!(u64, hash);
reflect_opaque_by_hand!(u128, hash);
reflect_opaque_by_hand!(usize, hash);
reflect_opaque_by_hand!(i8, hash);
reflect_opaque_by_hand!(i16, hash);
reflect_opaque_by_hand!(i32, hash);
reflect_opaque_by_hand!(i64, hash);
reflect_opaque_by_hand!(i128, hash);
reflect_opaque_by_hand!(isize, hash);
reflect_opaque_by_hand!(f32);
reflect_opaque_by_hand!(f64);
reflect_opaque_by_hand!(String, hash);

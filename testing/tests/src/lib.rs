//! Hosts the integration and UI tests under `tests/`, what they share, and
//! the macros they call from another crate.
#![deny(warnings)]

/// What a trait written by [`described_trait!`] returns, named there through
/// `$crate`.
pub struct Description(pub &'static str);

/// A reflected trait that names this crate's `Description` through `$crate`
/// and the caller's `$local` type, which may name the caller's crate through
/// its own `$crate`.
#[macro_export]
macro_rules! described_trait {
    ($name:ident, $local:ty) => {
        #[::zent_reflect::reflect_trait]
        pub trait $name {
            fn local(&self) -> $local;
            fn description(&self) -> $crate::Description;
        }
    };
}

/// Reflects a type as one opaque value with none of the optional methods,
/// for tests that need a `Reflect` type but not its derive. The type must
/// implement `TypePath`.
#[macro_export]
macro_rules! reflect_by_hand {
    ($ty:ty) => {
        impl ::zent_reflect::Typed for $ty {
            fn type_info() -> &'static ::zent_reflect::TypeInfo {
                static CELL: ::zent_reflect::utility::NonGenericTypeInfoCell =
                    ::zent_reflect::utility::NonGenericTypeInfoCell::new();
                CELL.get_or_set(|| {
                    ::zent_reflect::TypeInfo::Opaque(::zent_reflect::OpaqueInfo::new::<Self>())
                })
            }
        }

        impl ::zent_reflect::PartialReflect for $ty {
            fn get_represented_type_info(&self) -> Option<&'static ::zent_reflect::TypeInfo> {
                Some(<Self as ::zent_reflect::Typed>::type_info())
            }
            fn into_partial_reflect(self: Box<Self>) -> Box<dyn ::zent_reflect::PartialReflect> {
                self
            }
            fn as_partial_reflect(&self) -> &dyn ::zent_reflect::PartialReflect {
                self
            }
            fn as_partial_reflect_mut(&mut self) -> &mut dyn ::zent_reflect::PartialReflect {
                self
            }
            fn try_into_reflect(
                self: Box<Self>,
            ) -> Result<Box<dyn ::zent_reflect::Reflect>, Box<dyn ::zent_reflect::PartialReflect>>
            {
                Ok(self)
            }
            fn try_as_reflect(&self) -> Option<&dyn ::zent_reflect::Reflect> {
                Some(self)
            }
            fn try_as_reflect_mut(&mut self) -> Option<&mut dyn ::zent_reflect::Reflect> {
                Some(self)
            }
            fn try_apply(
                &mut self,
                value: &dyn ::zent_reflect::PartialReflect,
            ) -> Result<(), ::zent_reflect::ApplyError> {
                Err(::zent_reflect::ApplyError::MismatchedTypes {
                    from_type: ::zent_reflect::DynamicTypePath::reflect_type_path(value).into(),
                    to_type: <Self as ::zent_reflect::TypePath>::type_path().into(),
                })
            }
            fn reflect_kind(&self) -> ::zent_reflect::ReflectKind {
                ::zent_reflect::ReflectKind::Opaque
            }
            fn reflect_ref(&self) -> ::zent_reflect::ReflectRef<'_> {
                ::zent_reflect::ReflectRef::Opaque(self)
            }
            fn reflect_mut(&mut self) -> ::zent_reflect::ReflectMut<'_> {
                ::zent_reflect::ReflectMut::Opaque(self)
            }
            fn reflect_owned(self: Box<Self>) -> ::zent_reflect::ReflectOwned {
                ::zent_reflect::ReflectOwned::Opaque(self)
            }
        }

        impl ::zent_reflect::Reflect for $ty {
            fn into_any(self: Box<Self>) -> Box<dyn ::core::any::Any> {
                self
            }
            fn as_any(&self) -> &dyn ::core::any::Any {
                self
            }
            fn as_any_mut(&mut self) -> &mut dyn ::core::any::Any {
                self
            }
            fn into_reflect(self: Box<Self>) -> Box<dyn ::zent_reflect::Reflect> {
                self
            }
            fn as_reflect(&self) -> &dyn ::zent_reflect::Reflect {
                self
            }
            fn as_reflect_mut(&mut self) -> &mut dyn ::zent_reflect::Reflect {
                self
            }
            fn set(
                &mut self,
                value: Box<dyn ::zent_reflect::Reflect>,
            ) -> Result<(), Box<dyn ::zent_reflect::Reflect>> {
                *self = <dyn ::zent_reflect::Reflect>::take(value)?;
                Ok(())
            }
        }
    };
}

/// Type data registered by `#[reflect(Default)]`: makes a default value of
/// the registered type.
#[derive(Clone)]
pub struct ReflectDefault {
    default: fn() -> Box<dyn ::zent_reflect::Reflect>,
}

impl ReflectDefault {
    pub fn default(&self) -> Box<dyn ::zent_reflect::Reflect> {
        (self.default)()
    }
}

impl<T: ::zent_reflect::Reflect + Default> ::zent_reflect::CreateTypeData<T> for ReflectDefault {
    fn create_type_data(_input: ()) -> Self {
        ReflectDefault {
            default: || Box::new(T::default()),
        }
    }
}

/// Type data of one argument, `#[reflect(Scaled(2))]`.
#[derive(Clone, Debug, PartialEq)]
pub struct ReflectScaled(pub u32);

impl<T> ::zent_reflect::CreateTypeData<T, u32> for ReflectScaled {
    fn create_type_data(input: u32) -> Self {
        ReflectScaled(input)
    }
}

/// Type data of several arguments, `#[reflect(Range(1, 9))]`.
#[derive(Clone, Debug, PartialEq)]
pub struct ReflectRange(pub u32, pub u32);

impl<T> ::zent_reflect::CreateTypeData<T, (u32, u32)> for ReflectRange {
    fn create_type_data((low, high): (u32, u32)) -> Self {
        ReflectRange(low, high)
    }
}

/// A custom attribute, `@Tooltip("...")`.
#[derive(Debug, PartialEq)]
pub struct Tooltip(pub &'static str);

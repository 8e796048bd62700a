//! `Vec<T>` as an opaque value, written the way the opaque macro writes
//! `impl_reflect_opaque!(Vec<T>(Clone, Debug(vec_debug),
//! PartialEq(vec_partial_eq), PartialOrd(vec_partial_cmp)))`, plus an
//! element-wise hash and the registration of its element type.

use crate::{
    ApplyError, CreateTypeData, DynamicTypePath, FromReflect, GenericInfo, Generics,
    GetTypeRegistration, OpaqueInfo, PartialReflect, Reflect, ReflectCloneError,
    ReflectFromPtr, ReflectFromReflect, ReflectKind, ReflectMut, ReflectOwned, ReflectRef,
    TypeInfo, TypeParamInfo, TypePath, TypeRegistration, TypeRegistry, Typed,
};
use std::any::Any;
use std::borrow::Cow;
use std::cmp::Ordering;
use std::fmt;
use std::hash::{Hash, Hasher};

/// The element bounds: a reflected, cloneable value.
pub trait Element: FromReflect + TypePath + Clone + GetTypeRegistration {}

impl<T: FromReflect + TypePath + Clone + GetTypeRegistration> Element for T {}

/// `None` when an element cannot hash.
fn vec_hash<T: Element>(value: &Vec<T>) -> Option<u64> {
    let mut hasher = crate::utility::reflect_hasher();
    Hash::hash(&Any::type_id(value), &mut hasher);
    for item in value {
        hasher.write_u64(item.reflect_hash()?);
    }
    Some(hasher.finish())
}

fn vec_partial_eq<T: Element>(value: &[T], other: &dyn PartialReflect) -> bool {
    let Some(other) = other.try_downcast_ref::<Vec<T>>() else {
        return false;
    };
    value.len() == other.len()
        && value
            .iter()
            .zip(other)
            .all(|(a, b)| a.reflect_partial_eq(b) == Some(true))
}

fn vec_partial_cmp<T: Element>(value: &[T], other: &dyn PartialReflect) -> Option<Ordering> {
    let other = other.try_downcast_ref::<Vec<T>>()?;
    for (a, b) in value.iter().zip(other) {
        match a.reflect_partial_cmp(b)? {
            Ordering::Equal => continue,
            unequal => return Some(unequal),
        }
    }
    Some(value.len().cmp(&other.len()))
}

fn vec_debug<T: Element>(value: &[T], f: &mut fmt::Formatter<'_>) -> fmt::Result {
    f.debug_list()
        .entries(value.iter().map(|item| item as &dyn PartialReflect))
        .finish()
}

impl<T: Element> GetTypeRegistration for Vec<T>
where
    Vec<T>: Any + Send + Sync,
    T: TypePath,
{
    fn get_type_registration() -> TypeRegistration {
        let mut registration = TypeRegistration::of::<Self>();
        registration.insert(<ReflectFromPtr as CreateTypeData<Self>>::create_type_data(()));
        registration.insert(<ReflectFromReflect as CreateTypeData<Self>>::create_type_data(()));
        registration
    }

    fn register_type_dependencies(registry: &mut TypeRegistry) {
        registry.register::<T>();
    }
}

impl<T: Element> Typed for Vec<T>
where
    Vec<T>: Any + Send + Sync,
    T: TypePath,
{
    #[inline(never)]
    fn type_info() -> &'static TypeInfo {
        static CELL: crate::utility::GenericTypeInfoCell = crate::utility::GenericTypeInfoCell::new();
        CELL.get_or_insert::<Self, _>(
            #[inline(never)]
            || {
                let info = OpaqueInfo::new::<Self>().with_generics(Generics::from_iter([
                    GenericInfo::Type(TypeParamInfo::new::<T>(Cow::Borrowed("T"))),
                ]));
                TypeInfo::Opaque(info)
            },
        )
    }
}

impl<T: Element> Reflect for Vec<T>
where
    Vec<T>: Any + Send + Sync,
    T: TypePath,
{
    #[inline]
    fn into_any(self: Box<Self>) -> Box<dyn Any> {
        self
    }
    #[inline]
    fn as_any(&self) -> &dyn Any {
        self
    }
    #[inline]
    fn as_any_mut(&mut self) -> &mut dyn Any {
        self
    }
    #[inline]
    fn into_reflect(self: Box<Self>) -> Box<dyn Reflect> {
        self
    }
    #[inline]
    fn as_reflect(&self) -> &dyn Reflect {
        self
    }
    #[inline]
    fn as_reflect_mut(&mut self) -> &mut dyn Reflect {
        self
    }
    #[inline]
    fn set(&mut self, value: Box<dyn Reflect>) -> Result<(), Box<dyn Reflect>> {
        *self = <dyn Reflect>::take(value)?;
        Ok(())
    }
}

impl<T: Element> PartialReflect for Vec<T>
where
    Vec<T>: Any + Send + Sync,
    T: TypePath,
{
    #[inline]
    fn get_represented_type_info(&self) -> Option<&'static TypeInfo> {
        Some(<Self as Typed>::type_info())
    }
    #[inline]
    fn to_dynamic(&self) -> Result<Box<dyn PartialReflect>, ReflectCloneError> {
        Ok(Box::new(Clone::clone(self)))
    }
    #[inline]
    fn try_apply(&mut self, value: &dyn PartialReflect) -> Result<(), ApplyError> {
        if let Some(value) = <dyn PartialReflect>::try_downcast_ref::<Self>(value) {
            *self = Clone::clone(value);
            return Ok(());
        }
        Err(ApplyError::MismatchedTypes {
            from_type: DynamicTypePath::reflect_type_path(value).into(),
            to_type: <Self as TypePath>::type_path().into(),
        })
    }
    #[inline]
    fn reflect_kind(&self) -> ReflectKind {
        ReflectKind::Opaque
    }
    #[inline]
    fn reflect_ref(&self) -> ReflectRef<'_> {
        ReflectRef::Opaque(self)
    }
    #[inline]
    fn reflect_mut(&mut self) -> ReflectMut<'_> {
        ReflectMut::Opaque(self)
    }
    #[inline]
    fn reflect_owned(self: Box<Self>) -> ReflectOwned {
        ReflectOwned::Opaque(self)
    }
    #[inline]
    fn try_into_reflect(self: Box<Self>) -> Result<Box<dyn Reflect>, Box<dyn PartialReflect>> {
        Ok(self)
    }
    #[inline]
    fn try_as_reflect(&self) -> Option<&dyn Reflect> {
        Some(self)
    }
    #[inline]
    fn try_as_reflect_mut(&mut self) -> Option<&mut dyn Reflect> {
        Some(self)
    }
    #[inline]
    fn into_partial_reflect(self: Box<Self>) -> Box<dyn PartialReflect> {
        self
    }
    #[inline]
    fn as_partial_reflect(&self) -> &dyn PartialReflect {
        self
    }
    #[inline]
    fn as_partial_reflect_mut(&mut self) -> &mut dyn PartialReflect {
        self
    }
    fn reflect_hash(&self) -> Option<u64> {
        vec_hash(self)
    }
    fn reflect_partial_eq(&self, value: &dyn PartialReflect) -> Option<bool> {
        Some(vec_partial_eq(self, value))
    }
    fn reflect_partial_cmp(&self, value: &dyn PartialReflect) -> Option<Ordering> {
        vec_partial_cmp(self, value)
    }
    fn debug(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        vec_debug(self, f)
    }
    #[inline]
    fn reflect_clone(&self) -> Result<Box<dyn Reflect>, ReflectCloneError> {
        Ok(Box::new(Clone::clone(self)))
    }
}

impl<T: Element> FromReflect for Vec<T>
where
    Vec<T>: Any + Send + Sync,
    T: TypePath,
{
    fn from_reflect(reflect: &dyn PartialReflect) -> Option<Self> {
        Some(Clone::clone(<dyn PartialReflect>::try_downcast_ref::<Vec<T>>(reflect)?))
    }
}

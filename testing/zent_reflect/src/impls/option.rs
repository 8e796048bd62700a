//! `Option<T>` as an enum, written the way `derive(Reflect)` writes an enum
//! `enum Option<T> { None, Some(T) }`.

use crate::enums::{
    enum_hash, enum_partial_cmp, enum_partial_eq, DynamicEnum, Enum, EnumInfo, TupleVariantInfo,
    UnitVariantInfo, VariantFieldIter, VariantInfo, VariantType,
};
use crate::{
    ApplyError, CreateTypeData, DynamicTypePath, FromReflect, GenericInfo, Generics,
    GetTypeRegistration, MaybeTyped, PartialReflect, Reflect, ReflectCloneError, ReflectFromPtr,
    ReflectFromReflect, ReflectKind, ReflectMut, ReflectOwned, ReflectRef, TypeInfo,
    TypeParamInfo, TypePath, TypeRegistration, TypeRegistry, Typed, UnnamedField,
};
use crate::__macro_exports::RegisterForReflection;
use std::any::Any;
use std::borrow::Cow;
use std::cmp::Ordering;

/// The field bounds of the derive: what `T` must be to be reflected inside.
pub trait Inner: FromReflect + TypePath + MaybeTyped + RegisterForReflection {}

impl<T: FromReflect + TypePath + MaybeTyped + RegisterForReflection> Inner for T {}

impl<T: Inner> GetTypeRegistration for Option<T>
where
    Option<T>: Any + Send + Sync,
{
    fn get_type_registration() -> TypeRegistration {
        let mut registration = TypeRegistration::of::<Self>();
        registration.insert(<ReflectFromPtr as CreateTypeData<Self>>::create_type_data(()));
        registration.insert(<ReflectFromReflect as CreateTypeData<Self>>::create_type_data(()));
        registration
    }

    #[inline(never)]
    fn register_type_dependencies(registry: &mut TypeRegistry) {
        <T as RegisterForReflection>::__register(registry);
    }
}

impl<T: Inner> Typed for Option<T>
where
    Option<T>: Any + Send + Sync,
{
    #[inline(never)]
    fn type_info() -> &'static TypeInfo {
        static CELL: crate::utility::GenericTypeInfoCell = crate::utility::GenericTypeInfoCell::new();
        CELL.get_or_insert::<Self, _>(
            #[inline(never)]
            || {
                TypeInfo::Enum(
                    EnumInfo::new::<Self>(&[
                        VariantInfo::Unit(UnitVariantInfo::new("None")),
                        VariantInfo::Tuple(TupleVariantInfo::new(
                            "Some",
                            &[UnnamedField::new::<T>(0usize)],
                        )),
                    ])
                    .with_generics(Generics::from_iter([GenericInfo::Type(
                        TypeParamInfo::new::<T>(Cow::Borrowed("T")),
                    )])),
                )
            },
        )
    }
}

impl<T: Inner> Reflect for Option<T>
where
    Option<T>: Any + Send + Sync,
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

impl<T: Inner> Enum for Option<T>
where
    Option<T>: Any + Send + Sync,
{
    fn field(&self, _name: &str) -> Option<&dyn PartialReflect> {
        None
    }
    fn field_at(&self, index: usize) -> Option<&dyn PartialReflect> {
        match self {
            Some(value) if index == 0 => Some(value),
            _ => None,
        }
    }
    fn field_mut(&mut self, _name: &str) -> Option<&mut dyn PartialReflect> {
        None
    }
    fn field_at_mut(&mut self, index: usize) -> Option<&mut dyn PartialReflect> {
        match self {
            Some(value) if index == 0 => Some(value),
            _ => None,
        }
    }
    fn index_of(&self, _name: &str) -> Option<usize> {
        None
    }
    fn name_at(&self, _index: usize) -> Option<&str> {
        None
    }
    fn iter_fields(&self) -> VariantFieldIter<'_> {
        VariantFieldIter::new(self)
    }
    #[inline]
    fn field_len(&self) -> usize {
        match self {
            None => 0,
            Some(_) => 1,
        }
    }
    #[inline]
    fn variant_name(&self) -> &str {
        match self {
            None => "None",
            Some(_) => "Some",
        }
    }
    #[inline]
    fn variant_index(&self) -> usize {
        match self {
            None => 0,
            Some(_) => 1,
        }
    }
    #[inline]
    fn variant_type(&self) -> VariantType {
        match self {
            None => VariantType::Unit,
            Some(_) => VariantType::Tuple,
        }
    }
    fn to_dynamic_enum(&self) -> Result<DynamicEnum, ReflectCloneError> {
        DynamicEnum::try_from_ref::<Self>(self)
    }
}

impl<T: Inner> PartialReflect for Option<T>
where
    Option<T>: Any + Send + Sync,
{
    #[inline]
    fn get_represented_type_info(&self) -> Option<&'static TypeInfo> {
        Some(<Self as Typed>::type_info())
    }
    #[inline]
    fn try_apply(&mut self, value: &dyn PartialReflect) -> Result<(), ApplyError> {
        let ReflectRef::Enum(value) = value.reflect_ref() else {
            return Err(ApplyError::MismatchedKinds {
                from_kind: value.reflect_kind(),
                to_kind: ReflectKind::Enum,
            });
        };
        if Enum::variant_name(self) == value.variant_name() {
            if value.variant_type() == VariantType::Tuple {
                for (index, field) in value.iter_fields().enumerate() {
                    if let Some(own) = Enum::field_at_mut(self, index) {
                        own.try_apply(field.value())?;
                    }
                }
            }
            return Ok(());
        }
        match value.variant_name() {
            "None" => *self = None,
            "Some" => {
                let field = value.field_at(0).ok_or(ApplyError::MissingEnumField {
                    variant_name: "Some".into(),
                    field_name: ".0".into(),
                })?;
                let inner = T::from_reflect(field).ok_or(ApplyError::MismatchedTypes {
                    from_type: DynamicTypePath::reflect_type_path(field).into(),
                    to_type: T::type_path().into(),
                })?;
                *self = Some(inner);
            }
            name => {
                return Err(ApplyError::UnknownVariant {
                    enum_name: DynamicTypePath::reflect_type_path(self).into(),
                    variant_name: name.into(),
                })
            }
        }
        Ok(())
    }
    fn reflect_kind(&self) -> ReflectKind {
        ReflectKind::Enum
    }
    fn reflect_ref(&self) -> ReflectRef<'_> {
        ReflectRef::Enum(self)
    }
    fn reflect_mut(&mut self) -> ReflectMut<'_> {
        ReflectMut::Enum(self)
    }
    fn reflect_owned(self: Box<Self>) -> ReflectOwned {
        ReflectOwned::Enum(self)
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
        enum_hash(self)
    }
    fn reflect_partial_eq(&self, value: &dyn PartialReflect) -> Option<bool> {
        enum_partial_eq(self, value)
    }
    fn reflect_partial_cmp(&self, value: &dyn PartialReflect) -> Option<Ordering> {
        enum_partial_cmp(self, value)
    }
    #[inline]
    fn reflect_clone(&self) -> Result<Box<dyn Reflect>, ReflectCloneError> {
        Ok(Box::new(match self {
            None => None,
            Some(value) => Some(value.reflect_clone_and_take::<T>()?),
        }))
    }
}

impl<T: Inner> FromReflect for Option<T>
where
    Option<T>: Any + Send + Sync,
{
    fn from_reflect(reflect: &dyn PartialReflect) -> Option<Self> {
        let ReflectRef::Enum(value) = reflect.reflect_ref() else {
            return None;
        };
        match value.variant_name() {
            "None" => Some(None),
            "Some" => Some(Some(T::from_reflect(value.field_at(0)?)?)),
            _ => None,
        }
    }
}

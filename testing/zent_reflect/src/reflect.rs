use crate::{
    ApplyError, DynamicTypePath, ReflectCloneError, ReflectKind, ReflectMut, ReflectOwned,
    ReflectRef, TypeInfo,
};
use std::any::{Any, TypeId};
use std::cmp::Ordering;
use std::fmt;

/// A value that can be read and changed through its shape (fields, variants)
/// without knowing its type. Dynamic values stand for other types and are
/// only partial: they have no `Reflect` view of their own.
pub trait PartialReflect: DynamicTypePath + Send + Sync + 'static {
    /// The type this value is, or stands for when it is dynamic.
    fn get_represented_type_info(&self) -> Option<&'static TypeInfo>;

    fn into_partial_reflect(self: Box<Self>) -> Box<dyn PartialReflect>;
    fn as_partial_reflect(&self) -> &dyn PartialReflect;
    fn as_partial_reflect_mut(&mut self) -> &mut dyn PartialReflect;

    fn try_into_reflect(self: Box<Self>) -> Result<Box<dyn Reflect>, Box<dyn PartialReflect>>;
    fn try_as_reflect(&self) -> Option<&dyn Reflect>;
    fn try_as_reflect_mut(&mut self) -> Option<&mut dyn Reflect>;

    /// Changes `self` to match `value`; what was applied before a failure stays.
    fn try_apply(&mut self, value: &dyn PartialReflect) -> Result<(), ApplyError>;

    /// `try_apply`, for callers that treat a mismatch as a bug.
    fn apply(&mut self, value: &dyn PartialReflect) {
        if let Err(error) = self.try_apply(value) {
            panic!("{error}");
        }
    }

    fn reflect_kind(&self) -> ReflectKind;
    fn reflect_ref(&self) -> ReflectRef<'_>;
    fn reflect_mut(&mut self) -> ReflectMut<'_>;
    fn reflect_owned(self: Box<Self>) -> ReflectOwned;

    /// A copy made of dynamic values for every kind with a shape; opaque
    /// values copy themselves.
    fn to_dynamic(&self) -> Result<Box<dyn PartialReflect>, ReflectCloneError> {
        match self.reflect_ref() {
            ReflectRef::Struct(value) => Ok(Box::new(value.to_dynamic_struct()?)),
            ReflectRef::TupleStruct(value) => Ok(Box::new(value.to_dynamic_tuple_struct()?)),
            ReflectRef::Enum(value) => Ok(Box::new(value.to_dynamic_enum()?)),
            ReflectRef::Opaque(_) => Ok(self.reflect_clone()?.into_partial_reflect()),
        }
    }

    /// A real copy of the value, of its own type.
    fn reflect_clone(&self) -> Result<Box<dyn Reflect>, ReflectCloneError> {
        Err(ReflectCloneError::NotImplemented {
            type_path: self.reflect_type_path().to_owned().into(),
        })
    }

    /// `reflect_clone`, taken out of its box as `T`: the type itself, or the
    /// remote type a wrapper stands for.
    fn reflect_clone_and_take<T: 'static>(&self) -> Result<T, ReflectCloneError>
    where
        Self: Sized,
    {
        self.reflect_clone()?
            .take::<T>()
            .map_err(|clone| ReflectCloneError::FailedDowncast {
                expected: std::any::type_name::<T>().into(),
                received: clone.reflect_type_path().to_owned().into(),
            })
    }

    fn reflect_hash(&self) -> Option<u64> {
        None
    }

    fn reflect_partial_eq(&self, _value: &dyn PartialReflect) -> Option<bool> {
        None
    }

    fn reflect_partial_cmp(&self, _value: &dyn PartialReflect) -> Option<Ordering> {
        None
    }

    /// Formats the value through its shape when its type chose no format.
    fn debug(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        match self.reflect_ref() {
            ReflectRef::Struct(value) => {
                let mut out = f.debug_struct(value.reflect_type_path());
                for (name, field) in value.iter_fields() {
                    out.field(name, &field as &dyn fmt::Debug);
                }
                out.finish()
            }
            ReflectRef::TupleStruct(value) => {
                let mut out = f.debug_tuple(value.reflect_type_path());
                for field in value.iter_fields() {
                    out.field(&field as &dyn fmt::Debug);
                }
                out.finish()
            }
            ReflectRef::Enum(value) => crate::enums::enum_debug(value, f),
            ReflectRef::Opaque(_) => write!(f, "Reflect({})", self.reflect_type_path()),
        }
    }

    /// True for values that stand for another type.
    fn is_dynamic(&self) -> bool {
        false
    }
}

/// A value of a concrete type, seen by the framework.
pub trait Reflect: PartialReflect + Any {
    /// The value as `Any`: for the wrapper of a remote type, the remote value.
    fn into_any(self: Box<Self>) -> Box<dyn Any>;
    fn as_any(&self) -> &dyn Any;
    fn as_any_mut(&mut self) -> &mut dyn Any;

    fn into_reflect(self: Box<Self>) -> Box<dyn Reflect>;
    fn as_reflect(&self) -> &dyn Reflect;
    fn as_reflect_mut(&mut self) -> &mut dyn Reflect;

    /// Replaces the whole value; a value of another type is handed back.
    fn set(&mut self, value: Box<dyn Reflect>) -> Result<(), Box<dyn Reflect>>;
}

// A value is seen as `T` when it is a `T` or when its `Any` view is one: a
// remote wrapper is both itself and the remote value it holds.
impl dyn Reflect {
    pub fn is<T: Any>(&self) -> bool {
        let own: &dyn Any = self;
        own.is::<T>() || self.as_any().is::<T>()
    }

    pub fn downcast_ref<T: Any>(&self) -> Option<&T> {
        let own: &dyn Any = self;
        match own.downcast_ref::<T>() {
            Some(value) => Some(value),
            None => self.as_any().downcast_ref::<T>(),
        }
    }

    pub fn downcast_mut<T: Any>(&mut self) -> Option<&mut T> {
        let own: &dyn Any = &*self;
        if own.is::<T>() {
            let own: &mut dyn Any = self;
            return own.downcast_mut::<T>();
        }
        self.as_any_mut().downcast_mut::<T>()
    }

    /// The value itself, or the box handed back when it holds another type.
    pub fn downcast<T: Any>(self: Box<dyn Reflect>) -> Result<Box<T>, Box<dyn Reflect>> {
        let own: &dyn Any = &*self;
        if own.is::<T>() {
            let any: Box<dyn Any> = self;
            return Ok(any.downcast().expect("the type was checked"));
        }
        if self.as_any().is::<T>() {
            return Ok(self.into_any().downcast().expect("the type was checked"));
        }
        Err(self)
    }

    /// The value out of its box, or the box handed back.
    pub fn take<T: Any>(self: Box<dyn Reflect>) -> Result<T, Box<dyn Reflect>> {
        self.downcast::<T>().map(|value| *value)
    }
}

impl dyn PartialReflect {
    pub fn represents<T: crate::Typed>(&self) -> bool {
        self.get_represented_type_info()
            .is_some_and(|info| info.type_id() == TypeId::of::<T>())
    }

    pub fn try_downcast_ref<T: Any>(&self) -> Option<&T> {
        self.try_as_reflect()?.downcast_ref()
    }

    pub fn try_downcast_mut<T: Any>(&mut self) -> Option<&mut T> {
        self.try_as_reflect_mut()?.downcast_mut()
    }

    /// The value as a `T`, or the box handed back.
    pub fn try_downcast<T: Any>(
        self: Box<dyn PartialReflect>,
    ) -> Result<Box<T>, Box<dyn PartialReflect>> {
        self.try_into_reflect()?
            .downcast()
            .map_err(PartialReflect::into_partial_reflect)
    }

    pub fn try_take<T: Any>(self: Box<dyn PartialReflect>) -> Result<T, Box<dyn PartialReflect>> {
        self.try_downcast::<T>().map(|value| *value)
    }
}

impl fmt::Debug for dyn PartialReflect {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        self.debug(f)
    }
}

impl fmt::Debug for dyn Reflect {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        self.debug(f)
    }
}

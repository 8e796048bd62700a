//! Registrations of reflected types, each with the type data attached to it,
//! collected in a registry by type.

use crate::{Reflect, TypeInfo, Typed};
use std::any::{Any, TypeId};
use std::collections::HashMap;
use std::fmt;

/// Anything kept in a registration, looked up by its own type.
pub trait TypeData: Any + Send + Sync {}

impl<T: Any + Send + Sync> TypeData for T {}

/// Type data that can be made for a concrete type `T`, from `Input`.
pub trait CreateTypeData<T, Input = ()>: Sized {
    fn create_type_data(input: Input) -> Self;
}

/// A type that knows its registration and the types it pulls in.
pub trait GetTypeRegistration: 'static {
    fn get_type_registration() -> TypeRegistration;

    fn register_type_dependencies(_registry: &mut TypeRegistry) {}
}

/// One type with its type data, in insertion order.
pub struct TypeRegistration {
    type_info: &'static TypeInfo,
    data: Vec<(TypeId, Box<dyn TypeData>)>,
}

impl TypeRegistration {
    pub fn of<T: Typed>() -> Self {
        TypeRegistration {
            type_info: T::type_info(),
            data: Vec::new(),
        }
    }

    /// Adds the data, or replaces the data of the same type in its place.
    pub fn insert<D: TypeData>(&mut self, data: D) {
        let id = TypeId::of::<D>();
        let data: Box<dyn TypeData> = Box::new(data);
        match self.data.iter_mut().find(|(own, _)| *own == id) {
            Some((_, slot)) => *slot = data,
            None => self.data.push((id, data)),
        }
    }

    /// Makes type data `D` for type `T` from `input` and adds it.
    pub fn register_type_data_with<D, T, I>(&mut self, input: I)
    where
        D: TypeData + CreateTypeData<T, I>,
    {
        self.insert(D::create_type_data(input));
    }

    pub fn data<D: TypeData>(&self) -> Option<&D> {
        let data = self.data.iter().find(|(id, _)| *id == TypeId::of::<D>())?;
        let any: &dyn Any = &*data.1;
        any.downcast_ref()
    }

    pub fn data_mut<D: TypeData>(&mut self) -> Option<&mut D> {
        let data = self.data.iter_mut().find(|(id, _)| *id == TypeId::of::<D>())?;
        let any: &mut dyn Any = &mut *data.1;
        any.downcast_mut()
    }

    pub fn contains<D: TypeData>(&self) -> bool {
        self.data.iter().any(|(id, _)| *id == TypeId::of::<D>())
    }

    /// The types of the data, in insertion order.
    pub fn data_type_ids(&self) -> impl Iterator<Item = TypeId> + '_ {
        self.data.iter().map(|(id, _)| *id)
    }

    pub fn len(&self) -> usize {
        self.data.len()
    }

    pub fn is_empty(&self) -> bool {
        self.data.is_empty()
    }

    pub fn type_info(&self) -> &'static TypeInfo {
        self.type_info
    }

    pub fn type_id(&self) -> TypeId {
        self.type_info.type_id()
    }

    pub fn type_path(&self) -> &'static str {
        self.type_info.type_path()
    }
}

impl fmt::Debug for TypeRegistration {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.debug_struct("TypeRegistration")
            .field("type_path", &self.type_path())
            .field("data", &self.data.len())
            .finish()
    }
}

/// The registrations of many types, by type and by type path.
#[derive(Default)]
pub struct TypeRegistry {
    registrations: HashMap<TypeId, TypeRegistration>,
    by_path: HashMap<&'static str, TypeId>,
}

impl TypeRegistry {
    /// A registry without any type.
    pub fn new() -> Self {
        TypeRegistry::default()
    }

    /// Registers `T` and, the first time, the types it depends on.
    pub fn register<T: GetTypeRegistration>(&mut self) {
        if self.registrations.contains_key(&TypeId::of::<T>()) {
            return;
        }
        self.add_registration(T::get_type_registration());
        T::register_type_dependencies(self);
    }

    /// Adds the registration, replacing one of the same type.
    pub fn add_registration(&mut self, registration: TypeRegistration) {
        self.by_path
            .insert(registration.type_path(), registration.type_id());
        self.registrations
            .insert(registration.type_id(), registration);
    }

    /// Registers every type that asked to be registered automatically.
    pub fn register_derived_types(&mut self) {
        for registration in
            inventory::iter::<crate::__macro_exports::auto_register::AutomaticReflectRegistrations>
        {
            (registration.0)(self);
        }
    }

    pub fn contains(&self, type_id: TypeId) -> bool {
        self.registrations.contains_key(&type_id)
    }

    pub fn get(&self, type_id: TypeId) -> Option<&TypeRegistration> {
        self.registrations.get(&type_id)
    }

    pub fn get_mut(&mut self, type_id: TypeId) -> Option<&mut TypeRegistration> {
        self.registrations.get_mut(&type_id)
    }

    pub fn get_with_type_path(&self, type_path: &str) -> Option<&TypeRegistration> {
        self.get(*self.by_path.get(type_path)?)
    }

    pub fn get_type_data<D: TypeData>(&self, type_id: TypeId) -> Option<&D> {
        self.get(type_id)?.data()
    }

    pub fn iter(&self) -> impl Iterator<Item = &TypeRegistration> {
        self.registrations.values()
    }

    pub fn len(&self) -> usize {
        self.registrations.len()
    }

    pub fn is_empty(&self) -> bool {
        self.registrations.is_empty()
    }
}

/// Type data that sees a value of its type, handed over as `Any`, as
/// `Reflect`: the safe form of reaching a value through an untyped handle.
#[derive(Clone)]
pub struct ReflectFromPtr {
    type_id: TypeId,
    from_any: fn(&dyn Any) -> Option<&dyn Reflect>,
    from_any_mut: fn(&mut dyn Any) -> Option<&mut dyn Reflect>,
}

impl ReflectFromPtr {
    pub fn type_id(&self) -> TypeId {
        self.type_id
    }

    /// `None` when the value is not of the registered type.
    pub fn as_reflect<'a>(&self, value: &'a dyn Any) -> Option<&'a dyn Reflect> {
        (self.from_any)(value)
    }

    pub fn as_reflect_mut<'a>(&self, value: &'a mut dyn Any) -> Option<&'a mut dyn Reflect> {
        (self.from_any_mut)(value)
    }
}

impl<T: Reflect> CreateTypeData<T> for ReflectFromPtr {
    fn create_type_data(_input: ()) -> Self {
        ReflectFromPtr {
            type_id: TypeId::of::<T>(),
            from_any: |value| value.downcast_ref::<T>().map(|value| value as &dyn Reflect),
            from_any_mut: |value| {
                value
                    .downcast_mut::<T>()
                    .map(|value| value as &mut dyn Reflect)
            },
        }
    }
}

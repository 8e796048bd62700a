use crate::TypePath;
use std::any::TypeId;

/// What the framework knows about a type without a value of it.
#[derive(Debug)]
pub struct TypeInfo {
    type_id: TypeId,
    type_path: &'static str,
}

impl TypeInfo {
    pub fn new<T: TypePath + ?Sized>() -> Self {
        TypeInfo {
            type_id: TypeId::of::<T>(),
            type_path: T::type_path(),
        }
    }

    pub fn type_id(&self) -> TypeId {
        self.type_id
    }

    pub fn type_path(&self) -> &'static str {
        self.type_path
    }
}

/// A type with static type information.
pub trait Typed: TypePath {
    fn type_info() -> &'static TypeInfo;
}

//! Stand-in for the runtime framework: the macros at its root, and the items
//! that their expansions name, written from what the generated code calls.

// Expansions inside this crate name it by its own name, as they do elsewhere.
extern crate self as zent_reflect;

pub use zent_reflect_derive::{
    impl_from_reflect_opaque, impl_reflect, impl_reflect_opaque, impl_type_path,
    load_type_registrations, reflect_remote, reflect_trait, FromReflect, Reflect, TypePath,
};

pub mod attributes;
pub mod enums;
mod error;
mod fields;
mod from_reflect;
mod generics;
mod impls;
mod kind;
mod reflect;
mod remote;
pub mod serde;
pub mod structs;
pub mod tuple_struct;
mod type_info;
mod type_path;
mod type_registry;
pub mod utility;

pub use error::{ApplyError, FieldId, ReflectCloneError};
pub use fields::{NamedField, UnnamedField};
pub use from_reflect::{FromReflect, ReflectFromReflect};
pub use generics::{ConstParamInfo, GenericInfo, Generics, TypeParamInfo};
pub use kind::{ReflectKind, ReflectMut, ReflectOwned, ReflectRef};
pub use reflect::{PartialReflect, Reflect};
pub use remote::ReflectRemote;
pub use type_info::{MaybeTyped, OpaqueInfo, Type, TypeInfo, Typed};
pub use type_path::{DynamicTypePath, TypePath};
pub use type_registry::{
    CreateTypeData, GetTypeRegistration, ReflectFromPtr, TypeData, TypeRegistration,
    TypeRegistry,
};

#[doc(hidden)]
pub mod __macro_exports {
    use crate::{GetTypeRegistration, TypeRegistry};

    pub mod alloc_utils {
        pub use std::borrow::Cow;
        pub use std::boxed::Box;
        pub use std::string::ToString;
    }

    /// Registers a field type with the type that holds it.
    pub trait RegisterForReflection {
        fn __register(registry: &mut TypeRegistry);
    }

    impl<T: GetTypeRegistration> RegisterForReflection for T {
        fn __register(registry: &mut TypeRegistry) {
            registry.register::<T>();
        }
    }

    pub mod auto_register {
        pub use super::RegisterForReflection;
        pub use inventory;

        /// One type that asked to be registered without being named.
        pub struct AutomaticReflectRegistrations(pub fn(&mut crate::TypeRegistry));

        inventory::collect!(AutomaticReflectRegistrations);
    }
}

#[cfg(test)]
mod tests;

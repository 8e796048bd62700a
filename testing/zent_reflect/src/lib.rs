//! Stand-in for the runtime framework: the macros at its root, and the items
//! that their expansions name, written from what the generated code calls.

// Expansions inside this crate name it by its own name, as they do elsewhere.
extern crate self as zent_reflect;

pub use zent_reflect_derive::{
    impl_from_reflect_opaque, impl_reflect, impl_reflect_opaque, impl_type_path,
    load_type_registrations, reflect_remote, reflect_trait, FromReflect, Reflect, TypePath,
};

mod reflect;
mod type_info;
mod type_path;
pub mod utility;

pub use reflect::Reflect;
pub use type_info::{TypeInfo, Typed};
pub use type_path::{DynamicTypePath, TypePath};

/// Type data that can be made for a concrete type `T`.
pub trait CreateTypeData<T>: Sized {
    fn create_type_data(input: ()) -> Self;
}

#[doc(hidden)]
pub mod __macro_exports {
    pub mod alloc_utils {
        pub use std::borrow::Cow;
        pub use std::boxed::Box;
        pub use std::string::ToString;
    }
}

//! Stand-in for the runtime framework: for now it only exposes the macros.

pub use zent_reflect_derive::{
    impl_from_reflect_opaque, impl_reflect, impl_reflect_opaque, impl_type_path, load_type_registrations,
    reflect_remote, reflect_trait, FromReflect, Reflect, TypePath,
};

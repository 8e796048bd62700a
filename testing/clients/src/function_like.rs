//! The function-like macros, for types declared elsewhere.

use std::marker::PhantomData;

use elsewhere::{Direction, Point};

/// Types of another crate, as far as this one is concerned.
pub mod elsewhere {
    use std::marker::PhantomData;

    /// An opaque value.
    #[derive(Clone, Debug, PartialEq, Hash)]
    pub struct Counter(pub u32);

    /// A generic opaque value.
    #[derive(Clone, Debug, PartialEq, Hash)]
    pub struct Wrapper<T>(pub T);

    /// Reflected by `impl_reflect!`.
    #[derive(Clone, Debug, PartialEq, Default)]
    pub struct Point {
        /// X.
        pub x: f32,
        /// Y.
        pub y: f32,
    }

    /// Reflected by `impl_reflect!` as an enum.
    #[derive(Clone, Debug, PartialEq)]
    pub enum Direction {
        /// Up.
        Up,
        /// Down, by some.
        Down(u8),
    }

    /// Named by `impl_type_path!`.
    pub struct Foreign<T>(pub PhantomData<T>);

    /// Named by `impl_type_path!` under another name.
    pub struct Plain;

    /// Reflected by its absolute path.
    #[derive(Clone, Debug, PartialEq, Hash)]
    pub struct Tagged<T>(pub T);

    /// Reflected without `FromReflect`, which `impl_from_reflect_opaque!`
    /// adds for every `T`.
    #[derive(Clone, Debug, PartialEq, zent_reflect::Reflect)]
    #[reflect(opaque, from_reflect = false, Clone)]
    pub struct Held<T: Clone + Send + Sync + 'static>(pub T);

    /// Reflected without `FromReflect`, which `impl_from_reflect_opaque!`
    /// adds.
    #[derive(Clone, Debug, PartialEq, zent_reflect::Reflect)]
    #[reflect(opaque, from_reflect = false, Clone)]
    pub struct Converted(pub u8);
}

zent_reflect::impl_reflect_opaque!((in counters) elsewhere::Counter(Clone, Debug, PartialEq, Hash));
zent_reflect::impl_reflect_opaque!((in wrappers as Wrapped) elsewhere::Wrapper<T: Clone + Send + Sync + 'static>(Clone, from_reflect = false));

zent_reflect::impl_reflect! {
    #[reflect(Debug, PartialEq)]
    #[type_path = "clients::elsewhere"]
    pub struct Point {
        pub x: f32,
        pub y: f32,
    }
}

zent_reflect::impl_reflect! {
    #[type_path = "clients::elsewhere"]
    pub enum Direction {
        Up,
        Down(u8),
    }
}

zent_reflect::impl_type_path!((in other::place) elsewhere::Foreign<T> where T: Clone);
zent_reflect::impl_type_path!((in other::place as Simple) elsewhere::Plain);

zent_reflect::impl_from_reflect_opaque!((in clients::converted) elsewhere::Converted);

zent_reflect::impl_reflect_opaque!(::zent_clients::function_like::elsewhere::Tagged<T> where T: Clone + std::hash::Hash + Send + Sync + 'static (Clone, Hash));
zent_reflect::impl_from_reflect_opaque!(elsewhere::Held<T: Clone + Send + Sync + 'static>);

zent_reflect::load_type_registrations!(anything at all);

/// Keeps the foreign generic in use.
#[must_use]
pub fn foreign() -> elsewhere::Foreign<u8> {
    elsewhere::Foreign(PhantomData)
}

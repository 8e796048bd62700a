//! Enums of every variant shape, with variant and field attributes.

use zent_reflect::Reflect;

use crate::derives::{doubled, seven, Tooltip};

/// Every variant shape, with ignored, defaulted and cloned fields.
#[derive(Reflect, Debug, Clone, PartialEq)]
#[reflect(@Tooltip("a shape"))]
pub enum Shape {
    /// A unit variant.
    #[reflect(@Tooltip("empty"))]
    Empty,
    /// A tuple variant.
    Line(u8, #[reflect(ignore, default = "seven")] u8),
    /// A struct variant.
    Rect {
        /// The width.
        #[reflect(clone = "doubled")]
        w: u8,
        /// The height, defaulted when a reflected value lacks it.
        #[reflect(default)]
        h: u8,
        /// Not reflected.
        #[reflect(ignore, clone)]
        note: String,
    },
}

/// A generic enum with a lifetime and a const parameter.
#[derive(Reflect)]
#[reflect(no_auto_register)]
pub enum Either<'a, T: Clone + 'static, const N: usize> {
    /// The value.
    Value(T),
    /// A borrowed one, ignored.
    Borrowed(#[reflect(ignore)] std::marker::PhantomData<&'a T>),
}

/// An enum without variants.
#[derive(Reflect)]
pub enum Never {}

/// The container's own methods on an enum.
#[derive(Reflect, Debug, Clone, PartialEq, Hash)]
#[reflect(Hash, PartialEq, Debug, Clone)]
pub enum Light {
    /// Off.
    Off,
    /// On, at a level.
    On(u8),
}

/// An opaque enum.
#[derive(Reflect, Debug, Clone, PartialEq)]
#[reflect(opaque, Clone, Debug)]
pub enum Switch {
    /// One.
    A,
    /// The other.
    B,
}

//! The framework's own reflected types, written out by hand.

mod option;
mod primitives;
mod vec;

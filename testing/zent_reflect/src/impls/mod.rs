//! The framework's own reflected types.

mod option;
mod primitives;
mod vec;

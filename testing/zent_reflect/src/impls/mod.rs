//! The framework's own reflected types, written out by hand.

mod primitives;
mod vec;

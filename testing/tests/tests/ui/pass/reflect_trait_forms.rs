// Arguments of the attribute are never read, and attributes written on the
// trait stay on the trait: the expansion adds no warning of its own.
#![deny(warnings, missing_docs)]
//! A crate whose public items must all be documented.

/// Documented on the trait only.
#[zent_reflect::reflect_trait(anything, goes = "here")]
#[allow(clippy::needless_lifetimes)]
pub trait Named {
    /// The name.
    fn name(&self) -> &str;
}

/// Also accepted: an unsafe trait with a visibility.
#[zent::reflect::reflect_trait]
pub unsafe trait Marker {}

fn main() {
    fn is_clone<T: Clone>() {}
    is_clone::<ReflectNamed>();
    is_clone::<ReflectMarker>();
}

//! Hosts the integration and UI tests under `tests/`, and the macros they
//! call from another crate.
#![deny(warnings)]

/// What a trait written by [`described_trait!`] returns, named there through
/// `$crate`.
pub struct Description(pub &'static str);

/// A reflected trait that names this crate's `Description` through `$crate`
/// and the caller's `$local` type, which may name the caller's crate through
/// its own `$crate`.
#[macro_export]
macro_rules! described_trait {
    ($name:ident, $local:ty) => {
        #[::zent_reflect::reflect_trait]
        pub trait $name {
            fn local(&self) -> $local;
            fn description(&self) -> $crate::Description;
        }
    };
}

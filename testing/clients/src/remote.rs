//! Types of another crate reflected through wrappers, and fields of those
//! types in this crate's own types.

use zent_foreign::{Config, Event, Labels, Pair, Tracked};
use zent_reflect::{reflect_remote, Reflect};

/// An opaque remote type.
#[reflect_remote(zent_foreign::Tracked)]
#[derive(Clone, Debug)]
#[reflect(opaque, Clone, Debug)]
pub struct TrackedW;

/// A remote struct with named fields, one of them remote itself.
#[reflect_remote(zent_foreign::Config)]
#[derive(Debug)]
#[reflect(Debug)]
pub struct ConfigW {
    /// Reflected.
    pub name: String,
    /// Not reflected, cloned as it is.
    #[reflect(ignore, clone)]
    pub tags: Vec<String>,
    /// Reflected through its wrapper, cloned as it is.
    #[reflect(remote = TrackedW, clone)]
    pub guard: Tracked,
}

/// A remote tuple struct, without the automatic `FromReflect`.
#[reflect_remote(zent_foreign::Labels)]
#[reflect(from_reflect = false)]
pub struct LabelsW(
    /// Reflected.
    pub Vec<String>,
    /// Reflected through its wrapper.
    #[reflect(remote = TrackedW)]
    pub Tracked,
);

/// A remote enum.
#[reflect_remote(zent_foreign::Event)]
pub enum EventW {
    /// A unit variant.
    Idle,
    /// A tuple variant.
    Named(
        #[reflect(clone)] String,
        #[reflect(remote = TrackedW, ignore, clone, default = "fresh")] Tracked,
    ),
    /// A struct variant.
    Moved {
        /// Reflected through its wrapper.
        #[reflect(remote = TrackedW)]
        guard: Tracked,
        /// Defaulted when a reflected value lacks it.
        #[reflect(default)]
        path: Vec<String>,
    },
}

/// A generic remote type, with a bound of its own.
#[reflect_remote(zent_foreign::Pair<T>)]
#[reflect(no_auto_register)]
pub struct PairW<T: Clone> {
    /// The left one.
    pub left: T,
    /// The right one.
    pub right: T,
}

/// A fresh guard, for fields a reflected value lacks.
#[must_use]
pub fn fresh() -> Tracked {
    Tracked::new("fresh")
}

/// No labels and a fresh guard.
#[must_use]
pub fn no_labels() -> Labels {
    Labels(Vec::new(), fresh())
}

/// A struct of this crate with remote fields.
#[derive(Reflect, Debug, PartialEq)]
pub struct Settings {
    /// Reflected through its wrapper.
    #[reflect(remote = ConfigW)]
    pub config: Config,
    /// Reflected through its wrapper, defaulted by a function.
    #[reflect(remote = TrackedW, clone, default = "fresh")]
    pub guard: Tracked,
    /// Skipped when serialized.
    #[reflect(remote = TrackedW, skip_serializing, default = "fresh")]
    pub spare: Tracked,
    /// Not reflected.
    #[reflect(remote = TrackedW, ignore, clone, default = "fresh")]
    pub hidden: Tracked,
    /// A generic remote type's wrapper.
    #[reflect(remote = PairW<u8>, default)]
    pub pair: Pair<u8>,
    /// A remote tuple struct.
    #[reflect(remote = LabelsW, ignore, clone, default = "no_labels")]
    pub labels: Labels,
}

/// An enum of this crate with remote fields.
#[derive(Reflect, Debug, PartialEq)]
pub enum Slot {
    /// Nothing.
    Empty,
    /// A remote value.
    Held(#[reflect(remote = EventW)] Event),
    /// A remote value with attributes.
    Guarded {
        /// Cloned as it is, defaulted by a function.
        #[reflect(remote = TrackedW, clone, default = "fresh")]
        guard: Tracked,
    },
}

/// A struct reflected by `impl_reflect!` with a remote field.
#[derive(Debug, PartialEq)]
pub struct Ported {
    /// The guard.
    pub guard: Tracked,
}

zent_reflect::impl_reflect! {
    #[type_path = "clients::remote"]
    pub struct Ported {
        #[reflect(remote = TrackedW)]
        pub guard: Tracked,
    }
}

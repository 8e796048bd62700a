//! Structs of every kind through the three derives, with the container and
//! field attributes a user writes.

use std::cmp::Ordering;
use std::fmt;
use std::hash::{Hash, Hasher};
use std::marker::PhantomData;

use zent_reflect::{FromReflect, PartialReflect, Reflect, TypePath};

use crate::type_data::{ReflectDefault, ReflectRange, ReflectScaled};

/// A custom attribute, read from the type information.
#[derive(Debug, PartialEq, Eq)]
pub struct Tooltip(pub &'static str);

/// The default of a field that a reflected value may lack.
#[must_use]
pub fn seven() -> u8 {
    7
}

/// The clone of a field cloned by a function.
#[must_use]
pub fn doubled(value: &u8) -> u8 {
    value.saturating_mul(2)
}

/// Named fields with every field attribute, type data with and without
/// arguments, and a custom path and name.
#[derive(Reflect, Debug, Default, Clone, PartialEq)]
#[reflect(Default, Scaled(2), Range(1, 9), @Tooltip("a sample"))]
#[type_path = "clients::samples"]
#[type_name = "Sample"]
pub struct Fields {
    /// Reflected.
    #[reflect(@Tooltip("first"))]
    pub a: u8,
    /// Not reflected, cloned as it is.
    #[reflect(ignore, clone)]
    pub b: u16,
    /// Not reflected, filled by a function when built from a reflected value.
    #[reflect(ignore, default = "seven")]
    pub c: u8,
    /// Cloned by a function.
    #[reflect(clone = "doubled")]
    pub d: u8,
    /// Skipped when serialized, with its type's default.
    #[reflect(skip_serializing, default)]
    pub e: String,
    /// Skipped when serialized, with a function's default.
    #[reflect(skip_serializing, default = "seven")]
    pub f: u8,
}

/// A tuple struct with an ignored field.
#[derive(Reflect, Debug, Clone, PartialEq)]
pub struct Pair(pub u8, #[reflect(ignore)] pub u16);

/// A unit struct.
#[derive(Reflect, Debug, Clone, PartialEq)]
pub struct Unit;

/// Generic over a lifetime, a type and a const, with a where clause.
#[derive(Reflect)]
#[reflect(no_auto_register)]
pub struct Generic<'a, T: Clone + 'static, const N: usize = 3>
where
    T: Default,
{
    /// A reflected generic field.
    pub value: T,
    /// A borrowed field, ignored.
    #[reflect(ignore)]
    pub borrowed: PhantomData<&'a T>,
}

/// Bounds written by hand instead of the field bounds.
#[derive(Reflect)]
#[reflect(no_field_bounds, where T: FromReflect + TypePath + zent_reflect::MaybeTyped + zent_reflect::GetTypeRegistration)]
pub struct Bounded<T> {
    /// A generic field.
    pub inner: T,
}

/// The container's own comparison, hash, debug and clone.
#[derive(Reflect, Clone, Debug, PartialEq, PartialOrd, Hash)]
#[reflect(Hash, PartialEq, PartialOrd, Debug, Clone)]
pub struct Keyed {
    /// The key.
    pub key: u32,
}

/// Hashes a [`Functions`] value by its key.
#[must_use]
pub fn hash_functions(value: &Functions) -> u64 {
    let mut hasher = std::collections::hash_map::DefaultHasher::new();
    value.key.hash(&mut hasher);
    hasher.finish()
}

/// Compares a [`Functions`] value with a reflected one.
#[must_use]
pub fn eq_functions(value: &Functions, other: &dyn PartialReflect) -> bool {
    other
        .try_downcast_ref::<Functions>()
        .is_some_and(|other| other.key == value.key)
}

/// Orders a [`Functions`] value against a reflected one.
#[must_use]
pub fn cmp_functions(value: &Functions, other: &dyn PartialReflect) -> Option<Ordering> {
    other
        .try_downcast_ref::<Functions>()
        .map(|other| value.key.cmp(&other.key))
}

/// Prints a [`Functions`] value.
///
/// # Errors
/// When the formatter fails.
pub fn debug_functions(value: &Functions, f: &mut fmt::Formatter<'_>) -> fmt::Result {
    write!(f, "Functions({})", value.key)
}

/// Clones a [`Functions`] value.
#[must_use]
pub fn clone_functions(value: &Functions) -> Functions {
    Functions { key: value.key }
}

/// The same methods through the user's functions.
#[derive(Reflect)]
#[reflect(
    Hash(hash_functions),
    PartialEq(eq_functions),
    PartialOrd(cmp_functions),
    Debug(debug_functions),
    Clone(clone_functions)
)]
pub struct Functions {
    /// The key.
    pub key: u32,
}

/// Reflected without the automatic `FromReflect`, which a derive adds.
#[derive(Reflect, FromReflect, Debug, PartialEq)]
#[reflect(from_reflect = false)]
pub struct Converted {
    /// A field.
    pub a: u8,
}

/// Reflected as one opaque value.
#[derive(Reflect, Clone, Debug, PartialEq, Hash)]
#[reflect(opaque, Clone, PartialEq, Hash, Debug)]
pub struct Opaque(pub u64);

/// A type path alone.
#[derive(TypePath)]
pub struct PathOnly<T>(PhantomData<T>);

/// A type path alone, under a path of its own.
#[derive(TypePath)]
#[type_path = "clients::renamed"]
#[type_name = "Other"]
pub struct RenamedPath;

/// Reflected without the automatic type path, which is written by hand.
#[derive(Reflect)]
#[reflect(type_path = false)]
pub struct OwnPath;

impl TypePath for OwnPath {
    fn type_path() -> &'static str {
        "clients::OwnPath"
    }
    fn short_type_path() -> &'static str {
        "OwnPath"
    }
}

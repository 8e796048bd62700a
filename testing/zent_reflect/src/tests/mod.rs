//! The framework's own behaviour, on types whose reflection is written out by
//! hand the way the macros write it: a mismatch between the framework's names
//! and the generated text shows here as a compile error.

// The hand-written expansions keep the generated text as it is, which elides
// the lifetimes of `ReflectRef`, passes single arguments in parentheses,
// builds tuple structs by numbered fields, ends every enum match with a
// wildcard arm, binds the unknown variant's name and writes checks that are
// never called.
#![allow(
    dead_code,
    mismatched_lifetime_syntaxes,
    unreachable_patterns,
    unused_parens,
    unused_variables,
    clippy::double_parens,
    clippy::just_underscores_and_digits,
    clippy::redundant_closure_call,
    clippy::init_numbered_fields,
    clippy::unneeded_struct_pattern
)]

mod pair;
mod point;
mod shape;
mod size;

mod dynamic;
mod enums;
mod registry;
mod remote;
mod values;

use crate::{CreateTypeData, Reflect};

/// Type data registered by `#[reflect(Default)]`.
#[derive(Clone)]
pub struct ReflectDefault {
    default: fn() -> Box<dyn Reflect>,
}

impl ReflectDefault {
    pub fn default(&self) -> Box<dyn Reflect> {
        (self.default)()
    }
}

impl<T: Reflect + Default> CreateTypeData<T> for ReflectDefault {
    fn create_type_data(_input: ()) -> Self {
        ReflectDefault {
            default: || Box::new(T::default()),
        }
    }
}

/// Type data with an argument, registered by `#[reflect(Scaled(2))]`.
#[derive(Clone, Debug, PartialEq)]
pub struct ReflectScaled(pub u32);

impl<T> CreateTypeData<T, u32> for ReflectScaled {
    fn create_type_data(input: u32) -> Self {
        ReflectScaled(input)
    }
}

/// A custom attribute, written as `@Tooltip("...")`.
#[derive(Debug, PartialEq)]
pub struct Tooltip(pub &'static str);

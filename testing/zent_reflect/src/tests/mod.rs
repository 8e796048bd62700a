//! The framework's own behaviour, on types that the macros reflect: a
//! mismatch between the framework's names and the generated code shows here
//! as a compile error.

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

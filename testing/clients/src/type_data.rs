//! Type data that containers register by name, with and without arguments.

use zent_reflect::{CreateTypeData, Reflect};

/// Makes a default value of the type it was created for.
#[derive(Clone)]
pub struct ReflectDefault {
    default: fn() -> Box<dyn Reflect>,
}

impl ReflectDefault {
    /// A new default value.
    #[must_use]
    pub fn default(&self) -> Box<dyn Reflect> {
        (self.default)()
    }
}

impl<T: Reflect + Default> CreateTypeData<T> for ReflectDefault {
    fn create_type_data((): ()) -> Self {
        Self {
            default: || Box::<T>::default(),
        }
    }
}

/// A scale registered with one argument.
#[derive(Clone, Debug, PartialEq, Eq)]
pub struct ReflectScaled(pub u32);

impl<T> CreateTypeData<T, u32> for ReflectScaled {
    fn create_type_data(scale: u32) -> Self {
        Self(scale)
    }
}

/// A range registered with two arguments.
#[derive(Clone, Debug, PartialEq, Eq)]
pub struct ReflectRange(pub u32, pub u32);

impl<T> CreateTypeData<T, (u32, u32)> for ReflectRange {
    fn create_type_data((low, high): (u32, u32)) -> Self {
        Self(low, high)
    }
}

//! Values written as `@expr` on a type, a field or a variant, kept with
//! its type information and looked up by their type.

use std::any::{Any, TypeId};
use std::fmt;

#[derive(Default)]
pub struct CustomAttributes {
    attributes: Vec<Box<dyn Any + Send + Sync>>,
}

impl CustomAttributes {
    /// The first attribute of type `T`.
    pub fn get<T: Any>(&self) -> Option<&T> {
        self.attributes
            .iter()
            .find_map(|attribute| attribute.downcast_ref::<T>())
    }

    pub fn contains<T: Any>(&self) -> bool {
        self.get::<T>().is_some()
    }

    pub fn contains_by_id(&self, id: TypeId) -> bool {
        self.attributes
            .iter()
            .any(|attribute| (**attribute).type_id() == id)
    }

    pub fn len(&self) -> usize {
        self.attributes.len()
    }

    pub fn is_empty(&self) -> bool {
        self.attributes.is_empty()
    }
}

impl fmt::Debug for CustomAttributes {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(f, "CustomAttributes({})", self.attributes.len())
    }
}

/// Collects attributes in the order written.
#[derive(Default)]
pub struct CustomAttributesBuilder {
    attributes: CustomAttributes,
}

impl CustomAttributesBuilder {
    pub fn new() -> Self {
        CustomAttributesBuilder::default()
    }

    pub fn attribute<T: Any + Send + Sync>(mut self, value: T) -> Self {
        self.attributes.attributes.push(Box::new(value));
        self
    }

    pub fn build(self) -> CustomAttributes {
        self.attributes
    }
}

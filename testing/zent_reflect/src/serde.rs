//! What a serializer needs to know of a type: the fields it leaves out and
//! how to make their values when reading the type back.

use crate::Reflect;
use std::collections::BTreeMap;
use std::fmt;
use std::sync::Arc;

/// The fields skipped for serialization, by reflection index.
#[derive(Clone, Debug, Default)]
pub struct SerializationData {
    skipped_fields: BTreeMap<usize, SkippedField>,
}

impl SerializationData {
    pub fn new<I: IntoIterator<Item = (usize, SkippedField)>>(skipped: I) -> Self {
        SerializationData {
            skipped_fields: skipped.into_iter().collect(),
        }
    }

    pub fn is_field_skipped(&self, index: usize) -> bool {
        self.skipped_fields.contains_key(&index)
    }

    pub fn generate_default(&self, index: usize) -> Option<Box<dyn Reflect>> {
        Some(self.skipped_fields.get(&index)?.generate_default())
    }

    /// The skipped fields in index order.
    pub fn iter_skipped(&self) -> impl Iterator<Item = (usize, &SkippedField)> {
        self.skipped_fields
            .iter()
            .map(|(index, field)| (*index, field))
    }

    pub fn len(&self) -> usize {
        self.skipped_fields.len()
    }

    pub fn is_empty(&self) -> bool {
        self.skipped_fields.is_empty()
    }
}

type DefaultFn = dyn Fn() -> Box<dyn Reflect> + Send + Sync;

/// A skipped field, with the function that makes its value.
#[derive(Clone)]
pub struct SkippedField {
    default_fn: Arc<DefaultFn>,
}

impl SkippedField {
    pub fn new<F: Fn() -> Box<dyn Reflect> + Send + Sync + 'static>(default_fn: F) -> Self {
        SkippedField {
            default_fn: Arc::new(default_fn),
        }
    }

    pub fn generate_default(&self) -> Box<dyn Reflect> {
        (self.default_fn)()
    }
}

impl fmt::Debug for SkippedField {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str("SkippedField")
    }
}

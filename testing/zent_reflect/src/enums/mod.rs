//! Enums: the trait, its static information, a dynamic stand-in and the
//! default comparisons.

mod dynamic_enum;
mod helpers;
mod info;

pub use dynamic_enum::{DynamicEnum, DynamicVariant};
pub use helpers::{enum_hash, enum_partial_cmp, enum_partial_eq};
pub(crate) use helpers::enum_debug;
pub use info::{EnumInfo, StructVariantInfo, TupleVariantInfo, UnitVariantInfo, VariantInfo};

use crate::{PartialReflect, ReflectCloneError};

/// A value that is one of several variants, each with its own fields.
pub trait Enum: PartialReflect {
    /// A field of the current variant by name (struct variants only).
    fn field(&self, name: &str) -> Option<&dyn PartialReflect>;
    /// A field of the current variant by reflection index.
    fn field_at(&self, index: usize) -> Option<&dyn PartialReflect>;
    fn field_mut(&mut self, name: &str) -> Option<&mut dyn PartialReflect>;
    fn field_at_mut(&mut self, index: usize) -> Option<&mut dyn PartialReflect>;
    fn index_of(&self, name: &str) -> Option<usize>;
    fn name_at(&self, index: usize) -> Option<&str>;
    fn iter_fields(&self) -> VariantFieldIter<'_>;
    fn field_len(&self) -> usize;
    fn variant_name(&self) -> &str;
    /// The position of the current variant among the declared ones.
    fn variant_index(&self) -> usize;
    fn variant_type(&self) -> VariantType;
    fn to_dynamic_enum(&self) -> Result<DynamicEnum, ReflectCloneError>;

    fn is_variant(&self, variant_type: VariantType) -> bool {
        self.variant_type() == variant_type
    }

    /// `path::to::Enum::Variant`.
    fn variant_path(&self) -> String {
        format!("{}::{}", self.reflect_type_path(), self.variant_name())
    }

    fn get_represented_enum_info(&self) -> Option<&'static EnumInfo> {
        self.get_represented_type_info()?.as_enum()
    }
}

/// The shape of a variant.
#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash)]
pub enum VariantType {
    Struct,
    Tuple,
    Unit,
}

/// A field of the current variant: named in a struct variant, positional in
/// a tuple variant.
#[derive(Clone, Copy, Debug)]
pub enum VariantField<'a> {
    Struct(&'a str, &'a dyn PartialReflect),
    Tuple(&'a dyn PartialReflect),
}

impl<'a> VariantField<'a> {
    pub fn name(&self) -> Option<&'a str> {
        match self {
            VariantField::Struct(name, _) => Some(name),
            VariantField::Tuple(_) => None,
        }
    }

    pub fn value(&self) -> &'a dyn PartialReflect {
        match self {
            VariantField::Struct(_, value) | VariantField::Tuple(value) => *value,
        }
    }
}

/// The fields of the current variant in index order.
pub struct VariantFieldIter<'a> {
    value: &'a dyn Enum,
    index: usize,
}

impl<'a> VariantFieldIter<'a> {
    pub fn new(value: &'a dyn Enum) -> Self {
        VariantFieldIter { value, index: 0 }
    }
}

impl<'a> Iterator for VariantFieldIter<'a> {
    type Item = VariantField<'a>;

    fn next(&mut self) -> Option<Self::Item> {
        let field = match self.value.variant_type() {
            VariantType::Unit => return None,
            VariantType::Tuple => VariantField::Tuple(self.value.field_at(self.index)?),
            VariantType::Struct => VariantField::Struct(
                self.value.name_at(self.index)?,
                self.value.field_at(self.index)?,
            ),
        };
        self.index += 1;
        Some(field)
    }

    fn size_hint(&self) -> (usize, Option<usize>) {
        let left = self.value.field_len().saturating_sub(self.index);
        (left, Some(left))
    }
}

impl ExactSizeIterator for VariantFieldIter<'_> {}

use crate::attributes::CustomAttributes;
use crate::enums::VariantType;
use crate::type_info::Type;
use crate::{Generics, NamedField, TypePath, UnnamedField};
use std::collections::HashMap;
use std::sync::Arc;

/// What an enum type looks like: its variants in declaration order.
#[derive(Debug)]
pub struct EnumInfo {
    ty: Type,
    variants: Box<[VariantInfo]>,
    index_by_name: HashMap<&'static str, usize>,
    custom_attributes: Arc<CustomAttributes>,
    generics: Generics,
}

impl EnumInfo {
    pub fn new<T: TypePath + ?Sized>(variants: &[VariantInfo]) -> Self {
        EnumInfo {
            ty: Type::of::<T>(),
            index_by_name: variants
                .iter()
                .enumerate()
                .map(|(index, variant)| (variant.name(), index))
                .collect(),
            variants: variants.into(),
            custom_attributes: Arc::new(CustomAttributes::default()),
            generics: Generics::new(),
        }
    }

    pub fn with_custom_attributes(self, custom_attributes: CustomAttributes) -> Self {
        EnumInfo {
            custom_attributes: Arc::new(custom_attributes),
            ..self
        }
    }

    pub fn with_generics(self, generics: Generics) -> Self {
        EnumInfo { generics, ..self }
    }

    pub fn variant(&self, name: &str) -> Option<&VariantInfo> {
        self.variants.get(*self.index_by_name.get(name)?)
    }

    pub fn variant_at(&self, index: usize) -> Option<&VariantInfo> {
        self.variants.get(index)
    }

    pub fn index_of(&self, name: &str) -> Option<usize> {
        self.index_by_name.get(name).copied()
    }

    pub fn variant_names(&self) -> impl Iterator<Item = &'static str> + '_ {
        self.variants.iter().map(VariantInfo::name)
    }

    pub fn iter(&self) -> std::slice::Iter<'_, VariantInfo> {
        self.variants.iter()
    }

    pub fn variant_len(&self) -> usize {
        self.variants.len()
    }

    pub fn ty(&self) -> &Type {
        &self.ty
    }

    pub fn type_path(&self) -> &'static str {
        self.ty.path()
    }

    pub fn custom_attributes(&self) -> &CustomAttributes {
        &self.custom_attributes
    }

    pub fn generics(&self) -> &Generics {
        &self.generics
    }
}

/// One variant of an enum.
#[derive(Clone, Debug)]
pub enum VariantInfo {
    Struct(StructVariantInfo),
    Tuple(TupleVariantInfo),
    Unit(UnitVariantInfo),
}

impl VariantInfo {
    pub fn name(&self) -> &'static str {
        match self {
            VariantInfo::Struct(info) => info.name(),
            VariantInfo::Tuple(info) => info.name(),
            VariantInfo::Unit(info) => info.name(),
        }
    }

    pub fn variant_type(&self) -> VariantType {
        match self {
            VariantInfo::Struct(_) => VariantType::Struct,
            VariantInfo::Tuple(_) => VariantType::Tuple,
            VariantInfo::Unit(_) => VariantType::Unit,
        }
    }

    pub fn custom_attributes(&self) -> &CustomAttributes {
        match self {
            VariantInfo::Struct(info) => info.custom_attributes(),
            VariantInfo::Tuple(info) => info.custom_attributes(),
            VariantInfo::Unit(info) => info.custom_attributes(),
        }
    }
}

/// A variant with named fields.
#[derive(Clone, Debug)]
pub struct StructVariantInfo {
    name: &'static str,
    fields: Box<[NamedField]>,
    custom_attributes: Arc<CustomAttributes>,
}

impl StructVariantInfo {
    pub fn new(name: &'static str, fields: &[NamedField]) -> Self {
        StructVariantInfo {
            name,
            fields: fields.into(),
            custom_attributes: Arc::new(CustomAttributes::default()),
        }
    }

    pub fn with_custom_attributes(self, custom_attributes: CustomAttributes) -> Self {
        StructVariantInfo {
            custom_attributes: Arc::new(custom_attributes),
            ..self
        }
    }

    pub fn name(&self) -> &'static str {
        self.name
    }

    pub fn field(&self, name: &str) -> Option<&NamedField> {
        self.fields.iter().find(|field| field.name() == name)
    }

    pub fn field_at(&self, index: usize) -> Option<&NamedField> {
        self.fields.get(index)
    }

    pub fn index_of(&self, name: &str) -> Option<usize> {
        self.fields.iter().position(|field| field.name() == name)
    }

    pub fn iter(&self) -> std::slice::Iter<'_, NamedField> {
        self.fields.iter()
    }

    pub fn field_len(&self) -> usize {
        self.fields.len()
    }

    pub fn custom_attributes(&self) -> &CustomAttributes {
        &self.custom_attributes
    }
}

/// A variant with positional fields.
#[derive(Clone, Debug)]
pub struct TupleVariantInfo {
    name: &'static str,
    fields: Box<[UnnamedField]>,
    custom_attributes: Arc<CustomAttributes>,
}

impl TupleVariantInfo {
    pub fn new(name: &'static str, fields: &[UnnamedField]) -> Self {
        TupleVariantInfo {
            name,
            fields: fields.into(),
            custom_attributes: Arc::new(CustomAttributes::default()),
        }
    }

    pub fn with_custom_attributes(self, custom_attributes: CustomAttributes) -> Self {
        TupleVariantInfo {
            custom_attributes: Arc::new(custom_attributes),
            ..self
        }
    }

    pub fn name(&self) -> &'static str {
        self.name
    }

    pub fn field_at(&self, index: usize) -> Option<&UnnamedField> {
        self.fields.get(index)
    }

    pub fn iter(&self) -> std::slice::Iter<'_, UnnamedField> {
        self.fields.iter()
    }

    pub fn field_len(&self) -> usize {
        self.fields.len()
    }

    pub fn custom_attributes(&self) -> &CustomAttributes {
        &self.custom_attributes
    }
}

/// A variant without fields.
#[derive(Clone, Debug)]
pub struct UnitVariantInfo {
    name: &'static str,
    custom_attributes: Arc<CustomAttributes>,
}

impl UnitVariantInfo {
    pub fn new(name: &'static str) -> Self {
        UnitVariantInfo {
            name,
            custom_attributes: Arc::new(CustomAttributes::default()),
        }
    }

    pub fn with_custom_attributes(self, custom_attributes: CustomAttributes) -> Self {
        UnitVariantInfo {
            custom_attributes: Arc::new(custom_attributes),
            ..self
        }
    }

    pub fn name(&self) -> &'static str {
        self.name
    }

    pub fn custom_attributes(&self) -> &CustomAttributes {
        &self.custom_attributes
    }
}

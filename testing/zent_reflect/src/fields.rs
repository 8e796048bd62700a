use crate::attributes::CustomAttributes;
use crate::type_info::Type;
use crate::{MaybeTyped, TypeInfo, TypePath};
use std::fmt;
use std::sync::Arc;

/// A named field of a struct or struct variant.
#[derive(Clone)]
pub struct NamedField {
    name: &'static str,
    ty: Type,
    // Asked for only when wanted: a field's type may contain the type whose
    // information is being built.
    type_info: fn() -> Option<&'static TypeInfo>,
    custom_attributes: Arc<CustomAttributes>,
}

impl NamedField {
    pub fn new<T: TypePath + MaybeTyped + ?Sized>(name: &'static str) -> Self {
        NamedField {
            name,
            ty: Type::of::<T>(),
            type_info: T::maybe_type_info,
            custom_attributes: Arc::new(CustomAttributes::default()),
        }
    }

    pub fn with_custom_attributes(self, custom_attributes: CustomAttributes) -> Self {
        NamedField {
            custom_attributes: Arc::new(custom_attributes),
            ..self
        }
    }

    pub fn name(&self) -> &'static str {
        self.name
    }

    pub fn ty(&self) -> &Type {
        &self.ty
    }

    pub fn type_path(&self) -> &'static str {
        self.ty.path()
    }

    pub fn type_info(&self) -> Option<&'static TypeInfo> {
        (self.type_info)()
    }

    pub fn custom_attributes(&self) -> &CustomAttributes {
        &self.custom_attributes
    }
}

impl fmt::Debug for NamedField {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.debug_struct("NamedField")
            .field("name", &self.name)
            .field("ty", &self.ty)
            .field("custom_attributes", &self.custom_attributes)
            .finish()
    }
}

/// A field of a tuple struct or tuple variant, by its reflection index.
#[derive(Clone)]
pub struct UnnamedField {
    index: usize,
    ty: Type,
    type_info: fn() -> Option<&'static TypeInfo>,
    custom_attributes: Arc<CustomAttributes>,
}

impl UnnamedField {
    pub fn new<T: TypePath + MaybeTyped + ?Sized>(index: usize) -> Self {
        UnnamedField {
            index,
            ty: Type::of::<T>(),
            type_info: T::maybe_type_info,
            custom_attributes: Arc::new(CustomAttributes::default()),
        }
    }

    pub fn with_custom_attributes(self, custom_attributes: CustomAttributes) -> Self {
        UnnamedField {
            custom_attributes: Arc::new(custom_attributes),
            ..self
        }
    }

    pub fn index(&self) -> usize {
        self.index
    }

    pub fn ty(&self) -> &Type {
        &self.ty
    }

    pub fn type_path(&self) -> &'static str {
        self.ty.path()
    }

    pub fn type_info(&self) -> Option<&'static TypeInfo> {
        (self.type_info)()
    }

    pub fn custom_attributes(&self) -> &CustomAttributes {
        &self.custom_attributes
    }
}

impl fmt::Debug for UnnamedField {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.debug_struct("UnnamedField")
            .field("index", &self.index)
            .field("ty", &self.ty)
            .field("custom_attributes", &self.custom_attributes)
            .finish()
    }
}

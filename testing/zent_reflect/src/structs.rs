//! Structs with named fields (and unit structs): the trait, its static
//! information, a dynamic stand-in and the default comparisons.

use crate::attributes::CustomAttributes;
use crate::type_info::Type;
use crate::{
    ApplyError, Generics, NamedField, PartialReflect, Reflect, ReflectCloneError, ReflectKind,
    ReflectMut, ReflectOwned, ReflectRef, TypeInfo, TypePath,
};
use std::borrow::Cow;
use std::cmp::Ordering;
use std::collections::HashMap;
use std::fmt;
use std::sync::Arc;

/// A value with named fields, reached by name or by reflection index.
pub trait Struct: PartialReflect {
    fn field(&self, name: &str) -> Option<&dyn PartialReflect>;
    fn field_mut(&mut self, name: &str) -> Option<&mut dyn PartialReflect>;
    fn field_at(&self, index: usize) -> Option<&dyn PartialReflect>;
    fn field_at_mut(&mut self, index: usize) -> Option<&mut dyn PartialReflect>;
    fn name_at(&self, index: usize) -> Option<&str>;
    fn index_of_name(&self, name: &str) -> Option<usize>;
    fn field_len(&self) -> usize;
    fn iter_fields(&self) -> FieldIter<'_>;
    fn to_dynamic_struct(&self) -> Result<DynamicStruct, ReflectCloneError>;

    fn get_represented_struct_info(&self) -> Option<&'static StructInfo> {
        self.get_represented_type_info()?.as_struct()
    }
}

/// The fields of a struct in index order, with their names.
pub struct FieldIter<'a> {
    value: &'a dyn Struct,
    index: usize,
}

impl<'a> FieldIter<'a> {
    pub fn new(value: &'a dyn Struct) -> Self {
        FieldIter { value, index: 0 }
    }
}

impl<'a> Iterator for FieldIter<'a> {
    type Item = (&'a str, &'a dyn PartialReflect);

    fn next(&mut self) -> Option<Self::Item> {
        let index = self.index;
        let field = (self.value.name_at(index)?, self.value.field_at(index)?);
        self.index += 1;
        Some(field)
    }

    fn size_hint(&self) -> (usize, Option<usize>) {
        let left = self.value.field_len().saturating_sub(self.index);
        (left, Some(left))
    }
}

impl ExactSizeIterator for FieldIter<'_> {}

/// What a struct type looks like: its fields in index order.
#[derive(Debug)]
pub struct StructInfo {
    ty: Type,
    fields: Box<[NamedField]>,
    index_by_name: HashMap<&'static str, usize>,
    custom_attributes: Arc<CustomAttributes>,
    generics: Generics,
}

impl StructInfo {
    pub fn new<T: TypePath + ?Sized>(fields: &[NamedField]) -> Self {
        StructInfo {
            ty: Type::of::<T>(),
            index_by_name: fields
                .iter()
                .enumerate()
                .map(|(index, field)| (field.name(), index))
                .collect(),
            fields: fields.into(),
            custom_attributes: Arc::new(CustomAttributes::default()),
            generics: Generics::new(),
        }
    }

    pub fn with_custom_attributes(self, custom_attributes: CustomAttributes) -> Self {
        StructInfo {
            custom_attributes: Arc::new(custom_attributes),
            ..self
        }
    }

    pub fn with_generics(self, generics: Generics) -> Self {
        StructInfo { generics, ..self }
    }

    pub fn field(&self, name: &str) -> Option<&NamedField> {
        self.fields.get(*self.index_by_name.get(name)?)
    }

    pub fn field_at(&self, index: usize) -> Option<&NamedField> {
        self.fields.get(index)
    }

    pub fn index_of(&self, name: &str) -> Option<usize> {
        self.index_by_name.get(name).copied()
    }

    pub fn field_names(&self) -> impl Iterator<Item = &'static str> + '_ {
        self.fields.iter().map(NamedField::name)
    }

    pub fn iter(&self) -> std::slice::Iter<'_, NamedField> {
        self.fields.iter()
    }

    pub fn field_len(&self) -> usize {
        self.fields.len()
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

/// A struct built at run time: named fields in insertion order, optionally
/// standing for a concrete struct type.
#[derive(Default, crate::TypePath)]
pub struct DynamicStruct {
    represented_type: Option<&'static TypeInfo>,
    fields: Vec<Box<dyn PartialReflect>>,
    names: Vec<Cow<'static, str>>,
    index_by_name: HashMap<Cow<'static, str>, usize>,
}

impl DynamicStruct {
    /// Panics when the information is not that of a struct with named fields.
    pub fn set_represented_type(&mut self, represented_type: Option<&'static TypeInfo>) {
        if let Some(info) = represented_type {
            assert!(
                info.as_struct().is_some(),
                "expected the type information of a struct, got that of {}",
                info.type_path()
            );
        }
        self.represented_type = represented_type;
    }

    /// Adds the field, or replaces the value of a field of that name.
    pub fn insert_boxed(&mut self, name: impl Into<Cow<'static, str>>, value: Box<dyn PartialReflect>) {
        let name = name.into();
        match self.index_by_name.get(&name) {
            Some(&index) => self.fields[index] = value,
            None => {
                self.index_by_name.insert(name.clone(), self.fields.len());
                self.names.push(name);
                self.fields.push(value);
            }
        }
    }

    pub fn insert<T: PartialReflect>(&mut self, name: impl Into<Cow<'static, str>>, value: T) {
        self.insert_boxed(name, Box::new(value));
    }

    pub fn index_of(&self, name: &str) -> Option<usize> {
        self.index_by_name.get(name).copied()
    }
}

impl Struct for DynamicStruct {
    fn field(&self, name: &str) -> Option<&dyn PartialReflect> {
        self.fields.get(self.index_of(name)?).map(|field| &**field)
    }

    fn field_mut(&mut self, name: &str) -> Option<&mut dyn PartialReflect> {
        let index = self.index_of(name)?;
        self.fields.get_mut(index).map(|field| &mut **field)
    }

    fn field_at(&self, index: usize) -> Option<&dyn PartialReflect> {
        self.fields.get(index).map(|field| &**field)
    }

    fn field_at_mut(&mut self, index: usize) -> Option<&mut dyn PartialReflect> {
        self.fields.get_mut(index).map(|field| &mut **field)
    }

    fn name_at(&self, index: usize) -> Option<&str> {
        self.names.get(index).map(|name| &**name)
    }

    fn index_of_name(&self, name: &str) -> Option<usize> {
        self.index_of(name)
    }

    fn field_len(&self) -> usize {
        self.fields.len()
    }

    fn iter_fields(&self) -> FieldIter<'_> {
        FieldIter::new(self)
    }

    fn to_dynamic_struct(&self) -> Result<DynamicStruct, ReflectCloneError> {
        let mut dynamic = DynamicStruct {
            represented_type: self.represented_type,
            ..DynamicStruct::default()
        };
        for (name, field) in self.names.iter().zip(&self.fields) {
            dynamic.insert_boxed(name.clone(), field.to_dynamic()?);
        }
        Ok(dynamic)
    }
}

impl PartialReflect for DynamicStruct {
    fn get_represented_type_info(&self) -> Option<&'static TypeInfo> {
        self.represented_type
    }

    fn into_partial_reflect(self: Box<Self>) -> Box<dyn PartialReflect> {
        self
    }

    fn as_partial_reflect(&self) -> &dyn PartialReflect {
        self
    }

    fn as_partial_reflect_mut(&mut self) -> &mut dyn PartialReflect {
        self
    }

    fn try_into_reflect(self: Box<Self>) -> Result<Box<dyn Reflect>, Box<dyn PartialReflect>> {
        Err(self)
    }

    fn try_as_reflect(&self) -> Option<&dyn Reflect> {
        None
    }

    fn try_as_reflect_mut(&mut self) -> Option<&mut dyn Reflect> {
        None
    }

    /// Fields it has are applied, others skipped, as a struct of its shape does.
    fn try_apply(&mut self, value: &dyn PartialReflect) -> Result<(), ApplyError> {
        let ReflectRef::Struct(struct_value) = value.reflect_ref() else {
            return Err(ApplyError::MismatchedKinds {
                from_kind: value.reflect_kind(),
                to_kind: ReflectKind::Struct,
            });
        };
        for (name, field) in struct_value.iter_fields() {
            if let Some(own) = self.field_mut(name) {
                own.try_apply(field)?;
            }
        }
        Ok(())
    }

    fn reflect_kind(&self) -> ReflectKind {
        ReflectKind::Struct
    }

    fn reflect_ref(&self) -> ReflectRef<'_> {
        ReflectRef::Struct(self)
    }

    fn reflect_mut(&mut self) -> ReflectMut<'_> {
        ReflectMut::Struct(self)
    }

    fn reflect_owned(self: Box<Self>) -> ReflectOwned {
        ReflectOwned::Struct(self)
    }

    fn reflect_partial_eq(&self, value: &dyn PartialReflect) -> Option<bool> {
        struct_partial_eq(self, value)
    }

    fn reflect_partial_cmp(&self, value: &dyn PartialReflect) -> Option<Ordering> {
        struct_partial_cmp(self, value)
    }

    fn is_dynamic(&self) -> bool {
        true
    }
}

impl fmt::Debug for DynamicStruct {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        self.debug(f)
    }
}

/// Equal when `b` is a struct with the same field names, every field of `a`
/// equal to the one of that name in `b`; `None` when a field cannot tell.
pub fn struct_partial_eq<S: Struct + ?Sized>(a: &S, b: &dyn PartialReflect) -> Option<bool> {
    let ReflectRef::Struct(b) = b.reflect_ref() else {
        return Some(false);
    };
    if a.field_len() != b.field_len() {
        return Some(false);
    }
    for (name, field) in a.iter_fields() {
        let Some(other) = b.field(name) else {
            return Some(false);
        };
        if !field.reflect_partial_eq(other)? {
            return Some(false);
        }
    }
    Some(true)
}

/// Fields compared in the order of `a`, each with the one of its name in `b`;
/// `None` when `b` is no struct of the same field names or a field cannot tell.
pub fn struct_partial_cmp<S: Struct + ?Sized>(a: &S, b: &dyn PartialReflect) -> Option<Ordering> {
    let ReflectRef::Struct(b) = b.reflect_ref() else {
        return None;
    };
    if a.field_len() != b.field_len() {
        return None;
    }
    for (name, field) in a.iter_fields() {
        match field.reflect_partial_cmp(b.field(name)?)? {
            Ordering::Equal => continue,
            unequal => return Some(unequal),
        }
    }
    Some(Ordering::Equal)
}

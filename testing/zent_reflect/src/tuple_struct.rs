//! Tuple structs: the trait, its static information, a dynamic stand-in and
//! the default comparisons.

use crate::attributes::CustomAttributes;
use crate::type_info::Type;
use crate::{
    ApplyError, Generics, PartialReflect, Reflect, ReflectCloneError, ReflectKind, ReflectMut,
    ReflectOwned, ReflectRef, TypeInfo, TypePath, UnnamedField,
};
use std::cmp::Ordering;
use std::fmt;
use std::sync::Arc;

/// A value with positional fields, reached by reflection index.
pub trait TupleStruct: PartialReflect {
    fn field(&self, index: usize) -> Option<&dyn PartialReflect>;
    fn field_mut(&mut self, index: usize) -> Option<&mut dyn PartialReflect>;
    fn field_len(&self) -> usize;
    fn iter_fields(&self) -> TupleStructFieldIter<'_>;
    fn to_dynamic_tuple_struct(&self) -> Result<DynamicTupleStruct, ReflectCloneError>;

    fn get_represented_tuple_struct_info(&self) -> Option<&'static TupleStructInfo> {
        self.get_represented_type_info()?.as_tuple_struct()
    }
}

/// The fields of a tuple struct in index order.
pub struct TupleStructFieldIter<'a> {
    value: &'a dyn TupleStruct,
    index: usize,
}

impl<'a> TupleStructFieldIter<'a> {
    pub fn new(value: &'a dyn TupleStruct) -> Self {
        TupleStructFieldIter { value, index: 0 }
    }
}

impl<'a> Iterator for TupleStructFieldIter<'a> {
    type Item = &'a dyn PartialReflect;

    fn next(&mut self) -> Option<Self::Item> {
        let field = self.value.field(self.index)?;
        self.index += 1;
        Some(field)
    }

    fn size_hint(&self) -> (usize, Option<usize>) {
        let left = self.value.field_len().saturating_sub(self.index);
        (left, Some(left))
    }
}

impl ExactSizeIterator for TupleStructFieldIter<'_> {}

/// What a tuple struct type looks like: its fields in index order.
#[derive(Debug)]
pub struct TupleStructInfo {
    ty: Type,
    fields: Box<[UnnamedField]>,
    custom_attributes: Arc<CustomAttributes>,
    generics: Generics,
}

impl TupleStructInfo {
    pub fn new<T: TypePath + ?Sized>(fields: &[UnnamedField]) -> Self {
        TupleStructInfo {
            ty: Type::of::<T>(),
            fields: fields.into(),
            custom_attributes: Arc::new(CustomAttributes::default()),
            generics: Generics::new(),
        }
    }

    pub fn with_custom_attributes(self, custom_attributes: CustomAttributes) -> Self {
        TupleStructInfo {
            custom_attributes: Arc::new(custom_attributes),
            ..self
        }
    }

    pub fn with_generics(self, generics: Generics) -> Self {
        TupleStructInfo { generics, ..self }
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

/// A tuple struct built at run time, optionally standing for a concrete
/// tuple struct type.
#[derive(Default, crate::TypePath)]
pub struct DynamicTupleStruct {
    represented_type: Option<&'static TypeInfo>,
    fields: Vec<Box<dyn PartialReflect>>,
}

impl DynamicTupleStruct {
    /// Panics when the information is not that of a tuple struct.
    pub fn set_represented_type(&mut self, represented_type: Option<&'static TypeInfo>) {
        if let Some(info) = represented_type {
            assert!(
                info.as_tuple_struct().is_some(),
                "expected the type information of a tuple struct, got that of {}",
                info.type_path()
            );
        }
        self.represented_type = represented_type;
    }

    /// Appends a field.
    pub fn insert_boxed(&mut self, value: Box<dyn PartialReflect>) {
        self.fields.push(value);
    }

    pub fn insert<T: PartialReflect>(&mut self, value: T) {
        self.insert_boxed(Box::new(value));
    }
}

impl TupleStruct for DynamicTupleStruct {
    fn field(&self, index: usize) -> Option<&dyn PartialReflect> {
        self.fields.get(index).map(|field| &**field)
    }

    fn field_mut(&mut self, index: usize) -> Option<&mut dyn PartialReflect> {
        self.fields.get_mut(index).map(|field| &mut **field)
    }

    fn field_len(&self) -> usize {
        self.fields.len()
    }

    fn iter_fields(&self) -> TupleStructFieldIter<'_> {
        TupleStructFieldIter::new(self)
    }

    fn to_dynamic_tuple_struct(&self) -> Result<DynamicTupleStruct, ReflectCloneError> {
        Ok(DynamicTupleStruct {
            represented_type: self.represented_type,
            fields: self
                .fields
                .iter()
                .map(|field| field.to_dynamic())
                .collect::<Result<_, _>>()?,
        })
    }
}

impl PartialReflect for DynamicTupleStruct {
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

    /// Fields it has are applied by position, others skipped.
    fn try_apply(&mut self, value: &dyn PartialReflect) -> Result<(), ApplyError> {
        let ReflectRef::TupleStruct(tuple_value) = value.reflect_ref() else {
            return Err(ApplyError::MismatchedKinds {
                from_kind: value.reflect_kind(),
                to_kind: ReflectKind::TupleStruct,
            });
        };
        for (own, field) in self.fields.iter_mut().zip(tuple_value.iter_fields()) {
            own.try_apply(field)?;
        }
        Ok(())
    }

    fn reflect_kind(&self) -> ReflectKind {
        ReflectKind::TupleStruct
    }

    fn reflect_ref(&self) -> ReflectRef<'_> {
        ReflectRef::TupleStruct(self)
    }

    fn reflect_mut(&mut self) -> ReflectMut<'_> {
        ReflectMut::TupleStruct(self)
    }

    fn reflect_owned(self: Box<Self>) -> ReflectOwned {
        ReflectOwned::TupleStruct(self)
    }

    fn reflect_partial_eq(&self, value: &dyn PartialReflect) -> Option<bool> {
        tuple_struct_partial_eq(self, value)
    }

    fn reflect_partial_cmp(&self, value: &dyn PartialReflect) -> Option<Ordering> {
        tuple_struct_partial_cmp(self, value)
    }

    fn is_dynamic(&self) -> bool {
        true
    }
}

impl fmt::Debug for DynamicTupleStruct {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        self.debug(f)
    }
}

/// Equal when `b` is a tuple struct of as many fields, equal position by
/// position; `None` when a field cannot tell.
pub fn tuple_struct_partial_eq<S: TupleStruct + ?Sized>(
    a: &S,
    b: &dyn PartialReflect,
) -> Option<bool> {
    let ReflectRef::TupleStruct(b) = b.reflect_ref() else {
        return Some(false);
    };
    if a.field_len() != b.field_len() {
        return Some(false);
    }
    for (field, other) in a.iter_fields().zip(b.iter_fields()) {
        if !field.reflect_partial_eq(other)? {
            return Some(false);
        }
    }
    Some(true)
}

/// Fields compared position by position; `None` when `b` is no tuple struct
/// of as many fields or a field cannot tell.
pub fn tuple_struct_partial_cmp<S: TupleStruct + ?Sized>(
    a: &S,
    b: &dyn PartialReflect,
) -> Option<Ordering> {
    let ReflectRef::TupleStruct(b) = b.reflect_ref() else {
        return None;
    };
    if a.field_len() != b.field_len() {
        return None;
    }
    for (field, other) in a.iter_fields().zip(b.iter_fields()) {
        match field.reflect_partial_cmp(other)? {
            Ordering::Equal => continue,
            unequal => return Some(unequal),
        }
    }
    Some(Ordering::Equal)
}

use crate::enums::{Enum, VariantField, VariantType};
use crate::{PartialReflect, ReflectRef};
use std::cmp::Ordering;
use std::fmt;
use std::hash::{Hash, Hasher};

/// The field of `b` that pairs with `field` of the same variant: by name in
/// a struct variant, by position in a tuple variant.
fn counterpart<'a>(
    b: &'a dyn Enum,
    index: usize,
    field: VariantField<'_>,
) -> Option<&'a dyn PartialReflect> {
    match field.name() {
        Some(name) => b.field(name),
        None => b.field_at(index),
    }
}

/// The enum view of `b` when it holds the same variant, of the same shape
/// and field count, as `a`.
fn same_variant<'a, E: Enum + ?Sized>(a: &E, b: &'a dyn PartialReflect) -> Option<&'a dyn Enum> {
    let ReflectRef::Enum(b) = b.reflect_ref() else {
        return None;
    };
    let same = a.variant_name() == b.variant_name()
        && a.variant_type() == b.variant_type()
        && a.field_len() == b.field_len();
    same.then_some(b)
}

/// Equal when `b` is an enum in the same variant with equal fields; `None`
/// when a field cannot tell.
pub fn enum_partial_eq<E: Enum + ?Sized>(a: &E, b: &dyn PartialReflect) -> Option<bool> {
    let Some(b) = same_variant(a, b) else {
        return Some(false);
    };
    for (index, field) in a.iter_fields().enumerate() {
        let Some(other) = counterpart(b, index, field) else {
            return Some(false);
        };
        if !field.value().reflect_partial_eq(other)? {
            return Some(false);
        }
    }
    Some(true)
}

/// The hash of the variant's name and of its fields, in order; `None` when a
/// field cannot hash.
pub fn enum_hash<E: Enum + ?Sized>(value: &E) -> Option<u64> {
    let mut hasher = crate::utility::reflect_hasher();
    value.variant_name().hash(&mut hasher);
    value.field_len().hash(&mut hasher);
    for field in value.iter_fields() {
        hasher.write_u64(field.value().reflect_hash()?);
    }
    Some(hasher.finish())
}

/// Values of one enum type order by variant first, then field by field;
/// `None` for values of unrelated types or fields that cannot tell.
pub fn enum_partial_cmp<E: Enum + ?Sized>(a: &E, b: &dyn PartialReflect) -> Option<Ordering> {
    let ReflectRef::Enum(b_enum) = b.reflect_ref() else {
        return None;
    };
    if a.variant_name() != b_enum.variant_name() {
        let a_type = a.get_represented_type_info()?;
        let b_type = b.get_represented_type_info()?;
        return std::ptr::eq(a_type, b_type)
            .then(|| a.variant_index().cmp(&b_enum.variant_index()));
    }
    let b = same_variant(a, b)?;
    for (index, field) in a.iter_fields().enumerate() {
        match field.value().reflect_partial_cmp(counterpart(b, index, field)?)? {
            Ordering::Equal => continue,
            unequal => return Some(unequal),
        }
    }
    Some(Ordering::Equal)
}

pub(crate) fn enum_debug(value: &dyn Enum, f: &mut fmt::Formatter<'_>) -> fmt::Result {
    let name = value.variant_path();
    match value.variant_type() {
        VariantType::Unit => f.write_str(&name),
        VariantType::Tuple => {
            let mut out = f.debug_tuple(&name);
            for field in value.iter_fields() {
                out.field(&field.value() as &dyn fmt::Debug);
            }
            out.finish()
        }
        VariantType::Struct => {
            let mut out = f.debug_struct(&name);
            for field in value.iter_fields() {
                out.field(field.name().unwrap_or_default(), &field.value() as &dyn fmt::Debug);
            }
            out.finish()
        }
    }
}

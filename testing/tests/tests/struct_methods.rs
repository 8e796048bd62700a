//! Cloning, comparing, hashing and formatting derived structs through
//! reflection: field by field by default, or as the container's keywords say.
#![deny(warnings)]

use std::cmp::Ordering;
use std::fmt;
use zent_reflect::structs::{DynamicStruct, Struct};
use zent_reflect::tuple_struct::TupleStruct;
use zent_reflect::{FieldId, PartialReflect, Reflect, ReflectCloneError};

fn double(value: &u8) -> u8 {
    value * 2
}

#[derive(Reflect, Debug, PartialEq)]
struct Fields {
    a: u8,
    #[reflect(ignore, clone)]
    b: u16,
    #[reflect(ignore, clone = "double")]
    c: u8,
    #[reflect(clone = "double")]
    d: u8,
    e: String,
}

#[derive(Reflect, Debug)]
struct Uncloneable {
    a: u8,
    #[reflect(ignore)]
    b: u16,
}

#[derive(Reflect, Debug, PartialEq)]
struct Positions(u8, #[reflect(ignore)] u16);

#[derive(Reflect, Debug, PartialEq)]
struct Empty;

#[test]
fn clone_field_by_field() {
    let original = Fields {
        a: 1,
        b: 2,
        c: 3,
        d: 4,
        e: "e".into(),
    };
    let clone = original.reflect_clone().unwrap().take::<Fields>().unwrap();
    assert_eq!(
        clone,
        Fields {
            a: 1,
            b: 2,
            c: 6,
            d: 8,
            e: "e".into()
        }
    );
    assert_eq!(
        Empty.reflect_clone().unwrap().take::<Empty>().unwrap(),
        Empty
    );
}

#[test]
fn an_ignored_field_without_clone_cannot_be_cloned() {
    let value = Uncloneable { a: 1, b: 2 };
    assert_eq!(value.b, 2);
    let error = value.reflect_clone().unwrap_err();
    assert_eq!(
        error,
        ReflectCloneError::FieldNotCloneable {
            field: FieldId::Named("b".into()),
            variant: None,
            container_type_path: <Uncloneable as zent_reflect::TypePath>::type_path().into(),
        }
    );
    // A tuple field is named by its declaration index.
    let error = Positions(1, 2).reflect_clone().unwrap_err();
    assert!(matches!(
        error,
        ReflectCloneError::FieldNotCloneable {
            field: FieldId::Unnamed(1),
            ..
        }
    ));
}

/// No keyword: equality and ordering through the fields, no hash, the
/// framework's debug format.
#[derive(Reflect, Clone)]
struct Defaults {
    a: u8,
    b: String,
}

#[test]
fn defaults_without_keywords() {
    let x = Defaults {
        a: 1,
        b: "b".into(),
    };
    let y = Defaults {
        a: 2,
        b: "b".into(),
    };
    assert_eq!(x.reflect_partial_eq(&x.clone()), Some(true));
    assert_eq!(x.reflect_partial_eq(&y), Some(false));
    assert_eq!(x.reflect_partial_cmp(&y), Some(Ordering::Less));
    assert_eq!(y.reflect_partial_cmp(&x), Some(Ordering::Greater));
    // Compared with its dynamic copy, field by field.
    assert_eq!(x.reflect_partial_eq(&x.to_dynamic_struct().unwrap()), Some(true));
    assert_eq!(x.reflect_hash(), None);
    let text = format!("{:?}", x.as_partial_reflect());
    assert!(text.contains("a: 1") && text.contains("b: \"b\""), "{text}");
    // The field-by-field clone needs no Clone of the type.
    let clone = x.reflect_clone().unwrap().take::<Defaults>().unwrap();
    assert_eq!((clone.a, clone.b.as_str()), (1, "b"));
}

/// Every keyword, bare: the type's own traits.
#[derive(Reflect, Clone, Debug, Hash, PartialEq, PartialOrd)]
#[reflect(Clone, Debug, Hash, PartialEq, PartialOrd)]
struct Bare {
    a: u8,
    #[reflect(ignore)]
    b: u8,
}

#[test]
fn bare_keywords_use_the_types_traits() {
    let x = Bare { a: 1, b: 2 };
    let y = Bare { a: 1, b: 3 };
    // The ignored field takes part: these are the type's own traits.
    assert_eq!(x.reflect_partial_eq(&y), Some(false));
    assert_eq!(x.reflect_partial_eq(&x.clone()), Some(true));
    assert_eq!(x.reflect_partial_cmp(&y), Some(Ordering::Less));
    // Another type: unequal, unordered.
    assert_eq!(x.reflect_partial_eq(&1u8), Some(false));
    assert_eq!(x.reflect_partial_cmp(&1u8), None);
    let dynamic: DynamicStruct = x.to_dynamic_struct().unwrap();
    assert_eq!(x.reflect_partial_eq(&dynamic), Some(false));
    assert_eq!(x.reflect_hash(), x.clone().reflect_hash());
    assert_ne!(x.reflect_hash(), y.reflect_hash());
    assert!(x.reflect_hash().is_some());
    assert_eq!(format!("{:?}", x.as_partial_reflect()), format!("{x:?}"));
    // The ignored field without `clone` is cloned by the type's Clone.
    let clone = x.reflect_clone().unwrap().take::<Bare>().unwrap();
    assert_eq!(clone, x);
}

#[test]
fn the_bare_hash_sees_the_type_first() {
    #[derive(Reflect, Hash)]
    #[reflect(Hash)]
    struct A(u8);
    #[derive(Reflect, Hash)]
    #[reflect(Hash)]
    struct B(u8);
    assert_ne!(A(1).reflect_hash(), B(1).reflect_hash());
}

fn fixed_hash(_: &WithFunctions) -> u64 {
    42
}

fn always_equal(_: &WithFunctions, other: &dyn PartialReflect) -> bool {
    other.try_downcast_ref::<WithFunctions>().is_some()
}

fn reversed(this: &WithFunctions, other: &dyn PartialReflect) -> Option<Ordering> {
    let other = other.try_downcast_ref::<WithFunctions>()?;
    Some(other.0.cmp(&this.0))
}

fn described(this: &WithFunctions, f: &mut fmt::Formatter<'_>) -> fmt::Result {
    write!(f, "with {}", this.0)
}

fn copied(this: &WithFunctions) -> WithFunctions {
    WithFunctions(this.0 + 100)
}

/// Every keyword with a function.
#[derive(Reflect)]
#[reflect(
    Hash(fixed_hash),
    PartialEq(always_equal),
    PartialOrd(reversed),
    Debug(described),
    Clone(copied)
)]
struct WithFunctions(u8);

#[test]
fn keywords_with_functions_call_them() {
    let x = WithFunctions(1);
    assert_eq!(x.reflect_hash(), Some(42));
    assert_eq!(x.reflect_partial_eq(&WithFunctions(9)), Some(true));
    assert_eq!(x.reflect_partial_eq(&Bare { a: 1, b: 1 }), Some(false));
    assert_eq!(x.reflect_partial_cmp(&WithFunctions(5)), Some(Ordering::Greater));
    assert_eq!(x.reflect_partial_cmp(&1u8), None);
    assert_eq!(format!("{:?}", x.as_partial_reflect()), "with 1");
    let clone = x.reflect_clone().unwrap().take::<WithFunctions>().unwrap();
    assert_eq!(clone.0, 101);
}

/// One keyword replaces its default only.
#[derive(Reflect, Clone)]
#[reflect(PartialOrd(reversed_pair))]
struct OnlyOrdering(u8, u8);

fn reversed_pair(this: &OnlyOrdering, other: &dyn PartialReflect) -> Option<Ordering> {
    let other = other.try_downcast_ref::<OnlyOrdering>()?;
    Some(other.0.cmp(&this.0))
}

#[test]
fn one_keyword_leaves_the_other_defaults() {
    let x = OnlyOrdering(1, 2);
    assert_eq!(x.reflect_partial_cmp(&OnlyOrdering(2, 2)), Some(Ordering::Greater));
    // Equality is still the tuple-struct default, which a dynamic copy meets.
    assert_eq!(x.reflect_partial_eq(&x.to_dynamic_tuple_struct().unwrap()), Some(true));
    assert_eq!(x.reflect_partial_eq(&OnlyOrdering(1, 3)), Some(false));
}


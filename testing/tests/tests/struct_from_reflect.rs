//! Concrete values built back from reflected ones.
#![deny(warnings)]

use zent_reflect::structs::{DynamicStruct, Struct};
use zent_reflect::tuple_struct::{DynamicTupleStruct, TupleStruct};
use zent_reflect::{FromReflect, PartialReflect, Reflect};
use zent_tests::ReflectDefault;

fn seven() -> u16 {
    7
}

#[derive(Reflect, Debug, PartialEq)]
struct Mandatory {
    a: u8,
    name: String,
    #[reflect(ignore)]
    cache: Vec<u8>,
    #[reflect(ignore, default = "seven")]
    counter: u16,
}

#[derive(Reflect, Debug, PartialEq)]
struct FieldDefaults {
    a: u8,
    #[reflect(default)]
    b: u32,
    #[reflect(default = "seven")]
    c: u16,
}

#[derive(Reflect, Debug, PartialEq)]
#[reflect(Default)]
struct ContainerDefault {
    a: u8,
    b: String,
    #[reflect(default = "seven")]
    c: u16,
    #[reflect(ignore)]
    d: u8,
}

impl Default for ContainerDefault {
    fn default() -> Self {
        ContainerDefault {
            a: 11,
            b: "default".into(),
            c: 12,
            d: 13,
        }
    }
}

#[derive(Reflect, Debug, PartialEq)]
struct Pair(u8, #[reflect(ignore)] u16, String);

#[derive(Reflect, Debug, PartialEq)]
struct Unit;

fn dynamic(fields: &[(&'static str, Box<dyn PartialReflect>)]) -> DynamicStruct {
    let mut value = DynamicStruct::default();
    for (name, field) in fields {
        value.insert_boxed(*name, field.to_dynamic().unwrap());
    }
    value
}

#[test]
fn from_the_value_and_its_dynamic_copy() {
    let value = Mandatory {
        a: 1,
        name: "n".into(),
        cache: vec![9],
        counter: 100,
    };
    let expected = Mandatory {
        a: 1,
        name: "n".into(),
        cache: Vec::new(),
        counter: 7,
    };
    assert_eq!(Mandatory::from_reflect(&value), Some(expected));
    let copy = value.to_dynamic_struct().unwrap();
    assert_eq!(Mandatory::from_reflect(&copy).unwrap().name, "n");
    assert_eq!(Mandatory::take_from_reflect(Box::new(copy)).unwrap().a, 1);
}

#[test]
fn a_missing_or_mistyped_field_without_default_gives_nothing() {
    let missing = dynamic(&[("a", Box::new(1u8))]);
    assert_eq!(Mandatory::from_reflect(&missing), None);
    let mistyped = dynamic(&[("a", Box::new(1u32)), ("name", Box::new(String::new()))]);
    assert_eq!(Mandatory::from_reflect(&mistyped), None);
    // A value of another kind.
    assert_eq!(Mandatory::from_reflect(&Pair(1, 2, "x".into())), None);
}

#[test]
fn field_defaults_fill_missing_fields() {
    let only_a = dynamic(&[("a", Box::new(5u8))]);
    assert_eq!(
        FieldDefaults::from_reflect(&only_a),
        Some(FieldDefaults { a: 5, b: 0, c: 7 })
    );
    let all = dynamic(&[("a", Box::new(5u8)), ("b", Box::new(6u32)), ("c", Box::new(8u16))]);
    assert_eq!(
        FieldDefaults::from_reflect(&all),
        Some(FieldDefaults { a: 5, b: 6, c: 8 })
    );
    // A present field that does not convert is no missing field.
    let wrong = dynamic(&[("a", Box::new(5u8)), ("b", Box::new("six".to_string()))]);
    assert_eq!(FieldDefaults::from_reflect(&wrong), None);
    assert_eq!(FieldDefaults::from_reflect(&dynamic(&[])), None);
}

#[test]
fn the_containers_default_fills_what_is_missing_or_wrong() {
    let empty = dynamic(&[]);
    // `c` has a default of its own, which replaces the container's.
    assert_eq!(
        ContainerDefault::from_reflect(&empty),
        Some(ContainerDefault {
            a: 11,
            b: "default".into(),
            c: 7,
            d: 13
        })
    );
    let partial = dynamic(&[("b", Box::new("given".to_string())), ("a", Box::new(1u32))]);
    // `a` does not convert and keeps the container's default.
    assert_eq!(
        ContainerDefault::from_reflect(&partial),
        Some(ContainerDefault {
            a: 11,
            b: "given".into(),
            c: 7,
            d: 13
        })
    );
    let full = ContainerDefault {
        a: 1,
        b: "b".into(),
        c: 2,
        d: 3,
    };
    assert_eq!(
        ContainerDefault::from_reflect(&full),
        Some(ContainerDefault {
            a: 1,
            b: "b".into(),
            c: 2,
            d: 13
        })
    );
    assert_eq!(ContainerDefault::from_reflect(&Unit), ContainerDefault::from_reflect(&empty));
}

#[test]
fn tuple_and_unit_structs() {
    let mut positions = DynamicTupleStruct::default();
    positions.insert(4u8);
    positions.insert("s".to_string());
    assert_eq!(Pair::from_reflect(&positions), Some(Pair(4, 0, "s".into())));
    assert_eq!(
        Pair::from_reflect(&Pair(1, 2, "x".into()).to_dynamic_tuple_struct().unwrap()),
        Some(Pair(1, 0, "x".into()))
    );
    let mut short = DynamicTupleStruct::default();
    short.insert(4u8);
    assert_eq!(Pair::from_reflect(&short), None);
    assert_eq!(Unit::from_reflect(&dynamic(&[("x", Box::new(1u8))])), Some(Unit));
    assert_eq!(Unit::from_reflect(&positions), None);
}

/// The Reflect derive leaves FromReflect to the other derive.
#[derive(Reflect, FromReflect, Debug, PartialEq)]
#[reflect(from_reflect = false)]
struct Separate {
    a: u8,
}

#[test]
fn derive_from_reflect_beside_from_reflect_false() {
    assert_eq!(Separate::from_reflect(&Separate { a: 3 }), Some(Separate { a: 3 }));
}

/// Without FromReflect the fields need only be partially reflected.
#[derive(Reflect)]
#[reflect(from_reflect = false)]
struct NoFromReflect {
    a: u8,
}

#[test]
fn no_from_reflect_at_all() {
    let value = NoFromReflect { a: 2 };
    assert_eq!(value.field("a").unwrap().try_downcast_ref::<u8>(), Some(&2));
}

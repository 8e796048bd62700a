//! Fields of derived structs found by name, by index and by position, read
//! and written through reflection, and described by the type information.
#![deny(warnings)]

use zent_reflect::structs::Struct;
use zent_reflect::tuple_struct::TupleStruct;
use zent_reflect::{FromReflect, PartialReflect, Reflect, ReflectKind, ReflectRef, TypeInfo, Typed};
use zent_tests::Tooltip;

#[derive(Reflect, Debug, Default, PartialEq)]
#[reflect(@Tooltip("a sample"))]
struct Sample {
    #[reflect(@Tooltip("first"))]
    first: u8,
    #[reflect(ignore)]
    hidden: u16,
    #[reflect(skip_serializing)]
    label: String,
    r#type: u32,
}

#[derive(Reflect, Debug, PartialEq)]
struct Triple(u8, #[reflect(ignore)] u16, String);

#[derive(Reflect, Debug, PartialEq)]
struct Unit;

#[derive(Reflect, Debug, PartialEq)]
struct AllIgnored {
    #[reflect(ignore)]
    a: u8,
    #[reflect(ignore)]
    b: u8,
}

fn sample() -> Sample {
    Sample {
        first: 1,
        hidden: 2,
        label: "three".into(),
        r#type: 4,
    }
}

fn as_u8(value: &dyn PartialReflect) -> u8 {
    *value.try_downcast_ref::<u8>().expect("a u8")
}

#[test]
fn named_fields_by_name_index_and_position() {
    let s = sample();
    assert_eq!(s.field_len(), 3);
    assert_eq!(as_u8(s.field("first").unwrap()), 1);
    // Ignored fields are not reflected; skipped ones are.
    assert!(s.field("hidden").is_none());
    assert_eq!(s.field("label").unwrap().try_downcast_ref::<String>().unwrap(), "three");
    // A raw name is found as written.
    assert_eq!(s.field("r#type").unwrap().try_downcast_ref::<u32>(), Some(&4));
    assert!(s.field("type").is_none());

    let names: Vec<&str> = (0..s.field_len()).map(|i| s.name_at(i).unwrap()).collect();
    assert_eq!(names, ["first", "label", "r#type"]);
    assert_eq!(s.index_of_name("label"), Some(1));
    assert_eq!(s.index_of_name("hidden"), None);
    assert_eq!(as_u8(s.field_at(0).unwrap()), 1);
    assert_eq!(s.field_at(2).unwrap().try_downcast_ref::<u32>(), Some(&4));
    assert!(s.field_at(3).is_none());
    assert!(s.name_at(3).is_none());

    let iterated: Vec<(&str, String)> = s
        .iter_fields()
        .map(|(name, value)| (name, format!("{value:?}")))
        .collect();
    assert_eq!(iterated.len(), 3);
    assert_eq!(iterated[2].0, "r#type");
}

#[test]
fn fields_written_through_reflection() {
    let mut s = sample();
    *s.field_mut("first").unwrap().try_downcast_mut::<u8>().unwrap() = 10;
    *s.field_at_mut(1).unwrap().try_downcast_mut::<String>().unwrap() = "changed".into();
    *s.field_mut("r#type").unwrap().try_downcast_mut::<u32>().unwrap() = 40;
    assert!(s.field_mut("hidden").is_none());
    assert!(s.field_at_mut(3).is_none());
    assert_eq!(
        s,
        Sample {
            first: 10,
            hidden: 2,
            label: "changed".into(),
            r#type: 40
        }
    );
}

#[test]
fn tuple_fields_by_position_among_the_active_ones() {
    let mut t = Triple(1, 2, "x".into());
    assert_eq!(t.field_len(), 2);
    assert_eq!(as_u8(t.field(0).unwrap()), 1);
    // Position 1 is the declared field 2: the ignored one is skipped.
    assert_eq!(t.field(1).unwrap().try_downcast_ref::<String>().unwrap(), "x");
    assert!(t.field(2).is_none());
    *t.field_mut(1).unwrap().try_downcast_mut::<String>().unwrap() = "y".into();
    assert_eq!(t, Triple(1, 2, "y".into()));
    assert_eq!(t.iter_fields().count(), 2);
}

#[test]
fn structs_without_active_fields() {
    assert_eq!(Unit.field_len(), 0);
    assert!(Unit.field("anything").is_none());
    assert!(Unit.field_at(0).is_none());
    assert_eq!(Unit.iter_fields().count(), 0);
    assert_eq!(Unit.reflect_kind(), ReflectKind::Struct);
    let mut all = AllIgnored { a: 1, b: 2 };
    assert_eq!(all.field_len(), 0);
    assert!(all.field("a").is_none());
    let info = AllIgnored::type_info().as_struct().unwrap();
    assert_eq!(info.field_len(), 0);
    // Nothing to apply or read; the ignored fields take their defaults.
    all.try_apply(&sample()).unwrap();
    assert_eq!(all, AllIgnored { a: 1, b: 2 });
    assert_eq!(AllIgnored::from_reflect(&Unit), Some(AllIgnored { a: 0, b: 0 }));
    assert!(all.reflect_clone().is_err());
}

/// Names itself: no TypePath implementation is derived.
#[derive(Reflect, Debug, PartialEq)]
#[reflect(type_path = false)]
struct SelfNamed(u8);

impl zent_reflect::TypePath for SelfNamed {
    fn type_path() -> &'static str {
        "custom::SelfNamed"
    }
    fn short_type_path() -> &'static str {
        "SelfNamed"
    }
}

#[test]
fn a_type_that_names_itself() {
    assert_eq!(SelfNamed::type_info().type_path(), "custom::SelfNamed");
    assert_eq!(SelfNamed::from_reflect(&SelfNamed(4)), Some(SelfNamed(4)));
}

#[test]
fn kinds_and_views() {
    let mut s = sample();
    assert_eq!(s.reflect_kind(), ReflectKind::Struct);
    assert!(matches!(s.reflect_ref(), ReflectRef::Struct(_)));
    assert_eq!(s.reflect_mut().kind(), ReflectKind::Struct);
    let boxed: Box<Sample> = Box::new(sample());
    assert_eq!(boxed.reflect_owned().kind(), ReflectKind::Struct);
    let t = Triple(1, 2, "x".into());
    assert_eq!(t.reflect_kind(), ReflectKind::TupleStruct);
    assert!(matches!(t.reflect_ref(), ReflectRef::TupleStruct(_)));

    // Every reflected value is a full Reflect value.
    let as_reflect: &dyn Reflect = s.try_as_reflect().unwrap();
    assert!(as_reflect.is::<Sample>());
    assert!(s.as_partial_reflect().try_downcast_ref::<Sample>().is_some());
    let mut replaced = sample();
    replaced.first = 99;
    s.set(Box::new(replaced)).unwrap();
    assert_eq!(s.first, 99);
    assert!(s.set(Box::new(7u8)).is_err());
}

#[test]
fn type_information_of_each_struct_kind() {
    let info = Sample::type_info();
    assert!(info.is::<Sample>());
    let fields = info.as_struct().expect("struct info");
    let names: Vec<&str> = fields.field_names().collect();
    assert_eq!(names, ["first", "label", "r#type"]);
    assert!(fields.field("label").unwrap().ty().is::<String>());
    assert_eq!(fields.index_of("r#type"), Some(2));
    assert_eq!(
        fields.custom_attributes().get::<Tooltip>(),
        Some(&Tooltip("a sample"))
    );
    assert_eq!(
        fields.field("first").unwrap().custom_attributes().get::<Tooltip>(),
        Some(&Tooltip("first"))
    );
    assert!(fields.field("label").unwrap().custom_attributes().is_empty());
    assert!(std::ptr::eq(
        sample().get_represented_type_info().unwrap(),
        info
    ));

    let tuple = Triple::type_info().as_tuple_struct().expect("tuple struct info");
    assert_eq!(tuple.field_len(), 2);
    assert!(tuple.field_at(1).unwrap().ty().is::<String>());
    assert!(matches!(Unit::type_info(), TypeInfo::Struct(info) if info.field_len() == 0));
}

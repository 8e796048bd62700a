use super::pair::Pair;
use super::point::Point;
use crate::structs::{DynamicStruct, Struct};
use crate::tuple_struct::{DynamicTupleStruct, TupleStruct};
use crate::{PartialReflect, ReflectKind, ReflectRef, Typed};

fn value_of<T: Clone + 'static>(field: Option<&dyn PartialReflect>) -> Option<T> {
    field?.try_downcast_ref::<T>().cloned()
}

#[test]
fn dynamic_struct_finds_its_fields_by_name_and_index() {
    let mut dynamic = DynamicStruct::default();
    dynamic.insert("a", 1u8);
    dynamic.insert("b", String::from("two"));
    dynamic.insert("a", 3u8);

    assert_eq!(dynamic.field_len(), 2);
    assert_eq!(dynamic.index_of_name("b"), Some(1));
    assert_eq!(dynamic.name_at(0), Some("a"));
    assert_eq!(value_of::<u8>(dynamic.field("a")), Some(3));
    assert_eq!(value_of::<String>(dynamic.field_at(1)), Some("two".into()));
    assert!(dynamic.field("c").is_none() && dynamic.field_at(2).is_none());
    let names: Vec<_> = dynamic.iter_fields().map(|(name, _)| name).collect();
    assert_eq!(names, ["a", "b"]);

    *dynamic
        .field_mut("a")
        .and_then(|f| f.try_downcast_mut::<u8>())
        .unwrap() = 9;
    let copy = dynamic.to_dynamic_struct().unwrap();
    assert_eq!(value_of::<u8>(copy.field("a")), Some(9));
    assert_eq!(dynamic.reflect_partial_eq(&copy), Some(true));
    assert_eq!(dynamic.reflect_kind(), ReflectKind::Struct);
}

#[test]
fn dynamic_struct_stands_for_its_represented_type() {
    let mut dynamic = DynamicStruct::default();
    assert!(dynamic.get_represented_type_info().is_none());
    dynamic.set_represented_type(Some(Point::type_info()));
    assert!(dynamic.as_partial_reflect().represents::<Point>());
    dynamic.insert("x", 5u8);
    dynamic.insert("label", String::from("five"));

    let mut point = Point::default();
    point.apply(&dynamic);
    assert_eq!((point.x, point.label.as_str()), (5, "five"));

    // Applying to a dynamic value changes the fields it has.
    let mut other = DynamicStruct::default();
    other.insert("x", 0u8);
    other.apply(&point);
    assert_eq!(value_of::<u8>(other.field("x")), Some(5));
    assert_eq!(other.field_len(), 1);
}

#[test]
#[should_panic(expected = "expected the type information of a struct")]
fn dynamic_struct_refuses_the_information_of_another_kind() {
    DynamicStruct::default().set_represented_type(Some(Pair::<u8>::type_info()));
}

#[test]
fn dynamic_tuple_struct_keeps_its_fields_in_order() {
    let mut dynamic = DynamicTupleStruct::default();
    dynamic.insert(1u8);
    dynamic.insert(String::from("b"));
    assert_eq!(dynamic.field_len(), 2);
    assert_eq!(value_of::<String>(dynamic.field(1)), Some("b".into()));
    assert!(dynamic.field(2).is_none());

    dynamic.set_represented_type(Some(Pair::<u8>::type_info()));
    let copy = dynamic.to_dynamic_tuple_struct().unwrap();
    assert!(copy.as_partial_reflect().represents::<Pair<u8>>());
    let ReflectRef::TupleStruct(view) = copy.reflect_ref() else {
        panic!("a tuple struct");
    };
    assert_eq!(view.iter_fields().count(), 2);

    let mut pair = Pair::<u8>(0, 1, 2);
    let mut shorter = DynamicTupleStruct::default();
    shorter.insert(7u8);
    pair.apply(&shorter);
    assert_eq!(pair, Pair(7, 1, 2));
}

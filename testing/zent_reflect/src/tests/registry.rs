use super::pair::Pair;
use super::point::Point;
use super::{ReflectDefault, ReflectScaled};
use crate::serde::SerializationData;
use crate::{
    GetTypeRegistration, ReflectFromPtr, ReflectFromReflect, TypeRegistration, TypeRegistry,
};
use std::any::{Any, TypeId};

#[test]
fn registration_holds_its_type_data_in_insertion_order() {
    let registration = Point::get_type_registration();
    assert_eq!(registration.type_id(), TypeId::of::<Point>());
    assert_eq!(
        registration.data_type_ids().collect::<Vec<_>>(),
        [
            TypeId::of::<ReflectFromPtr>(),
            TypeId::of::<ReflectFromReflect>(),
            TypeId::of::<SerializationData>(),
            TypeId::of::<ReflectDefault>(),
            TypeId::of::<ReflectScaled>(),
        ]
    );
    assert_eq!(registration.data::<ReflectScaled>(), Some(&ReflectScaled(2)));
    let made = registration.data::<ReflectDefault>().unwrap().default();
    assert_eq!(made.downcast_ref::<Point>(), Some(&Point::default()));

    let serialization = registration.data::<SerializationData>().unwrap();
    assert!(serialization.is_field_skipped(1) && !serialization.is_field_skipped(0));
    let label = serialization.generate_default(1).unwrap();
    assert_eq!(label.downcast_ref::<String>().map(String::as_str), Some(""));

    let from_reflect = registration.data::<ReflectFromReflect>().unwrap();
    let built = from_reflect.from_reflect(&Point { x: 4, ..Point::default() });
    assert_eq!(built.and_then(|p| p.take::<Point>().ok()).map(|p| p.x), Some(4));

    let from_ptr = registration.data::<ReflectFromPtr>().unwrap();
    let mut point = Point::default();
    let any: &mut dyn Any = &mut point;
    assert!(from_ptr.as_reflect(any).is_some());
    from_ptr.as_reflect_mut(any).unwrap().apply(&Point { x: 1, ..Point::default() });
    assert_eq!(point.x, 1);
    assert!(from_ptr.as_reflect(&1u8).is_none());

    // Data of a type already there replaces it in its place.
    let mut registration = TypeRegistration::of::<u8>();
    registration.insert(ReflectScaled(1));
    registration.insert(5u32);
    registration.insert(ReflectScaled(3));
    assert_eq!(registration.len(), 2);
    assert_eq!(registration.data::<ReflectScaled>(), Some(&ReflectScaled(3)));
    assert_eq!(registration.data_type_ids().next(), Some(TypeId::of::<ReflectScaled>()));
}

#[test]
fn registering_a_type_registers_its_field_types_once() {
    let mut registry = TypeRegistry::new();
    registry.register::<Point>();
    registry.register::<Pair<u16>>();
    registry.register::<Point>();
    let mut paths: Vec<_> = registry.iter().map(|r| r.type_path()).collect();
    paths.sort_unstable();
    let mut expected = vec![
        <Point as crate::TypePath>::type_path(),
        <Pair<u16> as crate::TypePath>::type_path(),
        "u8",
        "u16",
        "u32",
        "alloc::string::String",
    ];
    expected.sort_unstable();
    assert_eq!(paths, expected);
    assert!(registry.contains(TypeId::of::<u16>()));
    assert_eq!(
        registry
            .get_with_type_path("u32")
            .map(TypeRegistration::type_id),
        Some(TypeId::of::<u32>())
    );
    assert!(registry
        .get_type_data::<ReflectScaled>(TypeId::of::<Point>())
        .is_some());

    let mut registry = TypeRegistry::new();
    registry.register::<Vec<Point>>();
    assert!(registry.contains(TypeId::of::<Point>()) && registry.contains(TypeId::of::<u8>()));
}

#[test]
fn automatic_registration_brings_in_the_types_that_asked_for_it() {
    let mut registry = TypeRegistry::new();
    registry.register_derived_types();
    for id in [TypeId::of::<Point>(), TypeId::of::<u8>(), TypeId::of::<String>()] {
        assert!(registry.contains(id));
    }
    // Generic types cannot ask.
    assert!(!registry.contains(TypeId::of::<Pair<u8>>()));
}

//! What the registration of a derived struct holds, and which types register
//! themselves.
#![deny(warnings)]

use std::any::{Any, TypeId};
use zent_reflect::serde::SerializationData;
use zent_reflect::{
    GetTypeRegistration, Reflect, ReflectFromPtr, ReflectFromReflect, TypeRegistry, Typed,
};
use zent_tests::{ReflectDefault, ReflectRange, ReflectScaled};

#[derive(Reflect, Default, Debug, PartialEq)]
#[reflect(Default, Scaled(2), Range(1, 9))]
struct Registered {
    a: u8,
    #[reflect(skip_serializing)]
    b: String,
    #[reflect(skip_serializing, default = "forty")]
    c: u32,
    #[reflect(ignore)]
    d: u64,
}

fn forty() -> u32 {
    40
}

#[derive(Reflect)]
#[reflect(from_reflect = false)]
struct Partial {
    a: u8,
}

#[derive(Reflect)]
struct Holder {
    inner: Registered,
    pair: Pair,
    again: Registered,
    #[reflect(ignore, clone)]
    ignored: Unlisted,
}

#[derive(Reflect)]
#[reflect(no_auto_register)]
struct Pair(u16, i64);

#[derive(Reflect, Default, Clone)]
#[reflect(no_auto_register)]
struct Unlisted;

#[derive(Reflect)]
struct Generic<T>(T);

#[derive(Reflect)]
struct Listed;

#[test]
fn the_registration_holds_its_type_data_in_order() {
    let registration = Registered::get_type_registration();
    assert!(std::ptr::eq(registration.type_info(), Registered::type_info()));
    let order: Vec<TypeId> = registration.data_type_ids().collect();
    assert_eq!(
        order,
        [
            TypeId::of::<ReflectFromPtr>(),
            TypeId::of::<ReflectFromReflect>(),
            TypeId::of::<SerializationData>(),
            TypeId::of::<ReflectDefault>(),
            TypeId::of::<ReflectScaled>(),
            TypeId::of::<ReflectRange>(),
        ]
    );
    assert_eq!(registration.data::<ReflectScaled>(), Some(&ReflectScaled(2)));
    assert_eq!(registration.data::<ReflectRange>(), Some(&ReflectRange(1, 9)));
    let made = registration.data::<ReflectDefault>().unwrap().default();
    assert_eq!(made.take::<Registered>().unwrap(), Registered::default());
}

#[test]
fn the_type_data_works_on_values() {
    let registration = Registered::get_type_registration();
    let value = Registered {
        a: 5,
        ..Registered::default()
    };
    let from_ptr = registration.data::<ReflectFromPtr>().unwrap();
    let seen = from_ptr.as_reflect(&value as &dyn Any).unwrap();
    assert!(seen.is::<Registered>());
    assert!(from_ptr.as_reflect(&5u8 as &dyn Any).is_none());
    let from_reflect = registration.data::<ReflectFromReflect>().unwrap();
    let built = from_reflect.from_reflect(&value).unwrap();
    assert_eq!(built.take::<Registered>().unwrap().a, 5);
}

#[test]
fn fields_skipped_for_serialization_by_reflection_index() {
    let registration = Registered::get_type_registration();
    let data = registration.data::<SerializationData>().unwrap();
    assert_eq!(data.len(), 2);
    assert!(!data.is_field_skipped(0));
    assert!(data.is_field_skipped(1) && data.is_field_skipped(2));
    let made = data.generate_default(1).unwrap();
    assert_eq!(made.take::<String>().unwrap(), "");
    assert_eq!(data.generate_default(2).unwrap().take::<u32>().unwrap(), 40);
    assert!(Pair::get_type_registration().data::<SerializationData>().is_none());
}

#[test]
fn without_from_reflect_no_from_reflect_data() {
    let registration = Partial::get_type_registration();
    assert!(registration.contains::<ReflectFromPtr>());
    assert!(!registration.contains::<ReflectFromReflect>());
    assert_eq!(registration.len(), 1);
}

#[test]
fn registering_a_type_registers_its_field_types() {
    let mut registry = TypeRegistry::new();
    registry.register::<Holder>();
    for id in [
        TypeId::of::<Holder>(),
        TypeId::of::<Registered>(),
        TypeId::of::<Pair>(),
        TypeId::of::<u8>(),
        TypeId::of::<String>(),
        TypeId::of::<u32>(),
        TypeId::of::<u16>(),
        TypeId::of::<i64>(),
    ] {
        assert!(registry.contains(id), "{id:?}");
    }
    // Ignored fields pull in nothing.
    assert!(!registry.contains(TypeId::of::<u64>()));
    assert!(!registry.contains(TypeId::of::<Unlisted>()));
    assert_eq!(registry.len(), 8);
}

#[test]
fn automatic_registration_of_plain_types_only() {
    let mut registry = TypeRegistry::new();
    registry.register_derived_types();
    assert!(registry.contains(TypeId::of::<Listed>()));
    assert!(registry.contains(TypeId::of::<Registered>()));
    assert!(!registry.contains(TypeId::of::<Generic<u8>>()));
    assert!(!registry.contains(TypeId::of::<Unlisted>()));
    assert!(registry.get_with_type_path(<Listed as zent_reflect::TypePath>::type_path()).is_some());
    let _ = (Generic(1u8), Unlisted);
}

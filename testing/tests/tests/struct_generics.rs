//! Generic structs: type, const and lifetime parameters, defaults, where
//! clauses of their own and of the container, and the bounds on fields.
#![deny(warnings)]

use std::marker::PhantomData;
use zent_reflect::structs::Struct;
use zent_reflect::tuple_struct::TupleStruct;
use zent_reflect::{FromReflect, GenericInfo, Reflect, TypePath, Typed};

#[derive(Reflect, Debug, Clone, PartialEq)]
struct Wrapper<T> {
    value: T,
    list: Vec<T>,
}

#[derive(Reflect, Debug, PartialEq)]
struct Sized<const N: usize = 3> {
    n: u8,
}

#[derive(Reflect, Debug, PartialEq)]
struct Borrowed<'a> {
    value: u8,
    #[reflect(ignore)]
    marker: PhantomData<&'a ()>,
}

#[derive(Reflect, Debug, PartialEq)]
struct WithDefault<T = u8, U = String>(T, U);

#[derive(Reflect, Debug, PartialEq)]
struct OwnWhere<T>
where
    T: Copy,
{
    t: T,
}

/// Only needs `T: TypePath`: no field mentions it but an ignored one.
#[derive(Reflect, Debug, PartialEq)]
struct Marker<T> {
    a: u8,
    #[reflect(ignore)]
    marker: PhantomData<T>,
}

/// Named, but not reflected.
#[derive(TypePath, Debug, PartialEq)]
struct NotReflected;

/// A recursive type needs its field bounds turned off and its own bound.
#[derive(Reflect, Debug, Clone, PartialEq)]
#[reflect(no_field_bounds, where T: FromReflect + TypePath + zent_reflect::MaybeTyped + Clone + zent_reflect::GetTypeRegistration)]
struct Tree<T> {
    value: T,
    children: Vec<Tree<T>>,
}

/// Without FromReflect the fields need only be partially reflected.
#[derive(Reflect)]
#[reflect(from_reflect = false)]
struct Holds<T>(T);

#[derive(Reflect)]
#[reflect(from_reflect = false)]
struct OnlyPartial(u8);

#[test]
fn type_parameters() {
    let value = Wrapper {
        value: 1u8,
        list: vec![2, 3],
    };
    assert_eq!(value.field_len(), 2);
    assert_eq!(value.field("value").unwrap().try_downcast_ref::<u8>(), Some(&1));
    let copy = value.to_dynamic_struct().unwrap();
    assert_eq!(Wrapper::<u8>::from_reflect(&copy), Some(value.clone()));
    let info = Wrapper::<u8>::type_info();
    assert!(info.is::<Wrapper<u8>>());
    let generics = info.generics();
    assert_eq!(generics.len(), 1);
    assert!(generics.get_named("T").unwrap().ty().is::<u8>());
    // One type information per instantiation.
    assert!(Wrapper::<u16>::type_info().is::<Wrapper<u16>>());
    assert!(Wrapper::<u8>::type_path().ends_with("Wrapper<u8>"));
}

#[test]
fn const_parameters_and_defaults() {
    let info = Sized::<4>::type_info();
    let n = info.generics().get_named("N").unwrap();
    assert!(n.is_const());
    assert!(n.ty().is::<usize>());
    let GenericInfo::Const(n) = n else { unreachable!() };
    assert_eq!(n.default().unwrap().try_downcast_ref::<usize>(), Some(&3));
    assert_eq!(Sized::<4>::from_reflect(&Sized::<4> { n: 1 }), Some(Sized { n: 1 }));

    let info = WithDefault::<u8, String>::type_info();
    let GenericInfo::Type(t) = info.generics().get_named("T").unwrap() else { unreachable!() };
    assert!(t.default().unwrap().is::<u8>());
    let value: WithDefault = WithDefault(1, "u".into());
    assert_eq!(value.field_len(), 2);
}

#[test]
fn lifetime_parameters() {
    let value = Borrowed {
        value: 4,
        marker: PhantomData,
    };
    assert_eq!(value.field("value").unwrap().try_downcast_ref::<u8>(), Some(&4));
    // Lifetimes describe no generics.
    assert!(Borrowed::type_info().generics().is_empty());
    assert_eq!(Borrowed::from_reflect(&value), Some(value));
}

#[test]
fn where_clauses_and_field_bounds() {
    let own = OwnWhere { t: 5u32 };
    assert_eq!(OwnWhere::<u32>::from_reflect(&own), Some(own));
    // An ignored field puts no bound on its type.
    let marker = Marker::<NotReflected> {
        a: 1,
        marker: PhantomData,
    };
    assert_eq!(marker.field_len(), 1);
    assert!(Marker::<NotReflected>::from_reflect(&marker).is_some());
    let tree = Tree {
        value: 1u8,
        children: vec![Tree {
            value: 2u8,
            children: Vec::new(),
        }],
    };
    assert_eq!(Tree::<u8>::from_reflect(&tree.to_dynamic_struct().unwrap()), Some(tree));
    let holds = Holds(OnlyPartial(3));
    assert_eq!(
        holds.field(0).unwrap().try_downcast_ref::<OnlyPartial>().map(|p| p.0),
        Some(3)
    );
    let _ = NotReflected;
}

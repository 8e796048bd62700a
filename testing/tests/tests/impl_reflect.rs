//! `impl_reflect!` reflects a struct defined elsewhere, under the type path
//! it is given.
#![deny(warnings)]

use zent_reflect::structs::Struct;
use zent_reflect::tuple_struct::TupleStruct;
use zent_reflect::{FromReflect, PartialReflect, TypePath, Typed};

mod geometry {
    #[derive(Debug, Clone, PartialEq)]
    pub struct Point {
        pub x: f32,
        pub y: f32,
    }

    #[derive(Debug, PartialEq)]
    pub struct Meters(pub f64);
}

use geometry::{Meters, Point};

zent_reflect::impl_reflect! {
    #[reflect(PartialEq)]
    #[type_path = "shapes::flat"]
    struct Point {
        x: f32,
        y: f32,
    }
}

zent_reflect::impl_reflect! {
    #[type_path = "units"]
    #[type_name = "Distance"]
    struct Meters(f64);
}

#[test]
fn reflected_under_the_given_path() {
    assert_eq!(Point::type_path(), "shapes::flat::Point");
    assert_eq!(Point::short_type_path(), "Point");
    assert_eq!(Point::crate_name(), Some("shapes"));
    assert_eq!(Meters::type_path(), "units::Distance");
    assert!(Point::type_info().as_struct().is_some());
}

#[test]
fn the_reflection_works_like_a_derive() {
    let mut p = Point { x: 1.0, y: 2.0 };
    *p.field_mut("y").unwrap().try_downcast_mut::<f32>().unwrap() = 5.0;
    assert_eq!(p, Point { x: 1.0, y: 5.0 });
    assert_eq!(p.reflect_partial_eq(&p.clone()), Some(true));
    assert_eq!(Point::from_reflect(&p.to_dynamic_struct().unwrap()), Some(p));
    let m = Meters(3.5);
    assert_eq!(m.field_len(), 1);
    assert_eq!(Meters::from_reflect(&m), Some(Meters(3.5)));
}

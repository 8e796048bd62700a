use super::pair::Pair;
use super::point::Point;
use super::Tooltip;
use crate::structs::{struct_partial_cmp, struct_partial_eq, DynamicStruct};
use crate::tuple_struct::{tuple_struct_partial_cmp, tuple_struct_partial_eq, DynamicTupleStruct};
use crate::{
    ApplyError, FieldId, FromReflect, GenericInfo, PartialReflect, Reflect, ReflectCloneError,
    ReflectKind, TypePath, Typed,
};
use std::cmp::Ordering;

fn point(x: u8, label: &str) -> Point {
    Point {
        x,
        hidden: 7,
        label: label.into(),
    }
}

#[test]
fn apply_changes_the_fields_it_finds_and_reports_what_does_not_fit() {
    let mut target = point(1, "a");
    target.apply(&point(2, "b"));
    // The ignored field is not reflected, so it keeps its own value.
    assert_eq!(target, Point { x: 2, hidden: 7, label: "b".into() });

    let mut partial = DynamicStruct::default();
    partial.insert("label", String::from("c"));
    partial.insert("unknown", 5u8);
    target.apply(&partial);
    assert_eq!((target.x, target.label.as_str()), (2, "c"));

    let mut wrong_type = DynamicStruct::default();
    wrong_type.insert("x", String::from("not a number"));
    let cases: [(&dyn PartialReflect, ApplyError); 2] = [
        (
            &3u8,
            ApplyError::MismatchedKinds {
                from_kind: ReflectKind::Opaque,
                to_kind: ReflectKind::Struct,
            },
        ),
        (
            &wrong_type,
            ApplyError::MismatchedTypes {
                from_type: "alloc::string::String".into(),
                to_type: "u8".into(),
            },
        ),
    ];
    for (value, error) in cases {
        assert_eq!(target.try_apply(value), Err(error));
    }

    let mut pair = Pair::<u8>(1, 2, 3);
    let mut longer = DynamicTupleStruct::default();
    for field in [9u8, 0, 0] {
        longer.insert(field);
    }
    assert_eq!(
        pair.try_apply(&longer),
        Err(ApplyError::MismatchedTypes {
            from_type: "u8".into(),
            to_type: "u32".into(),
        })
    );
    // The first field was applied before the second failed.
    assert_eq!(pair, Pair(9, 2, 3));
}

#[test]
fn set_take_and_downcast_keep_or_hand_back_the_value() {
    let mut target = point(1, "a");
    let value: &mut dyn Reflect = &mut target;
    assert!(value.set(Box::new(point(4, "d"))).is_ok());
    let back = value.set(Box::new(5u8)).unwrap_err();
    assert_eq!(back.take::<u8>().ok(), Some(5));
    assert_eq!(target.x, 4);

    let value: &dyn PartialReflect = &target;
    assert_eq!(value.try_downcast_ref::<Point>(), Some(&target));
    assert!(value.try_downcast_ref::<u8>().is_none());
    assert!(value.represents::<Point>());

    let boxed: Box<dyn PartialReflect> = Box::new(point(6, "f"));
    let boxed = boxed.try_take::<String>().unwrap_err();
    assert_eq!(boxed.try_take::<Point>().ok().map(|p| p.x), Some(6));

    let dynamic: Box<dyn PartialReflect> = Box::new(DynamicStruct::default());
    assert!(dynamic.try_as_reflect().is_none());
    assert!(dynamic.try_take::<DynamicStruct>().is_err());
}

#[test]
fn clone_copies_field_by_field_or_names_the_field_it_cannot_copy() {
    let original = point(3, "c");
    let copy = original.reflect_clone().unwrap();
    assert_eq!(copy.take::<Point>().ok(), Some(original.clone()));

    assert_eq!(
        Pair::<u8>(1, 2, 3).reflect_clone().map(|_| ()),
        Err(ReflectCloneError::FieldNotCloneable {
            field: FieldId::Unnamed(1),
            variant: None,
            container_type_path: Pair::<u8>::type_path().into(),
        })
    );
    assert_eq!(
        original.reflect_clone_and_take::<u8>(),
        Err(ReflectCloneError::FailedDowncast {
            expected: "u8".into(),
            received: Point::type_path().into(),
        })
    );
    assert_eq!(
        DynamicStruct::default().reflect_clone().map(|_| ()),
        Err(ReflectCloneError::NotImplemented {
            type_path: "zent_reflect::structs::DynamicStruct".into(),
        })
    );
}

#[test]
fn default_comparisons_go_field_by_field() {
    let a = point(1, "a");
    let mut other_names = DynamicStruct::default();
    other_names.insert("x", 1u8);
    other_names.insert("name", String::from("a"));
    let mut fewer = DynamicStruct::default();
    fewer.insert("x", 1u8);

    let eq: [(&dyn PartialReflect, Option<bool>); 6] = [
        (&point(1, "a"), Some(true)),
        (&point(2, "a"), Some(false)),
        (&other_names, Some(false)),
        (&fewer, Some(false)),
        (&1u8, Some(false)),
        (&Pair::<u8>(1, 0, 0), Some(false)),
    ];
    for (index, (b, expected)) in eq.into_iter().enumerate() {
        assert_eq!(struct_partial_eq(&a, b), expected, "case {index}");
        assert_eq!(a.reflect_partial_eq(b), expected, "case {index}");
    }

    let cmp: [(&dyn PartialReflect, Option<Ordering>); 5] = [
        (&point(1, "a"), Some(Ordering::Equal)),
        (&point(2, "a"), Some(Ordering::Less)),
        (&point(1, "0"), Some(Ordering::Greater)),
        (&other_names, None),
        (&1u8, None),
    ];
    for (index, (b, expected)) in cmp.into_iter().enumerate() {
        assert_eq!(struct_partial_cmp(&a, b), expected, "case {index}");
    }

    // A field that cannot tell makes the whole answer unknown.
    let nan = Pair::<f32>(f32::NAN, 0, 1);
    let tuple: [(&dyn PartialReflect, Option<bool>, Option<Ordering>); 4] = [
        (&Pair::<f32>(1.0, 9, 1), Some(true), Some(Ordering::Equal)),
        (&Pair::<f32>(1.0, 0, 2), Some(false), Some(Ordering::Less)),
        (&nan, Some(false), None),
        (&a, Some(false), None),
    ];
    let b = Pair::<f32>(1.0, 0, 1);
    for (index, (other, eq, cmp)) in tuple.into_iter().enumerate() {
        assert_eq!(tuple_struct_partial_eq(&b, other), eq, "case {index}");
        assert_eq!(tuple_struct_partial_cmp(&b, other), cmp, "case {index}");
    }
}

#[test]
fn opaque_values_hash_by_type_and_value() {
    let hashes = [
        1u8.reflect_hash(),
        1u8.reflect_hash(),
        1u16.reflect_hash(),
        2u8.reflect_hash(),
        String::from("1").reflect_hash(),
    ];
    assert!(hashes.iter().all(Option::is_some));
    assert_eq!(hashes[0], hashes[1]);
    for other in &hashes[2..] {
        assert_ne!(hashes[0], *other);
    }
    assert_eq!(1.5f32.reflect_hash(), None);
    assert_eq!(vec![1u8, 2].reflect_hash(), vec![1u8, 2].reflect_hash());
    assert_ne!(vec![1u8, 2].reflect_hash(), vec![2u8, 1].reflect_hash());
    assert_eq!(vec![1.5f32].reflect_hash(), None);
}

#[test]
fn type_information_describes_fields_attributes_and_generics() {
    let info = Point::type_info().as_struct().unwrap();
    assert_eq!(info.field_names().collect::<Vec<_>>(), ["x", "label"]);
    assert_eq!(info.index_of("label"), Some(1));
    assert!(info.field("hidden").is_none());
    assert_eq!(
        info.custom_attributes().get::<Tooltip>(),
        Some(&Tooltip("a point"))
    );
    let x = info.field("x").unwrap();
    assert_eq!(x.custom_attributes().get(), Some(&(0.0..=1.0)));
    assert_eq!(x.type_info().map(|info| info.kind()), Some(ReflectKind::Opaque));
    assert!(std::ptr::eq(Point::type_info(), Point::type_info()));

    let info = Pair::<String>::type_info();
    assert_eq!(info.kind(), ReflectKind::TupleStruct);
    let generics: Vec<_> = info
        .generics()
        .iter()
        .map(|g| match g {
            GenericInfo::Type(t) => (t.name(), t.ty().path(), t.default().map(|d| d.path())),
            GenericInfo::Const(c) => (c.name(), c.ty().path(), None),
        })
        .collect();
    assert_eq!(
        generics,
        [
            ("T", "alloc::string::String", Some("u8")),
            ("N", "usize", None)
        ]
    );
    let GenericInfo::Const(n) = info.generics().get_named("N").unwrap() else {
        panic!("N is a const parameter");
    };
    assert_eq!(n.default().and_then(|d| d.try_downcast_ref::<usize>()), Some(&3));
    // One information per instantiation behind the one cell.
    assert_eq!(Pair::<u16>::type_info().as_tuple_struct().unwrap().field_at(0).unwrap().type_path(), "u16");
    assert_eq!(Vec::<u8>::type_info().generics().len(), 1);
}

#[test]
fn values_build_from_their_dynamic_copies() {
    let original = point(8, "h");
    let dynamic = original.to_dynamic().unwrap();
    assert!(dynamic.is_dynamic());
    assert!(dynamic.represents::<Point>());
    // The ignored field comes from the type's default.
    assert_eq!(Point::from_reflect(&*dynamic), Some(Point { hidden: 0, ..original.clone() }));

    let pair = Pair::<String>("s".into(), 1, 2);
    let dynamic = pair.to_dynamic().unwrap();
    assert_eq!(
        Pair::<String>::from_reflect(&*dynamic),
        Some(Pair("s".into(), 0, 2))
    );
    assert_eq!(Pair::<String>::from_reflect(&original), None);
    assert_eq!(Vec::<u8>::from_reflect(&vec![1u8, 2]), Some(vec![1, 2]));
    assert_eq!(String::take_from_reflect(Box::new(3u8)).ok(), None);
}

#[test]
fn debug_without_a_chosen_format_follows_the_shape() {
    let text = format!("{:?}", &point(1, "a") as &dyn PartialReflect);
    assert_eq!(
        text,
        format!("{} {{ x: 1, label: \"a\" }}", Point::type_path())
    );
    let text = format!("{:?}", Pair::<u8>(1, 2, 3).to_dynamic().unwrap());
    assert_eq!(text, "zent_reflect::tuple_struct::DynamicTupleStruct(1, 3)");
    assert_eq!(format!("{:?}", &vec![1u8] as &dyn PartialReflect), "[1]");
}

use super::shape::Shape;
use super::Tooltip;
use crate::enums::{
    enum_hash, enum_partial_cmp, enum_partial_eq, DynamicEnum, DynamicVariant, Enum, VariantType,
};
use crate::structs::DynamicStruct;
use crate::tuple_struct::DynamicTupleStruct;
use crate::{
    ApplyError, FieldId, FromReflect, GetTypeRegistration, PartialReflect, ReflectCloneError,
    ReflectKind, TypePath, TypeRegistry, Typed,
};
use std::any::TypeId;
use std::cmp::Ordering;

fn rect(w: u8, h: u8) -> Shape {
    Shape::Rect { w, h, id: 5 }
}

fn tuple(fields: &[&dyn Fn(&mut DynamicTupleStruct)]) -> DynamicTupleStruct {
    let mut dynamic = DynamicTupleStruct::default();
    for field in fields {
        field(&mut dynamic);
    }
    dynamic
}

#[test]
fn fields_are_reached_through_the_current_variant() {
    let shapes = [Shape::Dot, Shape::Line(1.5, 2, 3), rect(4, 6)];
    let seen: Vec<_> = shapes
        .iter()
        .map(|s| {
            (
                s.variant_name(),
                s.variant_index(),
                s.variant_type(),
                s.field_len(),
                s.iter_fields().map(|f| f.name()).collect::<Vec<_>>(),
            )
        })
        .collect();
    assert_eq!(
        seen,
        [
            ("Dot", 0, VariantType::Unit, 0, vec![]),
            ("Line", 1, VariantType::Tuple, 2, vec![None, None]),
            ("Rect", 2, VariantType::Struct, 2, vec![Some("w"), Some("h")]),
        ]
    );
    let line = &shapes[1];
    assert_eq!(line.field_at(1).and_then(|f| f.try_downcast_ref::<u32>()), Some(&3));
    assert!(line.field("0").is_none() && line.name_at(0).is_none());
    let rect = &shapes[2];
    assert_eq!(rect.field("h").and_then(|f| f.try_downcast_ref::<u8>()), Some(&6));
    assert_eq!((rect.index_of("h"), rect.name_at(0)), (Some(1), Some("w")));
    assert!(rect.field("id").is_none());
    assert_eq!(rect.variant_path(), format!("{}::Rect", Shape::type_path()));
}

#[test]
fn apply_changes_fields_within_a_variant_and_builds_another_whole() {
    let mut shape = rect(1, 2);
    shape.apply(&rect(3, 4));
    assert_eq!(shape, Shape::Rect { w: 3, h: 4, id: 5 });

    let line = DynamicEnum::new("Line", tuple(&[&|d| d.insert(1.5f32), &|d| d.insert(9u32)]));
    shape.apply(&line);
    assert_eq!(shape, Shape::Line(1.5, 0, 9));

    // A missing field with a default takes it; ignored fields take theirs.
    let mut only_w = DynamicStruct::default();
    only_w.insert("w", 7u8);
    shape.apply(&DynamicEnum::new("Rect", only_w));
    assert_eq!(shape, Shape::Rect { w: 7, h: 0, id: 0 });

    let short = DynamicEnum::new("Line", tuple(&[&|d| d.insert(1.5f32)]));
    let wrong = DynamicEnum::new("Line", tuple(&[&|d| d.insert(1u8), &|d| d.insert(9u32)]));
    let cases: [(&dyn PartialReflect, ApplyError); 4] = [
        (
            &short,
            ApplyError::MissingEnumField {
                variant_name: "Line".into(),
                field_name: ".2".into(),
            },
        ),
        (
            &wrong,
            ApplyError::MismatchedTypes {
                from_type: "u8".into(),
                to_type: "f32".into(),
            },
        ),
        (
            &DynamicEnum::new("Circle", ()),
            ApplyError::UnknownVariant {
                enum_name: Shape::type_path().into(),
                variant_name: "Circle".into(),
            },
        ),
        (
            &DynamicStruct::default(),
            ApplyError::MismatchedKinds {
                from_kind: ReflectKind::Struct,
                to_kind: ReflectKind::Enum,
            },
        ),
    ];
    for (value, error) in cases {
        assert_eq!(shape.try_apply(value), Err(error));
        // A failed switch leaves the value as it was.
        assert_eq!(shape, Shape::Rect { w: 7, h: 0, id: 0 });
    }
}

#[test]
fn clone_and_conversion_go_variant_by_variant() {
    let copy = Shape::Line(1.0, 2, 3).reflect_clone().unwrap();
    assert_eq!(copy.take::<Shape>().ok(), Some(Shape::Line(1.0, 2, 3)));
    assert_eq!(
        rect(1, 2).reflect_clone().map(|_| ()),
        Err(ReflectCloneError::FieldNotCloneable {
            field: FieldId::Named("id".into()),
            variant: Some("Rect".into()),
            container_type_path: Shape::type_path().into(),
        })
    );

    for shape in [Shape::Dot, Shape::Line(1.0, 2, 3), rect(4, 5)] {
        let dynamic = shape.to_dynamic().unwrap();
        assert!(dynamic.represents::<Shape>());
        let back = Shape::from_reflect(&*dynamic).unwrap();
        assert_eq!(back.variant_name(), shape.variant_name());
        assert_eq!(back.reflect_partial_eq(&shape), Some(true));
    }
    assert_eq!(Shape::from_reflect(&DynamicEnum::new("Circle", ())), None);
    assert_eq!(Shape::from_reflect(&DynamicEnum::new("Line", ())), None);
    assert_eq!(Shape::from_reflect(&3u8), None);
}

#[test]
fn dynamic_enum_keeps_its_variant_and_index() {
    let mut dynamic = DynamicEnum::try_from_ref(&rect(1, 2)).unwrap();
    assert_eq!((dynamic.variant_name(), dynamic.variant_index()), ("Rect", 2));
    assert!(dynamic.as_partial_reflect().represents::<Shape>());
    assert_eq!(dynamic.field("w").and_then(|f| f.try_downcast_ref::<u8>()), Some(&1));

    // The index of a new variant comes from the represented type.
    dynamic.set_variant("Dot", ());
    assert_eq!((dynamic.variant_index(), dynamic.field_len()), (0, 0));
    let mut unknown = DynamicEnum::new("Line", DynamicVariant::Unit);
    assert_eq!(unknown.variant_index(), 0);
    unknown.set_represented_type(Some(Shape::type_info()));
    assert_eq!(unknown.variant_index(), 1);

    // Applying another variant to a dynamic value copies it.
    dynamic.apply(&Shape::Line(2.0, 0, 4));
    assert_eq!(dynamic.variant_type(), VariantType::Tuple);
    assert_eq!(dynamic.field_at(1).and_then(|f| f.try_downcast_ref::<u32>()), Some(&4));
    dynamic.apply(&Shape::Line(3.0, 0, 5));
    assert_eq!(Shape::from_reflect(&dynamic), Some(Shape::Line(3.0, 0, 5)));
}

#[test]
#[should_panic(expected = "expected the type information of an enum")]
fn dynamic_enum_refuses_the_information_of_another_kind() {
    DynamicEnum::default().set_represented_type(Some(u8::type_info()));
}

#[test]
fn default_comparisons_look_at_the_variant_then_its_fields() {
    let a = rect(1, 2);
    let same_as_dynamic = DynamicEnum::try_from_ref(&rect(1, 2)).unwrap();
    let mut anonymous = DynamicStruct::default();
    anonymous.insert("w", 1u8);
    anonymous.insert("h", 2u8);
    let anonymous = DynamicEnum::new("Rect", anonymous);
    let cases: [(&dyn PartialReflect, Option<bool>, Option<Ordering>); 6] = [
        (&rect(1, 2), Some(true), Some(Ordering::Equal)),
        (&same_as_dynamic, Some(true), Some(Ordering::Equal)),
        (&anonymous, Some(true), Some(Ordering::Equal)),
        (&rect(1, 3), Some(false), Some(Ordering::Less)),
        (&Shape::Dot, Some(false), Some(Ordering::Greater)),
        (&1u8, Some(false), None),
    ];
    for (index, (b, eq, cmp)) in cases.into_iter().enumerate() {
        assert_eq!(enum_partial_eq(&a, b), eq, "case {index}");
        assert_eq!(enum_partial_cmp(&a, b), cmp, "case {index}");
    }
    // Variants of unrelated or unknown types have no order.
    assert_eq!(enum_partial_cmp(&DynamicEnum::new("Dot", ()), &a), None);
    assert_eq!(enum_partial_cmp(&Some(1u8), &a), None);
    assert_eq!(Shape::Line(f32::NAN, 0, 1).reflect_partial_cmp(&Shape::Line(1.0, 0, 1)), None);

    assert_eq!(enum_hash(&a), enum_hash(&same_as_dynamic));
    assert_eq!(a.reflect_hash(), anonymous.reflect_hash());
    assert_ne!(enum_hash(&a), enum_hash(&rect(2, 1)));
    assert_ne!(enum_hash(&Shape::Dot), enum_hash(&DynamicEnum::new("Other", ())));
    assert_eq!(Shape::Line(1.0, 0, 1).reflect_hash(), None);
}

#[test]
fn options_are_reflected_as_enums() {
    let info = Option::<u8>::type_info().as_enum().unwrap();
    assert_eq!(info.variant_names().collect::<Vec<_>>(), ["None", "Some"]);
    assert_eq!(info.generics().len(), 1);

    let mut value = Some(1u8);
    value.apply(&Some(2u8));
    assert_eq!(value, Some(2));
    value.apply(&DynamicEnum::new("None", ()));
    assert_eq!(value, None);
    let some = DynamicEnum::new("Some", tuple(&[&|d| d.insert(4u8)]));
    value.apply(&some);
    assert_eq!(value, Some(4));
    assert_eq!(
        value.try_apply(&DynamicEnum::new("Some", tuple(&[&|d| d.insert(4u16)]))),
        Err(ApplyError::MismatchedTypes {
            from_type: "u16".into(),
            to_type: "u8".into(),
        })
    );
    assert_eq!(Option::<u8>::from_reflect(&some), Some(Some(4)));
    assert_eq!(Option::<u8>::from_reflect(&Some(4u16)), None);
    let copy = Some(String::from("a")).reflect_clone().unwrap();
    assert_eq!(copy.take::<Option<String>>().ok(), Some(Some("a".into())));
    assert_eq!(Some(1u8).reflect_partial_eq(&Some(1u8)), Some(true));
    assert_eq!(None::<u8>.reflect_partial_cmp(&Some(1u8)), Some(Ordering::Less));

    let mut registry = TypeRegistry::new();
    registry.register::<Option<Shape>>();
    for id in [TypeId::of::<Option<Shape>>(), TypeId::of::<Shape>(), TypeId::of::<f32>()] {
        assert!(registry.contains(id));
    }
}

#[test]
fn enum_information_lists_variants_with_their_fields_and_attributes() {
    let info = Shape::type_info().as_enum().unwrap();
    assert_eq!(info.variant_names().collect::<Vec<_>>(), ["Dot", "Line", "Rect"]);
    assert_eq!(info.index_of("Rect"), Some(2));
    let line = info.variant("Line").unwrap();
    assert_eq!(line.variant_type(), VariantType::Tuple);
    assert_eq!(line.custom_attributes().get(), Some(&Tooltip("a line")));
    let crate::enums::VariantInfo::Struct(rect) = info.variant_at(2).unwrap() else {
        panic!("Rect has named fields");
    };
    assert_eq!(rect.iter().map(|f| f.name()).collect::<Vec<_>>(), ["w", "h"]);
    assert!(Shape::get_type_registration().contains::<crate::ReflectFromReflect>());
    assert_eq!(
        format!("{:?}", &Shape::Line(1.0, 2, 3) as &dyn PartialReflect),
        format!("{}::Line(1.0, 3)", Shape::type_path())
    );
}

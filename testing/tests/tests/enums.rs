//! Enums reflected by `derive(Reflect)` and `derive(FromReflect)`, used
//! through the framework: fields of the current variant, variant switches,
//! dynamic copies, conversion back, clones and the default comparisons.
#![deny(warnings)]

use std::cmp::Ordering;
use std::hash::{Hash, Hasher};

use zent_reflect::enums::{DynamicEnum, Enum, VariantType};
use zent_reflect::structs::DynamicStruct;
use zent_reflect::tuple_struct::DynamicTupleStruct;
use zent_reflect::{
    ApplyError, FieldId, FromReflect, GetTypeRegistration, PartialReflect, Reflect,
    ReflectCloneError, ReflectFromReflect, ReflectKind, TypePath, TypeRegistry, Typed,
};

fn seven() -> u32 {
    7
}

#[derive(Reflect, Debug, PartialEq)]
#[allow(non_camel_case_types)]
enum Shape {
    Dot,
    Line(f32, #[reflect(ignore)] u8, #[reflect(default = "seven")] u32),
    Rect {
        w: u8,
        #[reflect(skip_serializing, default)]
        h: u8,
        #[reflect(ignore, clone)]
        id: u16,
    },
    r#type {
        r#in: u8,
    },
}

fn rect(w: u8, h: u8, id: u16) -> Shape {
    Shape::Rect { w, h, id }
}

fn tuple(fill: impl FnOnce(&mut DynamicTupleStruct)) -> DynamicTupleStruct {
    let mut dynamic = DynamicTupleStruct::default();
    fill(&mut dynamic);
    dynamic
}

fn named(fill: impl FnOnce(&mut DynamicStruct)) -> DynamicStruct {
    let mut dynamic = DynamicStruct::default();
    fill(&mut dynamic);
    dynamic
}

fn value_of<T: Reflect + Copy>(field: Option<&dyn PartialReflect>) -> Option<T> {
    field.and_then(|f| f.try_downcast_ref::<T>()).copied()
}

#[test]
fn variants_report_their_name_index_and_shape() {
    let shapes = [Shape::Dot, Shape::Line(1.0, 2, 3), rect(1, 2, 3), Shape::r#type { r#in: 4 }];
    let seen: Vec<_> = shapes
        .iter()
        .map(|s| (s.variant_name(), s.variant_index(), s.variant_type(), s.field_len()))
        .collect();
    assert_eq!(
        seen,
        [
            ("Dot", 0, VariantType::Unit, 0),
            ("Line", 1, VariantType::Tuple, 2),
            ("Rect", 2, VariantType::Struct, 2),
            ("r#type", 3, VariantType::Struct, 1),
        ]
    );
    assert_eq!(shapes[3].name_at(0), Some("r#in"));
    assert_eq!(value_of::<u8>(shapes[3].field("r#in")), Some(4));
    let info = Shape::type_info().as_enum().unwrap();
    assert_eq!(info.variant_names().collect::<Vec<_>>(), ["Dot", "Line", "Rect", "r#type"]);
}

#[test]
fn fields_of_the_current_variant_by_name_and_position() {
    let mut shape = rect(1, 2, 3);
    // The serialization-skipped field is reflected, the ignored one is not.
    assert_eq!(value_of::<u8>(shape.field("h")), Some(2));
    assert!(shape.field("id").is_none());
    assert_eq!(value_of::<u8>(shape.field_at(1)), Some(2));
    assert!(shape.field_at(2).is_none());
    assert_eq!((shape.index_of("h"), shape.name_at(0), shape.name_at(2)), (Some(1), Some("w"), None));
    let names: Vec<_> = shape.iter_fields().map(|f| f.name()).collect();
    assert_eq!(names, [Some("w"), Some("h")]);
    *shape.field_mut("w").unwrap().try_downcast_mut::<u8>().unwrap() = 9;
    *shape.field_at_mut(1).unwrap().try_downcast_mut::<u8>().unwrap() = 8;
    assert_eq!(shape, rect(9, 8, 3));

    // A tuple variant is reached by position only; its second reflected
    // field is the third declared one.
    let mut line = Shape::Line(1.5, 2, 3);
    assert!(line.field("0").is_none() && line.index_of("0").is_none() && line.name_at(0).is_none());
    assert_eq!(value_of::<u32>(line.field_at(1)), Some(3));
    *line.field_at_mut(1).unwrap().try_downcast_mut::<u32>().unwrap() = 5;
    assert_eq!(line, Shape::Line(1.5, 2, 5));
    assert!(Shape::Dot.field_at(0).is_none() && Shape::Dot.iter_fields().next().is_none());
}

#[test]
fn apply_within_a_variant_changes_the_reflected_fields() {
    let mut shape = rect(1, 2, 3);
    shape.apply(&rect(4, 5, 6));
    assert_eq!(shape, rect(4, 5, 3));
    // Fields the value lacks stay; a dynamic value names them as it likes.
    shape.apply(&DynamicEnum::new("Rect", named(|d| d.insert("h", 7u8))));
    assert_eq!(shape, rect(4, 7, 3));
    let mut line = Shape::Line(1.0, 2, 3);
    line.apply(&Shape::Line(4.0, 5, 6));
    assert_eq!(line, Shape::Line(4.0, 2, 6));
    // The first field that does not fit ends the call; earlier ones stay.
    let wrong = DynamicEnum::new("Rect", named(|d| {
        d.insert("w", 1u8);
        d.insert("h", 2u16);
    }));
    assert_eq!(
        shape.try_apply(&wrong),
        Err(ApplyError::MismatchedTypes {
            from_type: "u16".into(),
            to_type: "u8".into(),
        })
    );
    assert_eq!(shape, rect(1, 7, 3));
}

#[test]
fn apply_across_variants_builds_the_new_one_whole() {
    let mut shape = rect(1, 2, 3);
    shape.apply(&Shape::Line(1.5, 9, 4));
    assert_eq!(shape, Shape::Line(1.5, 0, 4));
    shape.apply(&Shape::Dot);
    assert_eq!(shape, Shape::Dot);
    shape.apply(&DynamicEnum::new("Rect", named(|d| d.insert("w", 5u8))));
    assert_eq!(shape, rect(5, 0, 0));
    shape.apply(&DynamicEnum::new("r#type", named(|d| d.insert("r#in", 6u8))));
    assert_eq!(shape, Shape::r#type { r#in: 6 });
    // A field with a default function takes it when missing.
    shape.apply(&DynamicEnum::new("Line", tuple(|d| d.insert(2.5f32))));
    assert_eq!(shape, Shape::Line(2.5, 0, 7));

    let cases: [(&dyn PartialReflect, ApplyError); 5] = [
        (
            &DynamicEnum::new("Rect", named(|d| d.insert("h", 1u8))),
            ApplyError::MissingEnumField {
                variant_name: "Rect".into(),
                field_name: "w".into(),
            },
        ),
        (
            &DynamicEnum::new("Line", ()),
            ApplyError::MissingEnumField {
                variant_name: "Line".into(),
                field_name: ".0".into(),
            },
        ),
        (
            &DynamicEnum::new("Rect", named(|d| d.insert("w", 1u32))),
            ApplyError::MismatchedTypes {
                from_type: "u32".into(),
                to_type: "u8".into(),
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
        let mut shape = Shape::r#type { r#in: 1 };
        assert_eq!(shape.try_apply(value), Err(error));
        assert_eq!(shape, Shape::r#type { r#in: 1 });
    }
}

#[test]
fn dynamic_copies_carry_the_variant_and_apply_back() {
    for shape in [Shape::Dot, Shape::Line(1.0, 2, 3), rect(4, 5, 6), Shape::r#type { r#in: 1 }] {
        let dynamic = shape.to_dynamic_enum().unwrap();
        assert_eq!(dynamic.variant_name(), shape.variant_name());
        assert_eq!(dynamic.variant_index(), shape.variant_index());
        assert!(dynamic.as_partial_reflect().represents::<Shape>());
        let mut target = Shape::Dot;
        target.apply(&dynamic);
        assert_eq!(target.reflect_partial_eq(&shape), Some(true));
        let boxed = shape.to_dynamic().unwrap();
        assert!(boxed.is_dynamic() && boxed.reflect_kind() == ReflectKind::Enum);
    }
}

#[test]
fn from_reflect_builds_every_variant_shape() {
    let cases = [
        (Shape::Dot, Shape::Dot),
        // Ignored fields take their defaults, the others the reflected values.
        (Shape::Line(1.0, 2, 3), Shape::Line(1.0, 0, 3)),
        (rect(4, 5, 6), rect(4, 5, 0)),
        (Shape::r#type { r#in: 7 }, Shape::r#type { r#in: 7 }),
    ];
    for (value, expected) in cases {
        assert_eq!(Shape::from_reflect(&value).as_ref(), Some(&expected));
        let dynamic = value.to_dynamic().unwrap();
        assert_eq!(Shape::from_reflect(&*dynamic).as_ref(), Some(&expected));
    }
    // Missing fields with `default` and `default = "path"` take them; a
    // missing mandatory field, a wrong type, an unknown variant or another
    // kind give nothing.
    let only_w = DynamicEnum::new("Rect", named(|d| d.insert("w", 1u8)));
    assert_eq!(Shape::from_reflect(&only_w), Some(rect(1, 0, 0)));
    let only_first = DynamicEnum::new("Line", tuple(|d| d.insert(1.5f32)));
    assert_eq!(Shape::from_reflect(&only_first), Some(Shape::Line(1.5, 0, 7)));
    for value in [
        &DynamicEnum::new("Rect", named(|d| d.insert("h", 1u8))) as &dyn PartialReflect,
        &DynamicEnum::new("Line", tuple(|d| d.insert(1u8))),
        &DynamicEnum::new("Circle", ()),
        &1u8,
    ] {
        assert_eq!(Shape::from_reflect(value), None);
    }
    assert!(Shape::get_type_registration().contains::<ReflectFromReflect>());
}

#[test]
fn clones_go_variant_by_variant() {
    // `id` is ignored with `clone`: copied by its own Clone.
    let copy = rect(1, 2, 3).reflect_clone().unwrap();
    assert_eq!(copy.take::<Shape>().ok(), Some(rect(1, 2, 3)));
    assert_eq!(Shape::Dot.reflect_clone().unwrap().take::<Shape>().ok(), Some(Shape::Dot));
    // The second field of `Line` is ignored without `clone`.
    assert_eq!(
        Shape::Line(1.0, 2, 3).reflect_clone().map(|_| ()),
        Err(ReflectCloneError::FieldNotCloneable {
            field: FieldId::Unnamed(1),
            variant: Some("Line".into()),
            container_type_path: Shape::type_path().into(),
        })
    );
}

#[test]
fn default_comparisons_and_hash_follow_the_variant_and_fields() {
    let a = rect(1, 2, 3);
    // The ignored field takes no part.
    assert_eq!(a.reflect_partial_eq(&rect(1, 2, 9)), Some(true));
    assert_eq!(a.reflect_partial_eq(&rect(1, 3, 3)), Some(false));
    assert_eq!(a.reflect_partial_eq(&a.to_dynamic_enum().unwrap()), Some(true));
    assert_eq!(a.reflect_partial_cmp(&rect(1, 3, 3)), Some(Ordering::Less));
    assert_eq!(a.reflect_partial_cmp(&Shape::Dot), Some(Ordering::Greater));
    assert_eq!(a.reflect_hash(), rect(1, 2, 9).reflect_hash());
    assert_ne!(a.reflect_hash(), rect(2, 1, 3).reflect_hash());
    // A float field cannot hash.
    assert_eq!(Shape::Line(1.0, 0, 0).reflect_hash(), None);
}

/// The container's keywords replace the enum defaults.
#[derive(Reflect, Clone, Debug, PartialEq, PartialOrd, Hash)]
#[reflect(Hash, PartialEq, PartialOrd, Debug, Clone)]
enum Keyed {
    A(u8),
    B { x: u8, #[reflect(ignore)] y: u8 },
}

fn constant_hash(_: &Chosen) -> u64 {
    42
}

fn never_equal(_: &Chosen, _: &dyn PartialReflect) -> bool {
    false
}

#[derive(Reflect)]
#[reflect(Hash(constant_hash), PartialEq(never_equal))]
enum Chosen {
    A,
}

#[test]
fn container_keywords_replace_the_enum_defaults() {
    let b = Keyed::B { x: 1, y: 2 };
    // The type's own equality sees the ignored field; a dynamic copy is not
    // of the type at all.
    assert_eq!(b.reflect_partial_eq(&Keyed::B { x: 1, y: 3 }), Some(false));
    assert_eq!(b.reflect_partial_eq(&b.to_dynamic_enum().unwrap()), Some(false));
    assert_eq!(b.reflect_partial_cmp(&b.to_dynamic_enum().unwrap()), None);
    assert_eq!(b.reflect_partial_cmp(&Keyed::A(9)), Some(Ordering::Greater));
    let mut hasher = zent_reflect::utility::reflect_hasher();
    std::any::Any::type_id(&b).hash(&mut hasher);
    b.hash(&mut hasher);
    assert_eq!(b.reflect_hash(), Some(hasher.finish()));
    assert_eq!(format!("{:?}", &b as &dyn PartialReflect), "B { x: 1, y: 2 }");
    // `Clone` copies the ignored field too.
    assert_eq!(b.reflect_clone().unwrap().take::<Keyed>().ok(), Some(Keyed::B { x: 1, y: 2 }));

    assert_eq!(Chosen::A.reflect_hash(), Some(42));
    assert_eq!(Chosen::A.reflect_partial_eq(&Chosen::A), Some(false));
    // Ordering was not chosen, so the enum default stays.
    assert_eq!(Chosen::A.reflect_partial_cmp(&Chosen::A), Some(Ordering::Equal));
}

#[derive(Reflect)]
enum Never {}

#[test]
fn an_enum_without_variants_has_nothing_to_build() {
    let info = Never::type_info().as_enum().unwrap();
    assert_eq!(info.variant_len(), 0);
    assert!(Never::from_reflect(&DynamicEnum::new("A", ())).is_none());
    let mut registry = TypeRegistry::new();
    registry.register::<Never>();
    assert!(registry.contains(std::any::TypeId::of::<Never>()));
}

/// Bounds and a where clause of its own; `R` needs no `Clone` of reflection.
#[derive(Reflect, Debug, PartialEq)]
enum Either<L: Clone, R>
where
    R: Default,
{
    Left(L),
    Right { value: R },
}

#[test]
fn generic_enums_carry_their_parameters() {
    let mut value: Either<u8, String> = Either::Left(1);
    value.apply(&Either::<u8, String>::Right { value: "a".into() });
    assert_eq!(value, Either::Right { value: "a".into() });
    assert_eq!(
        Either::<u8, String>::from_reflect(&Either::<u8, String>::Left(2)),
        Some(Either::Left(2))
    );
    assert!(Either::<u8, String>::type_path().ends_with("Either<u8, alloc::string::String>"));
    assert_eq!(Either::<u8, String>::type_info().generics().len(), 2);
    let mut registry = TypeRegistry::new();
    registry.register::<Either<u8, String>>();
    assert!(registry.contains(std::any::TypeId::of::<String>()));
}

/// A const parameter that no field uses is still known to the clone.
#[derive(Reflect, Debug, PartialEq)]
enum Sized<const N: usize> {
    Empty,
    Filled(u8),
}

#[test]
fn a_const_parameter_no_field_uses_reaches_the_clone() {
    let value = Sized::<3>::Filled(7);
    let clone = value.reflect_clone().unwrap();
    assert_eq!(clone.downcast_ref::<Sized<3>>(), Some(&Sized::Filled(7)));
}

/// `derive(FromReflect)` beside a reflection that does not derive it.
#[derive(Reflect, FromReflect, Debug, PartialEq)]
#[reflect(from_reflect = false)]
enum Separate {
    A(#[reflect(default)] u8),
}

#[test]
fn from_reflect_derived_on_its_own() {
    assert!(!Separate::get_type_registration().contains::<ReflectFromReflect>());
    assert_eq!(Separate::from_reflect(&DynamicEnum::new("A", ())), Some(Separate::A(0)));
}

mod elsewhere {
    #[derive(Debug, PartialEq)]
    pub enum Light {
        On,
        Dimmed(u8),
    }
}
use elsewhere::Light;

// An enum declared elsewhere, described again.
zent_reflect::impl_reflect! {
    #[type_path = "lights"]
    enum Light {
        On,
        Dimmed(u8),
    }
}

#[test]
fn impl_reflect_reflects_an_enum_declared_elsewhere() {
    assert_eq!(Light::type_path(), "lights::Light");
    let mut light = Light::On;
    light.apply(&Light::Dimmed(3));
    assert_eq!(light, Light::Dimmed(3));
    assert_eq!(Light::from_reflect(&DynamicEnum::new("On", ())), Some(Light::On));
}

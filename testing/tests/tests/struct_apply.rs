//! One reflected value applied onto another, and dynamic copies.
#![deny(warnings)]

use zent_reflect::structs::{DynamicStruct, Struct};
use zent_reflect::tuple_struct::{DynamicTupleStruct, TupleStruct};
use zent_reflect::{ApplyError, PartialReflect, Reflect, ReflectKind, Typed};

#[derive(Reflect, Debug, Clone, PartialEq)]
struct Player {
    name: String,
    level: u8,
    #[reflect(ignore)]
    session: u32,
    #[reflect(skip_serializing)]
    score: u32,
}

/// Has some of `Player`'s fields, one of them of another type, and one
/// `Player` lacks.
#[derive(Reflect)]
struct Patch {
    level: u8,
    session: u32,
    extra: bool,
}

#[derive(Reflect)]
struct Mistyped {
    name: String,
    level: String,
    score: u32,
}

#[derive(Reflect, Debug, PartialEq)]
struct Pair(u8, #[reflect(ignore)] u16, u32);

#[derive(Reflect)]
struct Longer(u8, u32, u64, String);

#[derive(Reflect, Debug, PartialEq)]
struct Nothing;

fn player() -> Player {
    Player {
        name: "ann".into(),
        level: 3,
        session: 77,
        score: 10,
    }
}

#[test]
fn apply_from_the_same_type() {
    let mut target = player();
    let source = Player {
        name: "bob".into(),
        level: 9,
        session: 1,
        score: 20,
    };
    target.try_apply(&source).unwrap();
    // The ignored field is not reflected, so not applied.
    assert_eq!(
        target,
        Player {
            name: "bob".into(),
            level: 9,
            session: 77,
            score: 20
        }
    );
}

#[test]
fn apply_from_a_dynamic_struct() {
    let mut target = player();
    let mut patch = DynamicStruct::default();
    patch.insert("level", 5u8);
    patch.insert("unknown", 1u8);
    target.try_apply(&patch).unwrap();
    assert_eq!(target.level, 5);
    assert_eq!(target.name, "ann");
}

#[test]
fn apply_from_a_struct_of_another_type_with_some_fields() {
    let mut target = player();
    // `session` is ignored by the target and `extra` unknown to it: skipped.
    target
        .try_apply(&Patch {
            level: 8,
            session: 5,
            extra: true,
        })
        .unwrap();
    assert_eq!(target.level, 8);
    assert_eq!(target.session, 77);
}

#[test]
fn a_mistyped_field_fails_after_the_earlier_ones() {
    let mut target = player();
    let error = target
        .try_apply(&Mistyped {
            name: "cid".into(),
            level: "high".into(),
            score: 99,
        })
        .unwrap_err();
    assert!(matches!(error, ApplyError::MismatchedTypes { .. }), "{error:?}");
    // Applied before the failure, and not after it.
    assert_eq!(target.name, "cid");
    assert_eq!(target.level, 3);
    assert_eq!(target.score, 10);
}

#[test]
fn a_value_of_another_kind_is_refused_with_both_kinds() {
    let mut target = player();
    assert_eq!(
        target.try_apply(&Pair(1, 2, 3)),
        Err(ApplyError::MismatchedKinds {
            from_kind: ReflectKind::TupleStruct,
            to_kind: ReflectKind::Struct
        })
    );
    assert_eq!(
        target.try_apply(&5u8),
        Err(ApplyError::MismatchedKinds {
            from_kind: ReflectKind::Opaque,
            to_kind: ReflectKind::Struct
        })
    );
    let mut pair = Pair(1, 2, 3);
    assert_eq!(
        pair.try_apply(&player()),
        Err(ApplyError::MismatchedKinds {
            from_kind: ReflectKind::Struct,
            to_kind: ReflectKind::TupleStruct
        })
    );
    assert_eq!(target, player());
}

#[test]
fn tuple_structs_apply_by_position() {
    let mut pair = Pair(1, 2, 3);
    pair.try_apply(&Pair(4, 5, 6)).unwrap();
    assert_eq!(pair, Pair(4, 2, 6));
    // Fields beyond the target's count are skipped.
    let mut dynamic = DynamicTupleStruct::default();
    dynamic.insert(7u8);
    dynamic.insert(8u32);
    dynamic.insert(9u64);
    pair.try_apply(&dynamic).unwrap();
    assert_eq!(pair, Pair(7, 2, 8));
    // A longer tuple struct of other types: its second field is a u32 here too.
    let mut short = Pair(0, 0, 0);
    short.try_apply(&Longer(1, 2, 3, "x".into())).unwrap();
    assert_eq!(short, Pair(1, 0, 2));
}

#[test]
fn structs_without_active_fields_accept_any_struct() {
    let mut nothing = Nothing;
    nothing.try_apply(&player()).unwrap();
    assert_eq!(nothing.to_dynamic_struct().unwrap().field_len(), 0);
}

#[test]
fn dynamic_copies_carry_the_represented_type() {
    let original = player();
    let dynamic = original.to_dynamic_struct().unwrap();
    assert!(std::ptr::eq(
        dynamic.get_represented_type_info().unwrap(),
        Player::type_info()
    ));
    assert!(dynamic.is_dynamic());
    assert_eq!(dynamic.field_len(), 3);
    assert_eq!(dynamic.name_at(2), Some("score"));
    assert!(dynamic.field("session").is_none());
    assert_eq!(
        dynamic.field("name").unwrap().try_downcast_ref::<String>().unwrap(),
        "ann"
    );
    assert_eq!(dynamic.reflect_partial_eq(&original), Some(true));
    let boxed = original.to_dynamic().unwrap();
    assert!(boxed.represents::<Player>());

    let pair = Pair(1, 2, 3).to_dynamic_tuple_struct().unwrap();
    assert!(pair.as_partial_reflect().represents::<Pair>());
    assert_eq!(pair.field_len(), 2);
}

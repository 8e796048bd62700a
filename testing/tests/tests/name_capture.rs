//! The names the expansions introduce (type parameters, statics, bindings,
//! parameters, the primitive types and the macro they name) beside the
//! user's own: a user's item, parameter or function of the same name neither
//! breaks the expansion nor is shadowed by it.
#![deny(warnings)]

use std::cmp::Ordering;
use std::fmt;
use zent_reflect::enums::Enum;
use zent_reflect::structs::{DynamicStruct, Struct};
use zent_reflect::{
    CreateTypeData, FromReflect, GetTypeRegistration, PartialReflect, Reflect, TypePath, Typed,
};
use zent_tests::ReflectScaled;

/// A trait named like the type parameter of its type data's implementation.
#[zent_reflect::reflect_trait]
pub trait T {
    fn name(&self) -> &'static str;
}

#[derive(Reflect)]
struct Named;

impl T for Named {
    fn name(&self) -> &'static str {
        "named"
    }
}

#[test]
fn a_trait_named_like_the_type_parameter() {
    let data = <ReflectT as CreateTypeData<Named>>::create_type_data(());
    assert_eq!(data.get(&Named).unwrap().name(), "named");
}

/// A const parameter named like the static cells, and a constant of that name
/// read by a custom attribute inside the function that holds a cell.
#[derive(Reflect)]
struct Grid<const CELL: usize> {
    width: u8,
}

const CELL: u32 = 7;

#[derive(Reflect)]
#[reflect(@CELL)]
struct Marked;

#[test]
fn a_const_parameter_and_a_constant_named_like_the_cells() {
    assert!(<Grid<3> as TypePath>::type_path().ends_with("::Grid<3>"));
    let info = <Grid<3> as Typed>::type_info().as_struct().unwrap();
    assert_eq!(info.field_names().collect::<Vec<_>>(), ["width"]);
    let attributes = Marked::type_info().custom_attributes().unwrap();
    assert_eq!(attributes.get::<u32>(), Some(&7));
    assert_eq!(Grid::<3> { width: 2 }.field_len(), 1);
}

/// Type parameters named like the primitive types the generated signatures
/// name. The implementations repeat the parameters, so the lint is allowed
/// for the whole module.
mod primitives {
    #![allow(non_camel_case_types)]

    #[derive(zent_reflect::Reflect, Debug, PartialEq)]
    pub struct Primitives<str, usize, bool, u64> {
        pub a: str,
        pub b: usize,
        pub c: bool,
        pub d: u64,
    }

    #[derive(zent_reflect::Reflect, Debug, PartialEq)]
    pub struct PrimitivePair<str, usize>(pub str, pub usize);

    #[derive(zent_reflect::Reflect, Debug, PartialEq)]
    pub enum PrimitiveChoice<str, usize> {
        Text(str),
        Count { n: usize },
    }
}
use primitives::{PrimitiveChoice, PrimitivePair, Primitives};

#[test]
fn type_parameters_named_like_primitives() {
    let value = Primitives {
        a: 1u8,
        b: 2u16,
        c: 3u32,
        d: String::from("d"),
    };
    assert_eq!(value.field("b").unwrap().try_downcast_ref::<u16>(), Some(&2));
    assert_eq!(value.name_at(3), Some("d"));
    assert_eq!(value.index_of_name("c"), Some(2));
    let path = <Primitives<u8, u16, u32, String> as TypePath>::type_path();
    assert!(path.ends_with("::Primitives<u8, u16, u32, alloc::string::String>"), "{path}");
    let copy = Primitives::<u8, u16, u32, String>::from_reflect(&value).unwrap();
    assert_eq!(copy, value);

    let pair = PrimitivePair(1u8, 2u16);
    assert_eq!(PrimitivePair::<u8, u16>::from_reflect(&pair), Some(PrimitivePair(1, 2)));

    let mut choice = PrimitiveChoice::<u8, u16>::Text(1);
    assert_eq!(choice.variant_name(), "Text");
    assert_eq!(choice.variant_index(), 0);
    choice
        .try_apply(&PrimitiveChoice::<u8, u16>::Count { n: 5 })
        .unwrap();
    assert_eq!(choice, PrimitiveChoice::Count { n: 5 });
    assert_eq!(choice.field("n").unwrap().try_downcast_ref::<u16>(), Some(&5));
}

/// A function named like the registration binding, called by a type-data
/// argument and as a field's default.
fn registration() -> u8 {
    3
}

#[derive(Reflect)]
#[reflect(Scaled(u32::from(registration())))]
struct Scaled {
    #[reflect(skip_serializing, default = "registration")]
    level: u8,
}

#[test]
fn a_function_named_like_the_registration() {
    let registration = Scaled::get_type_registration();
    assert_eq!(registration.data::<ReflectScaled>(), Some(&ReflectScaled(3)));
    let data = registration.data::<zent_reflect::serde::SerializationData>().unwrap();
    assert_eq!(data.generate_default(0).unwrap().take::<u8>().unwrap(), 3);
    assert_eq!(Scaled { level: 1 }.level, 1);
}

/// A function named like the binding of an enum's clone method.
fn this(value: &u8) -> u8 {
    value + 1
}

#[derive(Reflect, Debug, PartialEq)]
enum Counter {
    Step(#[reflect(clone = "this")] u8),
}

#[test]
fn a_function_named_like_the_enum_clone_binding() {
    let clone = Counter::Step(1).reflect_clone().unwrap().take::<Counter>();
    assert_eq!(clone.unwrap(), Counter::Step(2));
}

/// Functions named like the parameters of the methods that call them.
fn f(value: &Shown, out: &mut fmt::Formatter<'_>) -> fmt::Result {
    write!(out, "shown {}", value.0)
}

fn value(this: &Shown, other: &dyn PartialReflect) -> bool {
    other.try_downcast_ref::<Shown>().is_some_and(|other| other.0 == this.0)
}

#[derive(Reflect)]
#[reflect(Debug(f), PartialEq(value))]
struct Shown(u8);

fn order(this: &Ordered, other: &dyn PartialReflect) -> Option<Ordering> {
    other.try_downcast_ref::<Ordered>().map(|other| this.0.cmp(&other.0))
}

mod ordered {
    // The function of `PartialOrd(value)`, in a scope of its own.
    pub(crate) use super::order as value;
}

#[derive(Reflect)]
#[reflect(PartialOrd(ordered::value))]
struct Ordered(u8);

#[test]
fn functions_named_like_the_method_parameters() {
    assert_eq!(format!("{:?}", Shown(4).as_partial_reflect()), "shown 4");
    assert_eq!(Shown(4).reflect_partial_eq(&Shown(4)), Some(true));
    assert_eq!(Shown(4).reflect_partial_eq(&Shown(5)), Some(false));
    assert_eq!(
        Ordered(1).reflect_partial_cmp(&Ordered(2)),
        Some(Ordering::Less)
    );
}

/// A function named like the parameter of `from_reflect`, as a field's
/// default.
fn reflect() -> u8 {
    9
}

#[derive(Reflect, Debug, PartialEq)]
struct Defaulted {
    #[reflect(default = "reflect")]
    a: u8,
    b: u8,
}

#[test]
fn a_function_named_like_the_from_reflect_parameter() {
    let mut partial = DynamicStruct::default();
    partial.insert("b", 2u8);
    assert_eq!(Defaulted::from_reflect(&partial), Some(Defaulted { a: 9, b: 2 }));
}

mod shadowed_unreachable {
    // A macro of the user's named like the one an enum without variants
    // would call.
    #[allow(unused_macros)]
    macro_rules! unreachable {
        () => {
            compile_error!("the user's `unreachable!` was called")
        };
    }

    #[derive(zent_reflect::Reflect)]
    pub enum Never {}
}

#[test]
fn a_macro_named_like_the_one_an_empty_enum_calls() {
    assert!(<shadowed_unreachable::Never as TypePath>::type_path().ends_with("::Never"));
}

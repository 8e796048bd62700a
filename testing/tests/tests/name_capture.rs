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

/// Remote types' wrappers and remote fields beside user's items named like
/// what their expansions introduce: constants named like the conversions'
/// parameters and bindings and the definition check's bindings, a type and a
/// const parameter named like the field checks' struct, and type parameters,
/// traits and fields named like the rest.
mod remote_names {
    #![allow(non_upper_case_globals, non_camel_case_types)]

    use zent_foreign::Tracked;
    use zent_reflect::reflect_remote;

    pub const remote: u8 = 1;
    pub const wrapper: u8 = 2;
    pub const field_name: u8 = 4;
    pub const field_0: u8 = 5;
    pub const field_guard: u8 = 6;

    pub trait Remote {}
    pub trait T {}
    impl Remote for TrackedW {}
    impl T for TrackedW {}

    #[reflect_remote(zent_foreign::Tracked)]
    #[derive(Clone)]
    #[reflect(opaque, Clone)]
    pub struct TrackedW;

    #[reflect_remote(zent_foreign::Config)]
    pub struct ConfigW {
        pub name: String,
        pub tags: Vec<String>,
        #[reflect(remote = TrackedW)]
        pub guard: Tracked,
    }

    #[reflect_remote(zent_foreign::Event)]
    pub enum EventW {
        Idle,
        Named(String, #[reflect(remote = TrackedW)] Tracked),
        Moved {
            #[reflect(remote = TrackedW)]
            guard: Tracked,
            path: Vec<String>,
        },
    }

    #[reflect_remote(zent_foreign::Pair<str>)]
    pub struct PairStr<str> {
        pub left: str,
        pub right: str,
    }

    #[reflect_remote(zent_foreign::Pair<Remote>)]
    pub struct PairRemote<Remote> {
        pub left: Remote,
        pub right: Remote,
    }

    #[reflect_remote(zent_foreign::Pair<T>)]
    pub struct PairT<T> {
        pub left: T,
        pub right: T,
    }

    /// Remote types with const parameters.
    pub mod other {
        pub struct Sized<const N: usize> {
            pub guard: zent_foreign::Tracked,
        }
        pub enum Shaped<const N: usize> {
            Held { guard: zent_foreign::Tracked },
        }
        /// Fields named like the locals of the expansions.
        pub struct Locals {
            pub __remote__: u8,
            pub remote: u8,
            pub wrapper: u8,
            pub this: u8,
        }
        pub enum LocalsE {
            A { remote: u8, this: u8, param0: u8, value_param: u8, __param0: u8 },
            B(u8, u8),
        }
    }

    #[reflect_remote(other::Sized<RemoteFieldAssertions>)]
    pub struct SizedW<const RemoteFieldAssertions: usize> {
        #[reflect(remote = TrackedW)]
        pub guard: Tracked,
    }

    #[reflect_remote(other::Shaped<assert_wrapper_definition_matches_remote_type>)]
    pub enum ShapedW<const assert_wrapper_definition_matches_remote_type: usize> {
        Held {
            #[reflect(remote = TrackedW)]
            guard: Tracked,
        },
    }

    #[reflect_remote(other::Locals)]
    pub struct LocalsW {
        pub __remote__: u8,
        pub remote: u8,
        pub wrapper: u8,
        pub this: u8,
    }

    #[reflect_remote(other::LocalsE)]
    pub enum LocalsEW {
        A { remote: u8, this: u8, param0: u8, value_param: u8, __param0: u8 },
        B(u8, u8),
    }

    /// The user's own type named like the field checks' struct, beside a
    /// remote field.
    pub mod own {
        #[derive(zent_reflect::Reflect, Default, Debug, PartialEq)]
        pub struct RemoteFieldAssertions(pub u8);
    }

    /// A constant named like the binding of a field read with a default.
    pub mod defaulted {
        #![allow(non_upper_case_globals)]

        use super::{own, ConfigW, PairT, TrackedW};
        use zent_foreign::{Config, Pair, Tracked};

        pub const field: u8 = 3;

        #[derive(zent_reflect::Reflect, Debug, PartialEq)]
        pub struct Settings {
            #[reflect(remote = ConfigW)]
            pub config: Config,
            #[reflect(remote = TrackedW)]
            pub guard: Tracked,
            #[reflect(remote = PairT<u8>, default)]
            pub pair: Pair<u8>,
            pub own: own::RemoteFieldAssertions,
        }
    }
}

#[test]
fn remote_wrappers_and_fields_beside_names_like_theirs() {
    use remote_names::defaulted::{field, Settings};
    use remote_names::other::{Locals, LocalsE, Shaped, Sized};
    use remote_names::{own, LocalsEW, LocalsW, PairStr, ShapedW, SizedW, TrackedW};
    fn marked<X: remote_names::Remote + remote_names::T>(_: &X) {}
    use zent_foreign::{Config, Pair, Tracked};
    use zent_reflect::ReflectRemote;

    let settings = Settings {
        config: Config {
            name: "a".to_owned(),
            tags: Vec::new(),
            guard: Tracked::new("a"),
        },
        guard: Tracked::new("b"),
        pair: Pair { left: 1, right: 2 },
        own: own::RemoteFieldAssertions(3),
    };
    let built = Settings::from_reflect(&*settings.to_dynamic().unwrap());
    assert_eq!(built.as_ref(), Some(&settings));
    let mut partial = DynamicStruct::default();
    partial.insert("config", remote_names::ConfigW(settings.config.clone()));
    partial.insert("guard", TrackedW(Tracked::new("d")));
    partial.insert("own", own::RemoteFieldAssertions(6));
    let built = Settings::from_reflect(&partial).unwrap();
    assert_eq!((built.guard.name(), built.pair), ("d", Pair::default()));

    let guard = <TrackedW as ReflectRemote>::as_wrapper(&settings.guard);
    marked(guard);
    assert_eq!(guard.as_remote().name(), "b");
    let shaped = ShapedW::<1>(Shaped::Held { guard: Tracked::new("e") });
    assert_eq!(shaped.field_len(), 1);
    let sized = SizedW::<2>::into_wrapper(Sized { guard: Tracked::new("c") });
    assert_eq!(sized.field("guard").unwrap().try_downcast_ref::<Tracked>().map(Tracked::name), Some("c"));
    let pair = PairStr(Pair { left: 1u8, right: 2 });
    assert_eq!(pair.reflect_clone().unwrap().take::<Pair<u8>>().ok(), Some(Pair { left: 1, right: 2 }));

    let locals = LocalsW(Locals { __remote__: 1, remote: 2, wrapper: 3, this: 4 });
    let copy = LocalsW::from_reflect(&*locals.to_dynamic().unwrap()).unwrap().into_remote();
    assert_eq!((copy.__remote__, copy.remote, copy.wrapper, copy.this), (1, 2, 3, 4));
    let choice = LocalsEW(LocalsE::A { remote: 1, this: 2, param0: 3, value_param: 4, __param0: 5 });
    let LocalsE::A { remote, this, param0, value_param, __param0 } =
        LocalsEW::from_reflect(&*choice.to_dynamic().unwrap()).unwrap().into_remote()
    else {
        panic!("another variant");
    };
    assert_eq!((remote, this, param0, value_param, __param0), (1, 2, 3, 4, 5));
    let tuple = LocalsEW(LocalsE::B(6, 7)).reflect_clone().unwrap().take::<LocalsE>().ok();
    assert!(matches!(tuple, Some(LocalsE::B(6, 7))));
    assert_eq!(remote_names::remote + remote_names::wrapper + field, 6);
    let _ = (remote_names::field_name, remote_names::field_0, remote_names::field_guard);
}

/// Every derive form beside constants named like the bindings and parameters
/// the expansions write (a constant in scope turns an identifier pattern into
/// a constant pattern), and beside const parameters and a unit struct named
/// like them.
mod bindings {
    #![allow(non_upper_case_globals, non_camel_case_types, dead_code)]

    use zent_reflect::Reflect;
    use zent_tests::ReflectDefault;

    pub const value: u8 = 0;
    pub const v: u8 = 1;
    pub const name: u8 = 2;
    pub const index: u8 = 3;
    pub const i: u8 = 4;
    pub const dynamic: u8 = 5;
    pub const info: u8 = 6;
    pub const hasher: u8 = 7;
    pub const registry: u8 = 8;
    pub const field: u8 = 9;
    pub const reflect: u8 = 10;
    pub const struct_value: u8 = 11;
    pub const f: u8 = 12;
    pub const reflect_value: u8 = 13;
    pub const _input: u8 = 14;
    pub const this: u8 = 15;
    pub const ref_struct: u8 = 16;
    pub const param0: u8 = 17;
    pub const index_param: u8 = 18;
    pub const name_param: u8 = 19;
    pub const value_param: u8 = 20;
    pub const registration: u8 = 21;
    pub const wrapper: u8 = 22;
    pub const remote: u8 = 23;

    fn seven() -> u8 {
        7
    }

    #[derive(Reflect, Clone, Debug, PartialEq, PartialOrd, Hash, Default)]
    #[reflect(Hash, PartialEq, PartialOrd, Debug, Clone)]
    pub struct Named {
        pub a: u8,
        #[reflect(default)]
        pub b: u16,
        #[reflect(skip_serializing, default = "seven")]
        pub c: u8,
        #[reflect(ignore)]
        pub d: u8,
    }

    #[derive(Reflect, Debug, PartialEq, Default)]
    #[reflect(Default)]
    pub struct Filled {
        pub a: u8,
        #[reflect(default)]
        pub b: u8,
    }

    #[derive(Reflect, Debug, PartialEq)]
    pub struct Tuple(pub u8, #[reflect(default)] pub String);

    #[derive(Reflect, Debug, PartialEq)]
    pub struct Unit;

    #[derive(Reflect, Debug, PartialEq, Hash)]
    #[reflect(Hash, PartialEq)]
    pub enum Shapes {
        Empty,
        Line(u8, #[reflect(ignore)] u8, #[reflect(default = "seven")] u8),
        Area {
            w: u8,
            #[reflect(default)]
            h: u8,
            #[reflect(ignore, clone)]
            cached: u8,
        },
    }

    #[derive(Reflect, Clone, Debug, PartialEq)]
    #[reflect(opaque, Clone, PartialEq, Debug)]
    pub struct Opaque(pub u8);

    /// Const parameters named like the parameters of the methods.
    #[derive(Reflect, Debug, PartialEq)]
    pub struct Sized<const value: usize, const index: usize, const name: usize> {
        pub a: u8,
    }

    #[derive(Reflect, Debug, PartialEq)]
    pub enum SizedE<const value: usize, const field: usize> {
        A { a: u8 },
        B(u8),
    }

    #[derive(Reflect, zent_reflect::FromReflect, Debug, PartialEq)]
    #[reflect(from_reflect = false)]
    pub struct Converted {
        pub a: u8,
        #[reflect(default)]
        pub b: u8,
    }

    #[derive(Reflect, zent_reflect::FromReflect, Debug, PartialEq)]
    #[reflect(from_reflect = false)]
    pub enum ConvertedE {
        A(u8),
        B { b: u8 },
    }

    mod elsewhere {
        #[derive(Debug, PartialEq)]
        pub struct Outside {
            pub a: u8,
        }
        #[derive(Debug, PartialEq)]
        pub enum OutsideE {
            A(u8),
            B { b: u8 },
        }
        #[derive(Clone, Debug, PartialEq)]
        pub struct Token(pub u8);
    }
    pub use elsewhere::{Outside, OutsideE, Token};

    zent_reflect::impl_reflect! {
        #[type_path = "elsewhere"]
        struct Outside {
            a: u8,
        }
    }

    zent_reflect::impl_reflect! {
        #[type_path = "elsewhere"]
        enum OutsideE {
            A(u8),
            B { b: u8 },
        }
    }

    zent_reflect::impl_reflect_opaque!((in elsewhere) Token(Clone, PartialEq, Debug));

    #[derive(Reflect, Clone, Debug, PartialEq)]
    #[reflect(opaque, from_reflect = false)]
    pub struct Mark(pub u8);

    zent_reflect::impl_from_reflect_opaque!(Mark);

    #[zent_reflect::reflect_trait]
    pub trait Shown {
        fn shown(&self) -> u8;
    }

    impl Shown for Unit {
        fn shown(&self) -> u8 {
            1
        }
    }

    /// A unit struct and a static named like bindings and parameters.
    pub mod items {
        #![allow(non_camel_case_types, non_upper_case_globals)]

        #[derive(Debug, PartialEq)]
        pub struct name;

        pub static index: u8 = 0;

        #[derive(zent_reflect::Reflect, Debug, PartialEq)]
        pub enum Switch {
            A(u8),
            B { b: u8 },
        }

        #[derive(zent_reflect::Reflect, Debug, PartialEq)]
        pub struct Fields {
            pub a: u8,
        }
    }
}

#[test]
fn every_form_beside_constants_named_like_the_bindings() {
    use bindings::items::{Fields, Switch};
    use bindings::{
        Converted, ConvertedE, Filled, Mark, Named, Opaque, OutsideE, Outside, ReflectShown, Shapes,
        Sized, SizedE, Token, Tuple, Unit,
    };
    use zent_reflect::tuple_struct::TupleStruct;
    use zent_reflect::{ReflectRef, TypeRegistry};

    let named = Named { a: 1, b: 2u16, c: 3, d: 4 };
    assert_eq!(named.field("b").unwrap().try_downcast_ref::<u16>(), Some(&2));
    assert_eq!(named.index_of_name("c"), Some(2));
    assert_eq!(named.name_at(0), Some("a"));
    assert!(named.reflect_hash().is_some());
    assert_eq!(named.reflect_partial_eq(&named.clone()), Some(true));
    assert_eq!(named.reflect_partial_cmp(&named.clone()), Some(Ordering::Equal));
    assert!(format!("{:?}", named.as_partial_reflect()).starts_with("Named"));
    let mut copy = Named::default();
    copy.apply(&*named.to_dynamic().unwrap());
    assert_eq!((copy.a, copy.b, copy.c, copy.d), (1, 2, 3, 0));
    let mut partial = DynamicStruct::default();
    partial.insert("a", 5u8);
    assert_eq!(
        Named::from_reflect(&partial),
        Some(Named { a: 5, b: 0, c: 7, d: 0 })
    );
    let mut registry = TypeRegistry::new();
    registry.register::<Named>();
    assert!(registry.contains(std::any::TypeId::of::<u16>()));

    assert_eq!(Filled::from_reflect(&partial), Some(Filled { a: 5, b: 0 }));
    let mut tuple = Tuple(1, "a".into());
    tuple.apply(&Tuple(2, "b".into()));
    assert_eq!(tuple.field(1).unwrap().try_downcast_ref::<String>().map(String::as_str), Some("b"));
    assert_eq!(Tuple::from_reflect(&*tuple.to_dynamic().unwrap()), Some(Tuple(2, "b".into())));
    assert_eq!(Unit::from_reflect(&Unit), Some(Unit));

    let mut shape = Shapes::Line(1, 2, 3);
    shape.apply(&Shapes::Line(4, 5, 6));
    assert_eq!(shape, Shapes::Line(4, 2, 6));
    shape.apply(&Shapes::Area { w: 1, h: 2, cached: 3 });
    assert_eq!(shape, Shapes::Area { w: 1, h: 2, cached: 0 });
    shape.apply(&Shapes::Area { w: 7, h: 8, cached: 9 });
    assert_eq!(shape, Shapes::Area { w: 7, h: 8, cached: 0 });
    assert_eq!(shape.field("h").unwrap().try_downcast_ref::<u8>(), Some(&8));
    assert_eq!(shape.reflect_clone().unwrap().take::<Shapes>().ok(), Some(Shapes::Area { w: 7, h: 8, cached: 0 }));
    assert_eq!(Shapes::from_reflect(&Shapes::Empty), Some(Shapes::Empty));
    assert!(shape.reflect_hash().is_some());
    assert_eq!(shape.reflect_partial_eq(&Shapes::Empty), Some(false));

    let mut opaque = Opaque(1);
    opaque.apply(&Opaque(2));
    assert_eq!(Opaque::from_reflect(&opaque), Some(Opaque(2)));
    assert!(opaque.set(Box::new(Opaque(3))).is_ok());
    assert_eq!(opaque, Opaque(3));

    let mut sized = Sized::<1, 2, 3> { a: 1 };
    sized.apply(&Sized::<1, 2, 3> { a: 2 });
    assert_eq!(sized.field("a").unwrap().try_downcast_ref::<u8>(), Some(&2));
    let mut sized_e = SizedE::<1, 2>::B(1);
    sized_e.apply(&SizedE::<1, 2>::A { a: 3 });
    assert_eq!(sized_e, SizedE::A { a: 3 });

    let converted = Converted::from_reflect(&partial);
    assert_eq!(converted, Some(Converted { a: 5, b: 0 }));
    assert_eq!(ConvertedE::from_reflect(&OutsideE::B { b: 2 }), Some(ConvertedE::B { b: 2 }));

    let mut outside = Outside { a: 1 };
    outside.apply(&Outside { a: 2 });
    assert_eq!(Outside::from_reflect(&outside), Some(Outside { a: 2 }));
    let mut outside_e = OutsideE::A(1);
    outside_e.apply(&OutsideE::B { b: 3 });
    assert_eq!(outside_e, OutsideE::B { b: 3 });
    let mut token = Token(1);
    token.apply(&Token(2));
    assert_eq!(Token::from_reflect(&token), Some(Token(2)));
    assert_eq!(token.reflect_partial_eq(&Token(2)), Some(true));
    assert_eq!(Mark::from_reflect(&Mark(4)), Some(Mark(4)));

    let data = <ReflectShown as CreateTypeData<Unit>>::create_type_data(());
    assert_eq!(data.get(&Unit).unwrap().shown(), 1);
    assert_eq!(data.get_boxed(Box::new(Unit)).ok().map(|x| x.shown()), Some(1));

    let mut switch = Switch::A(1);
    switch.apply(&Switch::B { b: 2 });
    assert_eq!(switch, Switch::B { b: 2 });
    let mut fields = Fields { a: 1 };
    fields.apply(&Fields { a: 2 });
    assert_eq!(fields.field("a").unwrap().try_downcast_ref::<u8>(), Some(&2));
    assert!(matches!(Fields { a: 1 }.reflect_ref(), ReflectRef::Struct(_)));
}

//! Opaque types, reflected by `impl_reflect_opaque!`, `impl_from_reflect_opaque!`
//! and `#[reflect(opaque)]`: one value the framework names, replaces and
//! converts as a whole, and compares, hashes, prints and clones only through
//! the keywords the type names. This crate stands in for a foreign crate
//! under a second name, so `::foreign_crate::...` names its own items.
#![deny(warnings)]

extern crate self as foreign_crate;

use std::cmp::Ordering;
use std::fmt;
use std::hash::{Hash, Hasher};
use std::marker::PhantomData;

use zent_reflect::{
    impl_from_reflect_opaque, impl_reflect_opaque, ApplyError, FromReflect, GetTypeRegistration,
    PartialReflect, ReflectCloneError, ReflectFromReflect, ReflectKind, ReflectRef,
    TypePath, Typed,
};

pub mod foo {
    /// Hashes its id alone, so it needs nothing of `T` but `Clone`.
    #[derive(Clone, Debug, PartialEq)]
    pub struct Bar<T> {
        pub id: u32,
        pub value: T,
    }

    impl<T> std::hash::Hash for Bar<T> {
        fn hash<H: std::hash::Hasher>(&self, state: &mut H) {
            self.id.hash(state);
        }
    }

    #[derive(Clone, Debug, PartialEq, zent_reflect::Reflect)]
    #[reflect(opaque, from_reflect = false, Clone)]
    pub struct Baz<T: Clone>(pub T);
}

#[derive(Clone, Debug)]
pub struct Foo(pub u8);

#[derive(Clone, Debug, PartialEq, PartialOrd)]
pub struct Cell<T>(pub T);

fn cell_debug<T: fmt::Debug>(cell: &Cell<T>, f: &mut fmt::Formatter<'_>) -> fmt::Result {
    write!(f, "cell of {:?}", cell.0)
}

#[derive(Clone, Debug, PartialEq, zent_reflect::Reflect)]
#[reflect(opaque, from_reflect = false)]
pub struct Plain(pub u8);

#[derive(Clone, Debug, PartialEq)]
pub struct Counter(pub u32);

// A leading `::` names a foreign type; `where` and the list follow its
// generics. The last bound must not be a bare trait name, which would take
// the list as its parenthesized arguments.
impl_reflect_opaque!(::foreign_crate::foo::Bar<T> where T: Clone + 'static (Clone, Hash));
// A custom path reports the type under another name.
impl_reflect_opaque!((in a as NotFoo) Foo(Debug));
impl_reflect_opaque!(
    /// Attributes before the input are accepted and dropped.
    (in my::cells) Cell<T: Clone + PartialEq + PartialOrd + fmt::Debug>(
        Clone,
        PartialEq,
        PartialOrd,
        Debug(cell_debug)
    )
);
// `from_reflect = false` leaves out the registration's FromReflect data, not
// the implementation.
impl_reflect_opaque!((in counters) Counter(Clone, from_reflect = false));

// Without a leading `::`, generic parameters make the path foreign too.
impl_from_reflect_opaque!(foo::Baz<T: Clone>);
impl_from_reflect_opaque!(::foreign_crate::Plain);

#[test]
fn each_input_form_names_the_type_as_written() {
    assert_eq!(foo::Bar::<u8>::type_path(), "foreign_crate::foo::Bar<u8>");
    assert_eq!(foo::Bar::<u8>::short_type_path(), "Bar<u8>");
    assert_eq!(foo::Bar::<u8>::crate_name(), Some("foreign_crate"));
    assert_eq!(Foo::type_path(), "a::NotFoo");
    assert_eq!(
        (Foo::short_type_path(), Foo::type_ident(), Foo::crate_name(), Foo::module_path()),
        ("NotFoo", Some("NotFoo"), Some("a"), Some("a"))
    );
    assert_eq!(Cell::<u8>::type_path(), "my::cells::Cell<u8>");
    assert_eq!(Counter::type_path(), "counters::Counter");
    // The primitives of the framework come from the primitive form, `u128`
    // from the path `core::primitive::u128`.
    assert_eq!((u32::type_path(), u32::crate_name()), ("u32", None));
    assert_eq!((u128::type_path(), u128::module_path()), ("u128", None));
    assert_eq!(String::type_path(), "alloc::string::String");
}

#[test]
fn type_information_is_opaque_with_the_type_parameters() {
    let info = foo::Bar::<u8>::type_info();
    assert!(info.as_opaque().is_some() && info.is::<foo::Bar<u8>>());
    assert_eq!(info.generics().len(), 1);
    assert_eq!(Foo::type_info().generics().len(), 0);
    let value = Foo(1);
    assert_eq!(value.reflect_kind(), ReflectKind::Opaque);
    assert!(matches!(value.reflect_ref(), ReflectRef::Opaque(_)));
}

#[test]
fn applied_only_as_a_whole_from_the_same_type() {
    let mut bar = foo::Bar { id: 1, value: 2u8 };
    bar.apply(&foo::Bar { id: 3, value: 4u8 });
    assert_eq!(bar, foo::Bar { id: 3, value: 4 });
    let cases: [(&dyn PartialReflect, &str); 3] = [
        (&Foo(1), "a::NotFoo"),
        (&foo::Bar { id: 9, value: 9u16 }, "foreign_crate::foo::Bar<u16>"),
        (&3u8, "u8"),
    ];
    for (value, path) in cases {
        assert_eq!(
            bar.try_apply(value),
            Err(ApplyError::MismatchedTypes {
                from_type: path.into(),
                to_type: "foreign_crate::foo::Bar<u8>".into(),
            })
        );
        assert_eq!(bar, foo::Bar { id: 3, value: 4 });
    }
    // A dynamic copy is the value itself.
    let copy = bar.to_dynamic().unwrap();
    assert!(!copy.is_dynamic());
    assert_eq!(copy.try_downcast_ref::<foo::Bar<u8>>(), Some(&bar));
    let mut target = foo::Bar { id: 0, value: 0u8 };
    target.apply(&*copy);
    assert_eq!(target, bar);
}

#[test]
fn comparisons_hash_debug_and_clone_only_through_their_keywords() {
    // `Foo` names `Debug` alone.
    let foo = Foo(5);
    assert_eq!(format!("{:?}", &foo as &dyn PartialReflect), "Foo(5)");
    assert_eq!(foo.reflect_hash(), None);
    assert_eq!(foo.reflect_partial_eq(&Foo(5)), None);
    assert_eq!(foo.reflect_partial_cmp(&Foo(5)), None);
    assert_eq!(
        foo.reflect_clone().map(|_| ()),
        Err(ReflectCloneError::NotImplemented {
            type_path: "a::NotFoo".into()
        })
    );

    // `Bar` names `Clone` and `Hash`: the hash sees the type and the id.
    let bar = foo::Bar { id: 1, value: 2u8 };
    let mut hasher = zent_reflect::utility::reflect_hasher();
    std::any::Any::type_id(&bar).hash(&mut hasher);
    bar.hash(&mut hasher);
    assert_eq!(bar.reflect_hash(), Some(hasher.finish()));
    assert_eq!(bar.reflect_hash(), foo::Bar { id: 1, value: 7u8 }.reflect_hash());
    assert_eq!(bar.reflect_partial_eq(&bar), None);
    assert_eq!(format!("{:?}", &bar as &dyn PartialReflect), "Reflect(foreign_crate::foo::Bar<u8>)");
    assert_eq!(bar.reflect_clone().unwrap().take::<foo::Bar<u8>>().ok(), Some(bar.clone()));

    // `Cell` names its own comparisons and a debug function.
    let cell = Cell(2u8);
    assert_eq!(cell.reflect_partial_eq(&Cell(2u8)), Some(true));
    assert_eq!(cell.reflect_partial_eq(&2u8), Some(false));
    assert_eq!(cell.reflect_partial_cmp(&Cell(3u8)), Some(Ordering::Less));
    assert_eq!(cell.reflect_partial_cmp(&2u8), None);
    assert_eq!(format!("{:?}", &cell as &dyn PartialReflect), "cell of 2");
}

#[test]
fn from_reflect_downcasts_and_clones() {
    let bar = foo::Bar { id: 1, value: 2u8 };
    assert_eq!(foo::Bar::<u8>::from_reflect(&bar), Some(bar.clone()));
    assert_eq!(foo::Bar::<u8>::from_reflect(&foo::Bar { id: 1, value: 2u16 }), None);
    assert_eq!(foo::Baz::<u8>::from_reflect(&foo::Baz(3u8)), Some(foo::Baz(3)));
    assert_eq!(foo::Baz::<u8>::from_reflect(&3u8), None);
    assert_eq!(Plain::from_reflect(&Plain(4)), Some(Plain(4)));
    assert_eq!(Counter::from_reflect(&Counter(5)), Some(Counter(5)));
    assert!(!Counter::get_type_registration().contains::<ReflectFromReflect>());
    assert!(foo::Bar::<u8>::get_type_registration().contains::<ReflectFromReflect>());
}

/// Not reflectable in any way.
#[derive(Clone, Debug, PartialEq)]
pub struct NotReflected;

#[derive(Clone, Debug, PartialEq, zent_reflect::Reflect)]
#[reflect(opaque, Clone, PartialEq)]
pub struct Holder<T: Clone + PartialEq> {
    inner: NotReflected,
    marker: PhantomData<T>,
}

#[derive(Clone, Debug, zent_reflect::Reflect)]
#[reflect(opaque, Debug)]
pub enum Mode {
    Held(NotReflected),
}

#[derive(Clone, Copy, zent_reflect::Reflect)]
#[reflect(opaque)]
pub union Bits {
    pub int: u32,
    pub float: f32,
}

#[test]
fn opaque_containers_do_not_look_at_their_fields() {
    let holder = Holder::<u8> {
        inner: NotReflected,
        marker: PhantomData,
    };
    assert_eq!(holder.reflect_kind(), ReflectKind::Opaque);
    assert!(Holder::<u8>::type_info().as_opaque().is_some());
    assert_eq!(holder.reflect_partial_eq(&holder.clone()), Some(true));
    assert_eq!(Holder::<u8>::from_reflect(&holder), Some(holder.clone()));
    assert_eq!(format!("{:?}", &Mode::Held(NotReflected) as &dyn PartialReflect), "Held(NotReflected)");
    let mut bits = Bits { int: 1 };
    bits.apply(&Bits { float: 1.0 });
    // SAFETY: every bit pattern is a `u32`.
    assert_eq!(unsafe { bits.int }, 1.0f32.to_bits());
    assert!(Bits::type_path().ends_with("::Bits"));
}

// Input stamped out by a declarative macro reads as if written out.
macro_rules! opaque {
    ((in $m:path as $n:ident) $p:path, $t:ident: $b:path, $h:path, $flag:literal) => {
        impl_reflect_opaque!((in $m as $n) $p<$t: $b> (Clone, Hash($h), from_reflect = $flag));
    };
}

pub mod generated {
    #[derive(Clone)]
    pub struct D<T>(pub T);
}

fn hash_d<T>(_: &generated::D<T>) -> u64 {
    11
}

opaque!((in a::b as Named) ::foreign_crate::generated::D, T: Clone, hash_d, false);

#[test]
fn macro_generated_input() {
    assert_eq!(generated::D::<u8>::type_path(), "a::b::Named<u8>");
    assert_eq!(generated::D(1u8).reflect_hash(), Some(11));
    assert!(generated::D::<u8>::from_reflect(&generated::D(1u8)).is_some());
}

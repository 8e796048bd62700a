//! Items that declarative macros stamp out reach the macros with every
//! substituted fragment (`$l:lifetime`, `$t:ty`, `$p:path`, `$e:expr`,
//! `$v:vis`, `$m:meta`, `$x:literal`, `$b:block`, `$x:pat`) inside an
//! invisible group. Each macro reads them as if they were written out: the
//! generated items report what their twins written directly report.
#![deny(warnings)]

use std::marker::PhantomData;

use zent_reflect::{CreateTypeData, Reflect, TypePath};

const CRATE: &str = module_path!();

/// The five strings of `T`, in the trait's order.
fn strings<T: TypePath + ?Sized>() -> [Option<&'static str>; 5] {
    [
        Some(T::type_path()),
        Some(T::short_type_path()),
        T::type_ident(),
        T::crate_name(),
        T::module_path(),
    ]
}

// Generic parameters (lifetimes, bounds, const defaults), where clauses with
// `for<..>`, and field types, every one of them through a fragment.
macro_rules! generic_struct {
    (
        $vis:vis struct $name:ident<$l:lifetime, $h:lifetime, $t:ident: $bound:path>;
        $default:expr, $field:ty, $len:expr
    ) => {
        #[derive(zent_reflect::TypePath)]
        $vis struct $name<$l, 'r: $l, $t: $bound, const N: usize = $default>
        where
            $field: $bound,
            for<$h> fn(&$h $t): Copy,
        {
            $vis first: &$l $t,
            pub second: [$field; $len],
            third: PhantomData<&'r [u8; N]>,
            pub fourth: for<$h> fn(&$h str) -> &$h str,
        }
    };
}

generic_struct!(pub struct Generated<'a, 'h, T: Clone>; { 2 + 3 }, Vec<u8>, 1 + 1);

#[derive(zent_reflect::TypePath)]
pub struct Direct<'a, 'r: 'a, T: Clone, const N: usize = { 2 + 3 }>
where
    Vec<u8>: Clone,
    for<'h> fn(&'h T): Copy,
{
    pub first: &'a T,
    pub second: [Vec<u8>; 1 + 1],
    third: PhantomData<&'r [u8; N]>,
    pub fourth: for<'h> fn(&'h str) -> &'h str,
}

// Every form of type with fragments inside it. A where clause is copied
// into the implementation: `$n * 2` must stay `(1 + 1) * 2` there.
pub trait Four {}
impl Four for [u8; 4] {}

macro_rules! type_forms {
    ($name:ident; $l:lifetime, $t:ty, $p:path, $n:expr) => {
        #[derive(zent_reflect::TypePath)]
        pub struct $name<$l>
        where
            [u8; $n * 2]: Four,
        {
            pub tuple: ($t, [$t; $n], &$l [$t]),
            pub pointers: (*const $t, *mut $t, &$l mut $t),
            pub object: Box<dyn $p + Send + $l>,
            pub closure: Box<dyn for<'x> Fn(&'x $t) -> Option<$t>>,
            pub function: unsafe extern "C" fn(*const $t, ...) -> *mut $t,
            pub qualified: <$t as IntoIterator>::Item,
            pub nested: Option<Vec<($t, Box<dyn $p>)>>,
        }
    };
}

type_forms!(Forms; 'a, Vec<u8>, std::fmt::Debug, 1 + 1);

// Tuple fields with and without a visibility, an empty `$v:vis` among them,
// and attributes through `$m:meta`, `#[type_path = $e]` and a literal.
macro_rules! tuple_struct {
    ($(#[$m:meta])* $vis:vis $name:ident($fvis:vis $a:ty, $gvis:vis $b:ty); $path:expr, $type_name:literal) => {
        $(#[$m])*
        #[derive(zent_reflect::TypePath)]
        #[type_path = $path]
        #[type_name = $type_name]
        $vis struct $name($fvis $a, $gvis $b);
    };
}

tuple_struct!(#[allow(dead_code)] #[derive(Clone)] pub Pair(pub(crate) u8, Vec<u16>); "custom::place", "Renamed");

// The custom path itself through `#[$m]`.
macro_rules! meta_path {
    ($m:meta, $name:ident) => {
        #[derive(zent_reflect::TypePath)]
        #[$m]
        struct $name;
    };
}

meta_path!(type_path = "meta::place", ViaMeta);

// Variants with substituted field types and discriminant expressions.
macro_rules! enums {
    ($name:ident($t:ty), $plain:ident = $e:expr, $other:ident = $lit:literal) => {
        #[allow(dead_code)]
        #[derive(zent_reflect::TypePath)]
        enum $name<T> {
            Tuple($t, T),
            Named { value: $t },
        }

        #[allow(dead_code)]
        #[derive(zent_reflect::TypePath)]
        #[repr(u8)]
        enum Discriminants {
            $plain = $e,
            $other = $lit,
        }
    };
}

enums!(Choice(&'static str), First = 1 + 2, Second = 7);

#[test]
fn derived_type_paths_read_fragments_as_written_out() {
    type G = Generated<'static, 'static, u8, 3>;
    type D = Direct<'static, 'static, u8, 3>;
    assert_eq!(G::type_path(), format!("{CRATE}::Generated<u8, 3>"));
    assert_eq!(D::type_path(), format!("{CRATE}::Direct<u8, 3>"));
    assert_eq!(G::short_type_path(), "Generated<u8, 3>");
    assert_eq!(strings::<G>()[2..], [Some("Generated"), Some(CRATE), Some(CRATE)]);
    // The default of `N` came through a block expression.
    assert_eq!(Generated::<'static, 'static, u8>::short_type_path(), "Generated<u8, 5>");

    assert_eq!(
        strings::<Pair>(),
        [
            Some("custom::place::Renamed"),
            Some("Renamed"),
            Some("Renamed"),
            Some("custom"),
            Some("custom::place")
        ]
    );
    assert_eq!(ViaMeta::type_path(), "meta::place::ViaMeta");
    assert_eq!(
        Choice::<u8>::type_path(),
        format!("{CRATE}::Choice<u8>")
    );
    assert_eq!(Discriminants::Second as u8, 7);
    assert_eq!(Discriminants::First as u8, 3);
    assert_eq!(Discriminants::short_type_path(), "Discriminants");
    // Only `[u8; 4]` is `Four`: the where clause kept `(1 + 1) * 2`.
    assert_eq!(Forms::short_type_path(), "Forms");
}

pub mod elsewhere {
    pub struct Foreign<T>(pub T);
    pub struct Plain;
}

// `impl_type_path!` with a custom module and name, and with a custom module
// for a `$t:ty`.
macro_rules! foreign {
    ((in $m:path as $n:ident) $p:path, $t:ident: $b:path) => {
        zent_reflect::impl_type_path!((in $m as $n) $p<$t> where $t: $b);
    };
    ((in $m:path) $t:ty) => {
        zent_reflect::impl_type_path!((in $m) $t);
    };
}

foreign!((in other::place as Named) elsewhere::Foreign, T: Clone);
foreign!((in other::place) elsewhere::Plain);

#[test]
fn impl_type_path_reads_fragments_as_written_out() {
    assert_eq!(
        strings::<elsewhere::Foreign<u8>>(),
        [
            Some("other::place::Named<u8>"),
            Some("Named<u8>"),
            Some("Named"),
            Some("other"),
            Some("other::place")
        ]
    );
    assert_eq!(elsewhere::Plain::type_path(), "other::place::Plain");
}

// A trait with a substituted visibility (`pub(crate)`, or none at all),
// supertrait, lifetimes in receivers and references, argument and return
// types, a pattern, a default body and a where clause.
macro_rules! speaking_trait {
    ($vis:vis trait $name:ident: $p:path; $l:lifetime, $t:ty, $pat:pat, $b:block, $e:expr) => {
        #[zent_reflect::reflect_trait]
        $vis trait $name: $p {
            fn borrow<$l>(&$l self, text: &$l str) -> &$l str;
            fn sum(&self, $pat: ($t, $t)) -> $t $b
            fn scaled<U>(&self, u: U) -> U
            where
                U: $p + Copy,
                Self: Sized,
            {
                let _ = $e;
                u
            }
        }
    };
}

speaking_trait!(pub(crate) trait Speak: std::fmt::Debug; 'a, u32, (a, b), { a + b }, [1u8; 2].len());
speaking_trait!(trait Whisper: std::fmt::Debug; 'w, u8, (x, _), { x }, ());
speaking_trait!(pub trait Shout: std::fmt::Debug; 's, i64, (a, b), { a * b }, "loud");

// The expansion keeps a substituted expression one operand and a
// substituted type one type, as the compiler read them in the input.
macro_rules! grouped_trait {
    ($object:ty, $e:expr) => {
        #[zent_reflect::reflect_trait]
        pub trait Grouped {
            fn object(&self) -> &$object;
            fn doubled(&self) -> usize {
                $e * 2
            }
            fn array(&self) -> [u8; $e * 2] {
                [0; $e * 2]
            }
        }
    };
}

grouped_trait!(dyn std::fmt::Debug + Send, 1 + 1);

#[derive(Debug, zent_reflect::TypePath)]
struct Dog;

impl Grouped for Dog {
    fn object(&self) -> &(dyn std::fmt::Debug + Send) {
        self
    }
}

zent_tests::reflect_by_hand!(Dog);

impl Speak for Dog {
    fn borrow<'a>(&'a self, text: &'a str) -> &'a str {
        text
    }
}

impl Shout for Dog {
    fn borrow<'s>(&'s self, text: &'s str) -> &'s str {
        text.trim()
    }
}

impl Whisper for Dog {
    fn borrow<'w>(&'w self, text: &'w str) -> &'w str {
        &text[..1]
    }
}

#[test]
fn reflect_trait_reads_fragments_as_written_out() {
    let speak = <ReflectSpeak as CreateTypeData<Dog>>::create_type_data(());
    let value: &dyn Reflect = &Dog;
    let dog = speak.get(value).expect("a dog");
    assert_eq!(dog.borrow("woof"), "woof");
    assert_eq!(dog.sum((2, 3)), 5);
    assert_eq!(Speak::scaled(&Dog, 4u8), 4);

    let grouped = <ReflectGrouped as CreateTypeData<Dog>>::create_type_data(());
    let dog = grouped.get(value).expect("a dog");
    assert_eq!(dog.doubled(), 4);
    assert_eq!(dog.array().len(), 4);
    assert_eq!(format!("{:?}", dog.object()), "Dog");

    let whisper = <ReflectWhisper as CreateTypeData<Dog>>::create_type_data(());
    let dog = whisper.get(value).expect("a dog");
    assert_eq!(dog.borrow("hush"), "h");
    assert_eq!(dog.sum((9, 1)), 9);
    assert_eq!(Whisper::scaled(&Dog, 'w'), 'w');

    let shout = <ReflectShout as CreateTypeData<Dog>>::create_type_data(());
    let dog = shout.get(value).expect("a dog");
    assert_eq!(dog.borrow(" hey "), "hey");
    assert_eq!(dog.sum((-2, 3)), -6);
    assert_eq!(Shout::scaled(&Dog, 1.5), 1.5);
}

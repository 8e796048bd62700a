//! `impl_type_path!` on types named by a foreign path and through a custom
//! path prefix. This crate stands in for the foreign crate under a second
//! name, so `::foreign_crate::...` names its own items.

extern crate self as foreign_crate;

use zent_reflect::{impl_type_path, TypePath};

pub mod foo {
    pub mod bar {
        pub struct Baz;
    }
}

pub struct Bar;

mod local {
    pub struct Baz;
    pub struct Cell<T>(pub T);
}

impl_type_path!(::foreign_crate::foo::bar::Baz);
impl_type_path!((in other_crate::foo as Baz) Bar);
impl_type_path!((in other_crate::foo::bar) local::Baz);
impl_type_path!((in other_crate::cells) local::Cell<T>);

fn strings<T: TypePath>() -> [Option<&'static str>; 5] {
    [
        Some(T::type_path()),
        Some(T::short_type_path()),
        T::type_ident(),
        T::crate_name(),
        T::module_path(),
    ]
}

#[test]
fn foreign_path_names_its_crate_and_module() {
    assert_eq!(
        strings::<foo::bar::Baz>(),
        [
            Some("foreign_crate::foo::bar::Baz"),
            Some("Baz"),
            Some("Baz"),
            Some("foreign_crate"),
            Some("foreign_crate::foo::bar")
        ]
    );
}

#[test]
fn custom_prefix_with_and_without_a_name() {
    let expected = [
        Some("other_crate::foo::Baz"),
        Some("Baz"),
        Some("Baz"),
        Some("other_crate"),
        Some("other_crate::foo"),
    ];
    assert_eq!(strings::<Bar>(), expected);
    assert_eq!(
        strings::<local::Baz>(),
        [
            Some("other_crate::foo::bar::Baz"),
            Some("Baz"),
            Some("Baz"),
            Some("other_crate"),
            Some("other_crate::foo::bar")
        ]
    );
}

#[test]
fn generic_foreign_type() {
    assert_eq!(
        local::Cell::<u32>::type_path(),
        "other_crate::cells::Cell<u32>"
    );
    assert_eq!(
        local::Cell::<local::Cell<u8>>::short_type_path(),
        "Cell<Cell<u8>>"
    );
}

//! The strings that `derive(TypePath)` and `impl_type_path!` report, read back
//! at run time through the framework.

use zent_reflect::{DynamicTypePath, TypePath};

// The test crate's own name, as the expanding module path begins.
const CRATE: &str = module_path!();

mod foo {
    use std::marker::PhantomData;

    #[derive(zent_reflect::TypePath)]
    pub struct Foo<T, const N: usize>(pub [T; N]);

    #[derive(zent_reflect::TypePath)]
    pub struct Plain;

    #[derive(zent_reflect::TypePath)]
    pub struct Borrowed<'a>(pub PhantomData<&'a str>);

    #[derive(zent_reflect::TypePath)]
    pub struct Mixed<'a, T>(pub PhantomData<&'a T>);

    #[derive(zent_reflect::TypePath)]
    pub struct Pair<A, B>(pub A, pub B);
}

/// A documented type: the doc comment before the path hides nothing.
#[derive(zent_reflect::TypePath)]
#[doc = "More documentation."]
#[type_path = "my_crate::foo"]
struct Custom;

#[derive(zent_reflect::TypePath)]
#[type_path = "my_crate::foo"]
#[type_name = "Bar"]
struct Renamed;

#[derive(zent_reflect::TypePath)]
#[type_path = r"my_crate::raw"]
#[type_name = r#"Raw"#]
struct RawStrings;

#[derive(zent_reflect::TypePath)]
#[type_path = "my_crate::generic"]
struct CustomGeneric<T>(T);

#[allow(non_camel_case_types)]
#[derive(zent_reflect::TypePath)]
struct r#match;

/// The five strings of `T`, in the trait's order.
fn strings<T: TypePath + ?Sized>() -> (
    &'static str,
    &'static str,
    Option<&'static str>,
    Option<&'static str>,
    Option<&'static str>,
) {
    (
        T::type_path(),
        T::short_type_path(),
        T::type_ident(),
        T::crate_name(),
        T::module_path(),
    )
}

#[test]
fn generic_type_path_is_built_from_its_arguments_once_per_type() {
    type Foo3 = foo::Foo<u8, 3>;
    assert_eq!(Foo3::type_path(), format!("{CRATE}::foo::Foo<u8, 3>"));
    assert_eq!(Foo3::short_type_path(), "Foo<u8, 3>");
    assert_eq!(Foo3::type_ident(), Some("Foo"));
    assert_eq!(Foo3::crate_name(), Some(CRATE));
    assert_eq!(Foo3::module_path(), Some(format!("{CRATE}::foo").as_str()));

    // One string per concrete type, computed on the first call.
    assert!(std::ptr::eq(Foo3::type_path(), Foo3::type_path()));
    assert!(std::ptr::eq(
        Foo3::short_type_path(),
        Foo3::short_type_path()
    ));
    // Another instantiation shares the `static` but not the value.
    assert_eq!(foo::Foo::<u16, 4>::short_type_path(), "Foo<u16, 4>");
    assert_eq!(Foo3::short_type_path(), "Foo<u8, 3>");

    // A type argument that is itself generic asks the same cell for its own
    // path while the outer one is being built.
    assert_eq!(
        foo::Foo::<foo::Foo<Option<u8>, 1>, 2>::type_path(),
        format!("{CRATE}::foo::Foo<{CRATE}::foo::Foo<core::option::Option<u8>, 1>, 2>")
    );
    assert_eq!(
        foo::Foo::<foo::Foo<Option<u8>, 1>, 2>::short_type_path(),
        "Foo<Foo<Option<u8>, 1>, 2>"
    );
    assert_eq!(
        foo::Pair::<bool, String>::type_path(),
        format!("{CRATE}::foo::Pair<bool, alloc::string::String>")
    );
    assert_eq!(
        foo::Pair::<bool, String>::short_type_path(),
        "Pair<bool, String>"
    );
}

#[test]
fn generic_paths_agree_across_threads() {
    let paths: Vec<usize> = (0..8)
        .map(|_| std::thread::spawn(|| foo::Foo::<i64, 9>::type_path().as_ptr() as usize))
        .collect::<Vec<_>>()
        .into_iter()
        .map(|t| t.join().unwrap())
        .collect();
    assert!(paths.iter().all(|&p| p == paths[0]));
    assert_eq!(foo::Foo::<i64, 9>::type_path().as_ptr() as usize, paths[0]);
}

#[test]
fn lifetimes_alone_do_not_make_a_type_generic() {
    let plain = format!("{CRATE}::foo::Plain");
    let module = format!("{CRATE}::foo");
    assert_eq!(
        strings::<foo::Plain>(),
        (
            plain.as_str(),
            "Plain",
            Some("Plain"),
            Some(CRATE),
            Some(module.as_str())
        )
    );
    assert_eq!(
        foo::Borrowed::<'static>::type_path(),
        format!("{CRATE}::foo::Borrowed")
    );
    assert_eq!(foo::Borrowed::<'static>::short_type_path(), "Borrowed");
    assert_eq!(foo::Mixed::<'static, u32>::short_type_path(), "Mixed<u32>");
}

#[test]
fn custom_paths_and_names() {
    assert_eq!(
        strings::<Custom>(),
        (
            "my_crate::foo::Custom",
            "Custom",
            Some("Custom"),
            Some("my_crate"),
            Some("my_crate::foo")
        )
    );
    assert_eq!(
        strings::<Renamed>(),
        (
            "my_crate::foo::Bar",
            "Bar",
            Some("Bar"),
            Some("my_crate"),
            Some("my_crate::foo")
        )
    );
    assert_eq!(
        CustomGeneric::<u8>::type_path(),
        "my_crate::generic::CustomGeneric<u8>"
    );
    assert_eq!(CustomGeneric::<u8>::short_type_path(), "CustomGeneric<u8>");
    assert_eq!(RawStrings::type_path(), "my_crate::raw::Raw");
}

#[test]
fn raw_identifier_keeps_its_prefix() {
    assert_eq!(r#match::type_path(), format!("{CRATE}::r#match"));
    assert_eq!(r#match::short_type_path(), "r#match");
    assert_eq!(r#match::type_ident(), Some("r#match"));
}

#[test]
fn framework_types_through_impl_type_path() {
    assert_eq!(strings::<u8>(), ("u8", "u8", Some("u8"), None, None));
    assert_eq!(strings::<str>(), ("str", "str", Some("str"), None, None));
    assert_eq!(
        strings::<String>(),
        (
            "alloc::string::String",
            "String",
            Some("String"),
            Some("alloc"),
            Some("alloc::string")
        )
    );
    assert_eq!(
        Vec::<Option<bool>>::type_path(),
        "alloc::vec::Vec<core::option::Option<bool>>"
    );
    assert_eq!(Vec::<Option<bool>>::short_type_path(), "Vec<Option<bool>>");
}

#[test]
fn strings_through_a_value() {
    let value: &dyn DynamicTypePath = &foo::Foo([1u8, 2, 3]);
    assert_eq!(value.reflect_short_type_path(), "Foo<u8, 3>");
    assert_eq!(value.reflect_type_ident(), Some("Foo"));
}

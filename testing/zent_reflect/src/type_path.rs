use crate::impl_type_path;

/// The names under which a type is reported: stable across compilations,
/// unlike `core::any::type_name`.
pub trait TypePath: 'static {
    /// `my_crate::foo::Foo<u8, 3>`
    fn type_path() -> &'static str;
    /// `Foo<u8, 3>`
    fn short_type_path() -> &'static str;
    /// `Foo`
    fn type_ident() -> Option<&'static str> {
        None
    }
    /// `my_crate`
    fn crate_name() -> Option<&'static str> {
        None
    }
    /// `my_crate::foo`
    fn module_path() -> Option<&'static str> {
        None
    }
}

/// The same names through a value, for trait objects.
pub trait DynamicTypePath {
    fn reflect_type_path(&self) -> &str;
    fn reflect_short_type_path(&self) -> &str;
    fn reflect_type_ident(&self) -> Option<&str>;
    fn reflect_crate_name(&self) -> Option<&str>;
    fn reflect_module_path(&self) -> Option<&str>;
}

impl<T: TypePath> DynamicTypePath for T {
    fn reflect_type_path(&self) -> &str {
        T::type_path()
    }
    fn reflect_short_type_path(&self) -> &str {
        T::short_type_path()
    }
    fn reflect_type_ident(&self) -> Option<&str> {
        T::type_ident()
    }
    fn reflect_crate_name(&self) -> Option<&str> {
        T::crate_name()
    }
    fn reflect_module_path(&self) -> Option<&str> {
        T::module_path()
    }
}

// The reflected primitives, `String` and `Option` get theirs from the
// macros that reflect them.
impl_type_path!(str);
impl_type_path!((in alloc::vec) Vec<T>);

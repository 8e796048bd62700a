// Faults of the inputs of the function-like macros.

zent::reflect::impl_type_path!(foo::Bar);
zent::reflect::impl_type_path!(foo::Bar<T> where T: Clone;);
zent::reflect::impl_type_path!((in ::a) Bar);
zent::reflect::impl_type_path!((a::b) Bar);
zent::reflect::impl_type_path!((in a::b) Bar extra);
zent::reflect::impl_type_path!((in a::b extra) Bar);
zent::reflect::impl_type_path!((in a::b as) Bar);
zent::reflect::impl_type_path!(::a::);

zent_reflect::impl_reflect_opaque!(::a::Foo(Debug) extra);
zent_reflect::impl_reflect_opaque!((in ::a) Foo);
zent_reflect::impl_reflect_opaque!(Foo(Debug Hash));
zent_reflect::impl_reflect_opaque!(Foo(from_reflect = false, from_reflect = true));
zent_reflect::impl_from_reflect_opaque!(Foo(type_path = false, type_path = true));
zent_reflect::impl_from_reflect_opaque!(#[doc = "x"]);

zent_reflect::impl_reflect! {
    struct NoTypePath {
        a: u8,
    }
}

zent_reflect::impl_reflect! {
    #[type_path = "a"]
    struct FieldFault {
        #[reflect(bogus)]
        a: u8,
    }
}

zent_reflect::impl_reflect!(fn not_an_item() {});

fn main() {}

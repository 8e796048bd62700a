// A function-like macro reports over its whole input, from the first token to
// the end of the last group, across lines; with no input, at the call.

zent_reflect::impl_reflect! {
    #[type_path = "a::b"]
    enum Foo<T> {
        Value(T),
    }
}

zent_reflect::impl_reflect_opaque!(u32);
zent_reflect::impl_from_reflect_opaque!(::a::Foo<T> (Clone));
zent::reflect::impl_type_path!();

fn main() {}

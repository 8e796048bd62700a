// A function-like macro reports over its whole input, from the first token to
// the end of the last group, across lines; with no input, at the call.

zent_reflect::impl_reflect! {
    #[type_path = "a::b"]
    enum Foo<T> {
        Value(T),
    }
}

zent::reflect::impl_type_path!();

fn main() {}

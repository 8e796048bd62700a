// Each derive reports at its own name inside `#[derive(...)]`.

#[derive(zent_reflect::FromReflect, zent::reflect::Reflect)]
#[type_path = "a::b"]
#[reflect(my::Foo, my::Bar)]
enum Choice {
    #[reflect(default)]
    First,
}

fn main() {}

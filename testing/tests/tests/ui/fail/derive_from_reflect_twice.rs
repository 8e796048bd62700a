// `derive(Reflect)` writes FromReflect too unless the container turns it off,
// so asking `derive(FromReflect)` beside it implements the trait twice.

#[derive(zent_reflect::FromReflect, zent::reflect::Reflect)]
#[type_path = "a::b"]
enum Choice {
    #[reflect(default)]
    First,
}

#[derive(zent_reflect::FromReflect, zent::reflect::Reflect)]
#[reflect(from_reflect = false)]
enum Alone {
    First,
}

fn main() {}

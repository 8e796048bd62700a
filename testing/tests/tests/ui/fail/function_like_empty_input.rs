// A function-like macro with no input reports at the call.

zent::reflect::impl_type_path!();

fn main() {}

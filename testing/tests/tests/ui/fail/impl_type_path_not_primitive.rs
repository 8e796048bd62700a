// Without a path, `impl_type_path!` takes its name for a primitive type; a
// type that needs an import fails the check at the name.

pub struct NotPrimitive;

zent_reflect::impl_type_path!(NotPrimitive);

fn main() {}

// `unsafe` needs a visibility in front of it. The error is the whole output:
// no trait and no type data.

#[zent_reflect::reflect_trait]
unsafe trait Marker {}

fn main() {}

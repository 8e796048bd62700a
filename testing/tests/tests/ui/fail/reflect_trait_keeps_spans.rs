// The trait comes back with its tokens where they were written, literals
// included, so a fault in it is reported at its place.

#[zent_reflect::reflect_trait]
pub trait Bytes {
    fn byte(&self) -> u8 {
        256
    }
    fn signed(&self) -> i8 {
        -129
    }
}

fn main() {}

// An attribute macro reports over the item it annotates.

#[zent_reflect::reflect_trait]
pub trait Speak {
    fn speak(&self) -> String;
}

#[zent_reflect::reflect_remote(other::Remote)]
struct Local(u32);

fn main() {}

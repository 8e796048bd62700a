// An attribute macro reports over the item it annotates.

#[zent_reflect::reflect_trait]
pub trait Speak {
    fn speak(&self) -> String;
}

#[zent_reflect::reflect_remote(other::Remote)]
struct Local(u32);

// A remote path may end in the arguments of a function trait.
#[zent_reflect::reflect_remote(other::Callback(u8) -> u16)]
struct Callback(u8);

fn main() {}

// A mirror that does not match its remote type is reported at the mirrored
// field's type: a field the remote type lacks, or one of another type.

mod other {
    pub struct Point {
        pub x: u8,
        pub y: u8,
    }
}

#[zent_reflect::reflect_remote(other::Point)]
pub struct Extra {
    pub x: u8,
    pub y: u8,
    pub z: u8,
}

#[zent_reflect::reflect_remote(other::Point)]
pub struct Retyped {
    pub x: u16,
    pub y: u8,
}

fn main() {}

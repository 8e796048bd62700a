// A field reflected through a wrapper of another remote type is reported at
// the wrapper's name.

mod other {
    pub struct Point {
        pub x: u8,
    }
    pub struct Size {
        pub w: u8,
    }
}

#[zent_reflect::reflect_remote(other::Point)]
pub struct PointW {
    pub x: u8,
}

#[derive(zent_reflect::Reflect)]
pub struct Window {
    #[reflect(remote = PointW)]
    pub size: other::Size,
}

fn main() {}

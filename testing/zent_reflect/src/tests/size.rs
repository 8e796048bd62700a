//! `reflect_remote` on a type from elsewhere, and `derive(Reflect)` on a
//! struct with a field reflected through the wrapper.

pub mod ext {
    /// Stands for a type of another crate, which cannot be derived.
    #[derive(Clone, Debug, Default, PartialEq)]
    pub struct Size {
        pub w: u8,
        pub h: u8,
    }
}

#[zent_reflect::reflect_remote(ext::Size)]
pub struct SizeWrapper {
    pub w: u8,
    pub h: u8,
}

#[derive(zent_reflect::Reflect, Debug, PartialEq)]
pub struct Window {
    pub title: String,
    #[reflect(remote = SizeWrapper)]
    pub size: ext::Size,
}

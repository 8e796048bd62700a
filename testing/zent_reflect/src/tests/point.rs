//! `derive(Reflect)` on a struct with container type data, custom
//! attributes, an ignored field that clones by `Clone` and a field that is
//! not serialized.

use super::{ReflectDefault, ReflectScaled, Tooltip};

#[derive(zent_reflect::Reflect, Default, Clone, Debug, PartialEq)]
#[reflect(Default, Scaled(2), @Tooltip("a point"))]
pub struct Point {
    #[reflect(@0.0..=1.0)]
    pub x: u8,
    #[reflect(ignore, clone)]
    pub hidden: u16,
    #[reflect(skip_serializing)]
    pub label: String,
}

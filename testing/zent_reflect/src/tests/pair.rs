//! `derive(Reflect)` on a generic tuple struct, with an ignored field that
//! cannot be cloned.

#[derive(zent_reflect::Reflect, Debug, PartialEq)]
pub struct Pair<T = u8, const N: usize = 3>(pub T, #[reflect(ignore)] pub u8, pub u32);

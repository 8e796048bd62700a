//! `derive(Reflect)` on an enum: every variant shape, a variant that cannot
//! be cloned and a field with a default.

use super::Tooltip;

#[derive(zent_reflect::Reflect, Debug, PartialEq)]
pub enum Shape {
    Dot,
    #[reflect(@Tooltip("a line"))]
    Line(f32, #[reflect(ignore, clone)] u8, u32),
    Rect {
        w: u8,
        #[reflect(default)]
        h: u8,
        #[reflect(ignore)]
        id: u16,
    },
}

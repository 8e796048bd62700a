//! The primitives and `String` as opaque values, compared, hashed, printed
//! and cloned through their own traits (floats without `Hash`).

use crate::impl_reflect_opaque;

impl_reflect_opaque!(bool(Clone, Debug, Hash, PartialEq, PartialOrd));
impl_reflect_opaque!(char(Clone, Debug, Hash, PartialEq, PartialOrd));
impl_reflect_opaque!(u8(Clone, Debug, Hash, PartialEq, PartialOrd));
impl_reflect_opaque!(u16(Clone, Debug, Hash, PartialEq, PartialOrd));
impl_reflect_opaque!(u32(Clone, Debug, Hash, PartialEq, PartialOrd));
impl_reflect_opaque!(u64(Clone, Debug, Hash, PartialEq, PartialOrd));
// Named by a path, a primitive is still named by its last identifier alone.
impl_reflect_opaque!(core::primitive::u128(Clone, Debug, Hash, PartialEq, PartialOrd));
impl_reflect_opaque!(usize(Clone, Debug, Hash, PartialEq, PartialOrd));
impl_reflect_opaque!(i8(Clone, Debug, Hash, PartialEq, PartialOrd));
impl_reflect_opaque!(i16(Clone, Debug, Hash, PartialEq, PartialOrd));
impl_reflect_opaque!(i32(Clone, Debug, Hash, PartialEq, PartialOrd));
impl_reflect_opaque!(i64(Clone, Debug, Hash, PartialEq, PartialOrd));
impl_reflect_opaque!(i128(Clone, Debug, Hash, PartialEq, PartialOrd));
impl_reflect_opaque!(isize(Clone, Debug, Hash, PartialEq, PartialOrd));
impl_reflect_opaque!(f32(Clone, Debug, PartialEq, PartialOrd));
impl_reflect_opaque!(f64(Clone, Debug, PartialEq, PartialOrd));
impl_reflect_opaque!((in alloc::string) String(Clone, Debug, Hash, PartialEq, PartialOrd));

// An enum mirror is matched against every remote variant without a
// wildcard: a variant the remote type lacks is reported at the mirrored
// variant, a remote variant the mirror lacks at the check's match, and a
// field of another type at the mirrored field's type.

mod other {
    pub enum Shape {
        Dot,
        Line(f32),
        Rect { w: f32 },
    }
}

#[zent_reflect::reflect_remote(other::Shape)]
pub enum Added {
    Dot,
    Line(f32),
    Rect { w: f32 },
    Circle(f32),
}

#[zent_reflect::reflect_remote(other::Shape)]
pub enum Missing {
    Dot,
    Line(f32),
}

#[zent_reflect::reflect_remote(other::Shape)]
pub enum Retyped {
    Dot,
    Line(u8),
    Rect { w: f32 },
}

fn main() {}

// A field whose type is not reflected is reported at the field's type. The
// casts of its access expressions (`&self.plain` as `&dyn PartialReflect`)
// are the macro's own tokens and are reported at the derive.

struct Plain;

#[derive(zent_reflect::Reflect)]
struct Holder {
    fine: u8,
    plain: Plain,
}

fn main() {}

// A container keyword the type cannot honour is reported at the keyword.

#[derive(zent_reflect::Reflect)]
#[reflect(Debug, Hash)]
struct NoHash {
    a: u8,
}

impl std::fmt::Debug for NoHash {
    fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
        f.write_str("NoHash")
    }
}

fn main() {}

/// Docs.
enum E<T> { A = 1 << 3, B(#[reflect(skip_serializing)] T, u8), C { x: <T as Tr>::X, y: fn(&mut u8) } }

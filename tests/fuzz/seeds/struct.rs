#[derive(Reflect)]
#[reflect(Debug, Hash(my_hash), from_reflect = false, where T: Default)]
#[type_path = "my_crate::foo"]
pub struct Foo<'a, T: Clone + 'a, const N: usize = 3> where T: Send {
    #[reflect(ignore)] a: &'a T,
    #[reflect(@0.0..=1.0, default = "path::to::f")] pub(crate) b: [T; N],
    c: Vec<Box<dyn Fn(u8) -> T + Send>>,
}

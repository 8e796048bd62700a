#[reflect_trait]
pub unsafe trait Speak<T>: Clone + 'static where T: Sized {
    const N: usize = { 1 + 2 };
    type Item<'a>: Iterator<Item = &'a u8> where Self: 'a;
    fn speak(&self, (a, b): (u8, u8)) -> String { match a { 0 => b.to_string(), _ => unsafe { x }.len()? } }
}

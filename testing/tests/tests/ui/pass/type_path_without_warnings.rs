// Every form of `derive(TypePath)` and `impl_type_path!` compiles without a
// warning of its own, also on a deprecated type.
#![deny(warnings)]

#[deprecated = "use New"]
#[derive(zent_reflect::TypePath)]
pub struct Old;

#[derive(zent::reflect::TypePath)]
#[type_path = "a::b"]
#[type_name = "Renamed"]
pub struct Custom<'a, T: Clone, const N: usize>
where
    T: Default,
{
    pub items: &'a [T; N],
}

pub mod elsewhere {
    pub struct Foreign<T>(pub T);
    pub struct Plain;
}

zent_reflect::impl_type_path!((in other::place) elsewhere::Foreign<T> where T: Clone);
zent_reflect::impl_type_path!((in other::place as Simple) elsewhere::Plain);

fn main() {
    use zent_reflect::TypePath;
    let _ = <Custom<'static, u8, 2>>::type_path();
    let _ = <elsewhere::Foreign<u8>>::type_path();
    let _ = elsewhere::Plain::type_path();
}

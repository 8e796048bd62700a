//! Type paths and a reflected trait, as a user of the framework sees them.

use zent_reflect::{CreateTypeData, Reflect, TypePath};

mod inventory {
    /// A plain type: its strings are constants.
    #[derive(zent_reflect::TypePath)]
    pub struct Apple;

    /// A generic type with a const parameter: its paths are built from its
    /// arguments the first time they are asked for.
    #[derive(zent_reflect::TypePath)]
    pub struct Crate<T, const N: usize>(pub [T; N]);

    /// Reported under a path of its own choosing.
    #[derive(zent_reflect::TypePath)]
    #[type_path = "orchard::fruit"]
    #[type_name = "Pear"]
    pub struct LocalPear;
}

/// Named as if it lived in another crate.
pub struct Basket;
zent_reflect::impl_type_path!((in market::stalls as WickerBasket) Basket);

fn show<T: TypePath + ?Sized>(how: &str) {
    println!("{how}");
    println!("  type_path        {}", T::type_path());
    println!("  short_type_path  {}", T::short_type_path());
    println!("  type_ident       {:?}", T::type_ident());
    println!("  crate_name       {:?}", T::crate_name());
    println!("  module_path      {:?}", T::module_path());
}

#[zent_reflect::reflect_trait]
pub trait Describe {
    fn describe(&self) -> String;
}

/// Names, as the framework reflects them.
impl Describe for String {
    fn describe(&self) -> String {
        format!("a dog called {self}")
    }
}

fn main() {
    show::<inventory::Apple>("#[derive(TypePath)] struct Apple;");
    show::<inventory::Crate<inventory::Apple, 12>>(
        "#[derive(TypePath)] struct Crate<T, const N: usize>, as Crate<Apple, 12>",
    );
    show::<inventory::LocalPear>(
        "#[type_path = \"orchard::fruit\"] #[type_name = \"Pear\"] struct LocalPear;",
    );
    show::<Basket>("impl_type_path!((in market::stalls as WickerBasket) Basket)");
    show::<u8>("impl_type_path!(u8), in the framework");
    show::<Vec<Option<char>>>("impl_type_path!((in alloc::vec) Vec<T>), as Vec<Option<char>>");

    let first = inventory::Crate::<u8, 3>::type_path();
    let again = inventory::Crate::<u8, 3>::type_path();
    println!();
    println!("Crate<u8, 3> built once: {}", std::ptr::eq(first, again));

    println!();
    println!("#[reflect_trait] trait Describe, with ReflectDescribe made for String");
    let describe = <ReflectDescribe as CreateTypeData<String>>::create_type_data(());
    let things: Vec<Box<dyn Reflect>> = vec![Box::new(String::from("Rex")), Box::new(7u8)];
    for thing in things {
        match describe.get(&*thing) {
            Some(d) => println!("  get:        {}", d.describe()),
            None => println!("  get:        None (not a registered type)"),
        }
        match describe.get_boxed(thing) {
            Ok(d) => println!("  get_boxed:  Ok, {}", d.describe()),
            Err(back) => println!(
                "  get_boxed:  Err, the box handed back (a u8: {})",
                back.is::<u8>()
            ),
        }
    }
}

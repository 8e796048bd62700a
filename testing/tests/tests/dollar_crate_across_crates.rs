//! `$crate` from the `macro_rules!` of two crates in one macro input: each
//! comes back from the core as its own, naming the crate of its macro.
#![deny(warnings)]

// Nothing of this crate is called `Description`: `crate::Description` would
// not resolve here.

pub struct Local(pub u8);

macro_rules! local_described_trait {
    ($name:ident) => {
        zent_tests::described_trait!($name, $crate::Local);
    };
}

local_described_trait!(Describe);

struct Dog;

impl Describe for Dog {
    fn local(&self) -> Local {
        Local(3)
    }
    fn description(&self) -> zent_tests::Description {
        zent_tests::Description("dog")
    }
}

#[test]
fn each_dollar_crate_names_the_crate_of_its_macro() {
    assert_eq!(Dog.local().0, 3);
    assert_eq!(Dog.description().0, "dog");
    fn is_clone<T: Clone>() {}
    is_clone::<ReflectDescribe>();
}

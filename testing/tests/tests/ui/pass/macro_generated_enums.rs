// Enums written by a `macro_rules!` macro are reflected as if written out:
// container, variant and field attribute lists built of substituted
// fragments.
#![deny(warnings)]

use zent_reflect::enums::{DynamicEnum, Enum};
use zent_reflect::{FromReflect, PartialReflect, Typed};

fn make() -> Vec<u8> {
    vec![9]
}

#[derive(Debug, PartialEq)]
pub struct Note(&'static str);

macro_rules! reflected {
    ($b:literal, $func:literal, $ty:ty, $e:expr, $name:ident) => {
        #[derive(zent_reflect::Reflect, Debug, PartialEq)]
        #[reflect(from_reflect = $b, PartialEq)]
        enum Choice {
            #[reflect(@$e)]
            First(#[reflect(default = $func)] $ty),
            $name { #[reflect(ignore)] x: u8 },
        }

        #[derive(zent_reflect::Reflect, zent_reflect::FromReflect)]
        #[reflect(from_reflect = $b)]
        enum Only {
            First(#[reflect(default = $func)] $ty),
        }
    };
}

reflected!(false, "make", Vec<u8>, Note("first"), Second);

fn main() {
    let first = Choice::First(vec![1]);
    assert_eq!(first.variant_name(), "First");
    assert_eq!(Choice::Second { x: 1 }.field_len(), 0);
    assert_eq!(first.reflect_partial_eq(&Choice::First(vec![1])), Some(true));
    let info = Choice::type_info().as_enum().unwrap();
    assert_eq!(info.variant("First").unwrap().custom_attributes().get(), Some(&Note("first")));
    let Some(Only::First(made)) = Only::from_reflect(&DynamicEnum::new("First", ())) else {
        panic!("the default makes the field");
    };
    assert_eq!(made, vec![9]);
}

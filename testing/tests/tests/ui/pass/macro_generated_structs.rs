// Structs written by a `macro_rules!` macro are reflected as if written out:
// container and field attribute lists built of substituted fragments, and
// `impl_reflect!` fed by one.
#![deny(warnings)]

use zent_reflect::structs::Struct;
use zent_reflect::{CreateTypeData, FromReflect, PartialReflect, TypePath};

#[derive(Clone)]
pub struct ReflectDefault;

impl<T: Default> CreateTypeData<T> for ReflectDefault {
    fn create_type_data(_input: ()) -> Self {
        ReflectDefault
    }
}

fn hash_it<T>(_: &T) -> u64 {
    7
}

fn make() -> u16 {
    9
}

fn copy_it(value: &u16) -> u16 {
    *value
}

macro_rules! reflected {
    ($name:ident<$t:ident>, $p:path, $f:path, $b:literal, $default:literal, $clone:literal, $ty:ty, $e:expr) => {
        #[derive(zent_reflect::Reflect, Default, PartialEq, Debug)]
        #[reflect($p, Hash($f), PartialEq, from_reflect = $b, @$e, where $ty: Clone, $t: Default + PartialEq)]
        struct $name<$t> {
            #[reflect(default = $default, clone = $clone)]
            a: u16,
            #[reflect(ignore, @$e)]
            b: $ty,
            c: $t,
        }
    };
}

reflected!(Generated<T>, Default, hash_it, true, "make", "copy_it", Vec<u8>, 1 + 2);

mod elsewhere {
    pub struct Foo<'a> {
        pub a: u8,
        pub m: std::marker::PhantomData<&'a ()>,
    }
}
use elsewhere::Foo;

macro_rules! implemented {
    ($path:expr, $v:vis $name:ident<$l:lifetime>($t:ty)) => {
        zent_reflect::impl_reflect! {
            #[reflect(from_reflect = false)]
            #[type_path = $path]
            $v struct $name<$l> {
                a: $t,
                #[reflect(ignore)]
                m: std::marker::PhantomData<&$l ()>,
            }
        }
    };
}

implemented!("a::b", pub Foo<'a>(u8));

fn main() {
    let value = Generated::<u8> { a: 1, b: vec![2], c: 3 };
    assert_eq!(value.reflect_hash(), Some(7));
    assert_eq!(value.field_len(), 2);
    assert_eq!(value.reflect_partial_eq(&Generated::<u8> { a: 1, b: vec![2], c: 3 }), Some(true));
    let back = Generated::<u8>::from_reflect(&zent_reflect::structs::DynamicStruct::default()).unwrap();
    // The container's default, then the field's own default for the
    // missing field.
    assert_eq!(back, Generated { a: 9, b: Vec::new(), c: 0 });
    assert_eq!(Foo::type_path(), "a::b::Foo");
    let foo = Foo { a: 1, m: std::marker::PhantomData };
    assert!(foo.field("a").is_some());
    let _ = make();
}

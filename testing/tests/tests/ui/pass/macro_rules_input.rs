// Input written by a `macro_rules!` macro crosses the bridge intact: `$crate`
// stays the compiler's own identifier, substituted fragments stay invisible
// groups, and the expansion still resolves where the input was written.
#![deny(warnings)]

pub struct Thing(pub u32);

macro_rules! speaking_trait {
    ($name:ident, $arg:ty, $default:expr) => {
        #[zent_reflect::reflect_trait]
        pub trait $name {
            fn thing(&self) -> $crate::Thing;
            fn with(&self, value: $arg) -> $arg {
                let _ = $default;
                value
            }
        }
    };
}

speaking_trait!(Speak, Vec<u8>, 1 + 2);

struct Dog;

impl Speak for Dog {
    fn thing(&self) -> Thing {
        Thing(7)
    }
}

fn main() {
    assert_eq!(Dog.thing().0, 7);
    assert_eq!(Dog.with(vec![1]), vec![1]);
    fn is_clone<T: Clone>() {}
    is_clone::<ReflectSpeak>();
}

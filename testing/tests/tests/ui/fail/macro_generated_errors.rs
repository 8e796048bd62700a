// A fragment that holds what the grammar refuses gets the message the same
// tokens get written out, at the fragment's own tokens.

macro_rules! type_path_of {
    ((in $m:path) $t:ty) => {
        zent_reflect::impl_type_path!((in $m) $t);
    };
}

zent_reflect::impl_type_path!((in a) &u8);
type_path_of!((in a) &u8);

zent_reflect::impl_type_path!((in ::a::b) Foo);
type_path_of!((in ::a::b) Foo);

macro_rules! opaque {
    ($t:ty) => {
        zent_reflect::impl_reflect_opaque!($t);
    };
}

zent_reflect::impl_reflect_opaque!([u8; 4]);
opaque!([u8; 4]);

macro_rules! reflected {
    ($name:ident, Hash($e:expr)) => {
        #[derive(zent_reflect::Reflect)]
        #[reflect(Hash($e))]
        struct $name;
    };
    ($name:ident, from_reflect = $l:literal) => {
        #[derive(zent_reflect::Reflect)]
        #[reflect(from_reflect = $l, Debug)]
        struct $name;
    };
}

#[derive(zent_reflect::Reflect)]
#[reflect(Hash(1 + 2))]
struct Direct;
reflected!(Generated, Hash(1 + 2));

#[derive(zent_reflect::Reflect)]
#[reflect(from_reflect = "yes", Debug)]
struct DirectSwitch;
reflected!(GeneratedSwitch, from_reflect = "yes");

fn main() {}

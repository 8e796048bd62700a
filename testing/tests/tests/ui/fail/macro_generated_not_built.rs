// The macros whose expansion is not built yet read macro-generated input in
// the grammars only they use: container and field attribute lists and
// remote types. Each accepts it and answers only that
// its expansion is not built yet. (Structs so written are reflected:
// ui/pass/macro_generated_structs.rs.)

macro_rules! reflected {
    ($b:literal, $func:literal, $ty:ty, $e:expr) => {
        #[derive(zent_reflect::FromReflect)]
        #[reflect(type_path = $b)]
        enum Choice {
            #[reflect(@$e)]
            First(#[reflect(default = $func)] $ty),
        }
    };
}

reflected!(false, "make", Vec<u8>, 1 + 2);

macro_rules! implemented {
    ($v:vis $l:lifetime $t:ty, $remote:path) => {
        #[zent_reflect::reflect_remote($remote)]
        $v struct Local<$l>(&$l $t);
    };
}

implemented!(pub 'a str, other::Remote<'static>);

fn main() {}

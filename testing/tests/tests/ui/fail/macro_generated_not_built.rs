// The macros whose expansion is not built yet read macro-generated input in
// the grammars only they use: container and field attribute lists and remote
// types. Each accepts it and answers only that its expansion is not built
// yet.

macro_rules! reflected {
    ($name:ident<$t:ident>, $p:path, $f:path, $b:literal, $func:literal, $ty:ty, $e:expr) => {
        #[derive(zent_reflect::Reflect, zent_reflect::TypePath)]
        #[reflect($p, Hash($f), PartialEq, from_reflect = $b, @$e, where $ty: $p)]
        struct $name<$t> {
            #[reflect(default = $func, clone = $func)]
            a: $t,
            #[reflect(ignore, @$e)]
            b: $ty,
        }

        #[derive(zent_reflect::FromReflect)]
        #[reflect(type_path = $b)]
        enum Choice {
            #[reflect(@$e)]
            First(#[reflect(default = $func)] $ty),
        }
    };
}

reflected!(Generated<T>, Default, std::hash::Hash::hash, false, "make", Vec<u8>, 1 + 2);

macro_rules! implemented {
    ($path:expr, $v:vis $name:ident<$l:lifetime>($t:ty), $remote:path) => {
        zent_reflect::impl_reflect! {
            #[type_path = $path]
            $v struct $name<$l> {
                a: &$l $t,
            }
        }

        #[zent_reflect::reflect_remote($remote)]
        $v struct Local<$l>(&$l $t);
    };
}

implemented!("a::b", pub Foo<'a>(str), other::Remote<'static>);

fn main() {}

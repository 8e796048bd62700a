// `reflect_remote`, whose expansion is not built yet, reads a remote type and
// an item stamped out by a declarative macro, and answers only that its
// expansion is not built yet. (Structs and enums so written are reflected:
// ui/pass/macro_generated_*.rs.)

macro_rules! implemented {
    ($v:vis $l:lifetime $t:ty, $remote:path) => {
        #[zent_reflect::reflect_remote($remote)]
        $v struct Local<$l>(&$l $t);
    };
}

implemented!(pub 'a str, other::Remote<'static>);

fn main() {}

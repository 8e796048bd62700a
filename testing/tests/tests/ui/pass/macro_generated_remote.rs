// `reflect_remote` reads a remote path, a visibility and field types that a
// `macro_rules!` macro substituted, as if written out.
#![deny(warnings)]

use zent_reflect::structs::Struct;

mod other {
    pub struct Holder<T> {
        pub value: T,
        pub name: String,
    }
}

macro_rules! mirrored {
    ($v:vis $name:ident<$t:ident>, $remote:path, $ty:ty) => {
        #[zent_reflect::reflect_remote($remote)]
        $v struct $name<$t> {
            pub value: $t,
            pub name: $ty,
        }
    };
}

mirrored!(pub HolderW<T>, other::Holder<T>, String);

fn main() {
    let holder = HolderW(other::Holder {
        value: 3u8,
        name: "a".to_owned(),
    });
    assert_eq!(
        holder
            .field("value")
            .and_then(|v| v.try_downcast_ref::<u8>()),
        Some(&3)
    );
    assert_eq!(holder.0.name, "a");
}

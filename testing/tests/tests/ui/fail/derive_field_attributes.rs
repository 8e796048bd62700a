// Faults of the `#[reflect(...)]` lists on fields and variants. Every faulty
// field and variant of a type is reported in one expansion.
use zent_reflect::{FromReflect, Reflect, TypePath};

#[derive(Reflect)]
struct Fields {
    #[reflect]
    not_a_list: u8,
    #[reflect = "ignore"]
    name_value: u8,
    #[reflect(Ignore)]
    case_matters: u8,
    #[reflect(ignore, skip_serializing)]
    ignored_twice: u8,
    #[reflect(ignore)]
    #[reflect(ignore)]
    ignored_in_two_lists: u8,
    #[reflect(clone, clone)]
    cloned_twice: u8,
    #[reflect(default, default = "make")]
    defaulted_twice: u8,
    #[reflect(remote = RemoteTypeWrapper)]
    #[reflect(remote = RemoteType)]
    two_remotes: u8,
    #[reflect(clone = my_clone_func)]
    clone_not_a_string: u8,
    #[reflect(default = "not a path")]
    default_not_a_path: u8,
    #[reflect(remote)]
    remote_without_type: u8,
    #[reflect(skip)]
    #[reflect(clone, clone)]
    two_faulty_lists: u8,
    #[reflect(skip, hidden)]
    one_message_per_list: u8,
    #[reflect(@)]
    empty_custom_attribute: u8,
    /// Doc comments and other attributes are passed over.
    #[reflect(ignore)]
    #[allow(dead_code)]
    fine: u8,
}

// Brackets and braces are accepted on fields.
#[derive(Reflect)]
struct Delimiters(#[reflect[ignore]] u8, #[reflect{skip_serializing, bogus}] u8);

// A variant's field faults hide its own; the next faulty variant follows.
#[derive(FromReflect)]
enum Variants {
    #[reflect(bad_variant)]
    A(#[reflect(bad_field)] u8),
    B,
    #[reflect(clone, clone)]
    C,
    D {
        #[reflect]
        x: u8,
    },
}

// `derive(TypePath)` builds the whole model, so it reports field faults and
// the union error too.
#[derive(TypePath)]
struct TypePathFields {
    #[reflect(bogus)]
    a: u8,
}

#[derive(TypePath)]
union TypePathUnion {
    a: u8,
}

fn main() {}

// Faults of the attributes written on the type: each stops its derive at the
// first one, in source order.
use zent_reflect::{FromReflect, Reflect, TypePath};

#[derive(Reflect)]
#[repr(C)]
#[reflect[Debug]]
struct Brackets;

#[derive(Reflect)]
#[reflect{Debug}]
struct Braces;

#[derive(Reflect)]
#[type_path = 1]
struct PathNotAString;

#[derive(Reflect)]
#[type_path = "a"]
#[type_name = b"Name"]
struct NameNotAString;

#[derive(TypePath)]
#[type_name = "Baz"]
struct NameWithoutPath;

#[derive(Reflect)]
#[type_path = "::a::b"]
struct LeadingColons;

#[derive(Reflect)]
#[type_path = "a::b c"]
struct TwoPaths;

#[derive(Reflect)]
#[type_path = "a"]
#[type_name = "not an ident"]
struct BadName;

// Only the first faulty list is reported.
#[derive(Reflect)]
#[reflect(from_reflect)]
#[reflect(Hash(a b))]
struct FirstListOnly;

// Attribute faults come before the type-name check.
#[derive(Reflect)]
#[type_name = "X"]
#[reflect[Debug]]
struct AttributesFirst;

// Container faults come before field faults.
#[derive(FromReflect)]
#[reflect(Debug, Debug(my_debug))]
struct ContainerBeforeFields {
    #[reflect(bogus)]
    a: u8,
}

#[derive(Reflect)]
union Union {
    a: u8,
}

fn main() {}

// Faults of the items and arguments of the attribute macros.

#[zent_reflect::reflect_trait]
unsafe trait Marker {}

#[zent_reflect::reflect_trait]
struct NotATrait;

#[zent_reflect::reflect_trait]
#[doc = "attributes alone"]
fn not_a_trait() {}

#[zent_reflect::reflect_remote(a::Remote extra)]
struct ExtraArgument(u8);

#[zent_reflect::reflect_remote()]
struct NoArgument(u8);

#[zent_reflect::reflect_remote(a::Remote)]
union RemoteUnion {
    a: u8,
}

#[zent_reflect::reflect_remote(a::Remote)]
struct RemoteFields {
    #[reflect(bogus)]
    a: u8,
    #[reflect(ignore, ignore)]
    b: u8,
}

#[zent_reflect::reflect_remote(a::Remote)]
fn not_an_item() {}

fn main() {}

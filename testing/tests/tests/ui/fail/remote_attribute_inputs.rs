// What `reflect_remote` cannot take: an item that is neither struct nor
// enum, a union, arguments that are not one type path, and a remote path
// with parenthesized arguments, which has no expression form.

#[zent_reflect::reflect_remote(other::Remote)]
fn function() {}

#[zent_reflect::reflect_remote(other::Remote)]
union Both {
    a: u8,
}

#[zent_reflect::reflect_remote(other::Remote, other::Second)]
struct Two(u8);

#[zent_reflect::reflect_remote(other::Callback(u8) -> u16)]
struct Callback(u8);

fn main() {}

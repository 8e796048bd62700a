// Whatever the input, even text that is no Rust item, the macro leaves nothing
// behind: the items around the calls still compile and nothing is added.

zent_reflect::load_type_registrations!();
zent_reflect::load_type_registrations!(@@ !! struct ;;);
zent::reflect::load_type_registrations! { fn ( [ ] ) => {} }
zent_reflect::load_type_registrations![r#type 'a 0x1_u8 "text" b'x' #[attr] $];

fn in_function_body() -> u32 {
    zent_reflect::load_type_registrations!(not an expression);
    7
}

fn main() {
    assert_eq!(in_function_body(), 7);
}

#[$(reflect(Debug))] #[type_path = $("a::b")]
$(pub(crate)) struct Foo<$('a), 'r: $('a), $(T): $(Clone) + $(?Sized), const N: usize = $({ 2 + 3 })>
where $(Vec<u8>): $(Clone), for<$('h)> fn(&$('h) $(T)): Copy {
    #[reflect(default = $("f"), @$(1 + 2))] $() a: &$('a) $(T),
    b: [$(u8); $(1 + 1) * 2],
    c: $(Box<dyn Fn($(u8)) -> $(T) + Send>),
}
$() trait A: $(Debug) { fn f<$('a)>(&$('a) self, $((x, y)): $((u8, u8))) -> &$('a) $(str) $({ x }) }

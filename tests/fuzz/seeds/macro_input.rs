(in my_crate::foo as Bar) ::a::Foo<T: ?Sized, const N: usize> where T: Clone (Debug, PartialEq(eq), from_reflect = false)

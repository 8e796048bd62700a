/*
 * Tests the parsers for whole Rust items: structs, enums and unions as a derive receives them, and
 * trait definitions. Source is lexed and parsed to its end, and the tree is then printed and
 * compared with the original tokens, inspected field by field, or, for bad input, replaced by an
 * error whose text and place are checked. The last test builds its streams by hand, because the
 * groups a declarative macro leaves behind cannot be written as source.
 */
#include <gtest/gtest.h>

#include <string>

#include "syntax/items/derive_input.hpp"
#include "syntax/items/trait_item.hpp"
#include "syntax/tokens/lexer.hpp"
#include "tree_test_util.hpp"

using namespace zent::syntax;
using zent::syntax::testing::failure;
using zent::syntax::testing::print;

namespace {

// Parses `source` whole with `parser`, prints the tree back, and checks that
// it gives the same tokens, with the same spans on identifiers, literals and
// groups (a multi-character operator may carry one span for all its puncts).
template <class F>
void expect_round_trip(std::string_view source, F&& parser) {
  SCOPED_TRACE(std::string(source));
  // The map turns an error's offset back into source text for the message in the catch block.
  SourceMap map;
  TokenStream ts = lex(source, &map);
  TokenStream out;
  // A parse error becomes an ordinary test failure here, so the caller's loop goes on to its next
  // source.
  try {
    to_tokens(parse_all(ts, parser), out);
  } catch (const Error& e) {
    ADD_FAILURE() << e.message() << " at `" << map.snippet(e.messages()[0].start) << "`";
    return;
  }
  // This has to stop the function on a mismatch, because the loop below indexes `out` by the
  // length of `ts`.
  ASSERT_TRUE(same_tokens(out, ts)) << to_string(out);
  for (uint32_t i = 0; i < ts.size(); ++i) {
    if (ts[i].kind != TokenKind::Punct) {
      EXPECT_EQ(out[i].span, ts[i].span) << "token " << i;
    }
  }
}

// The tokens are stored in the caller's variable and so stay alive beside the returned tree.
// Another call with the same `keep` overwrites them, so finish reading one tree before deriving
// the next, as the Model test does.
DeriveInput derive(std::string_view source, TokenStream& keep) {
  keep = lex(source);
  return parse_all(keep, parse_derive_input);
}

}  // namespace

// A where clause has two places: before the braces of a struct with named fields, but after the
// parentheses of a tuple struct. The tree stores it in the generics in both cases, so printing has
// to pick the place from the kind of fields.
TEST(DeriveInput, RoundTrips) {
  const char* cases[] = {
      "struct A;",
      "pub struct A { a: u8, pub b: Vec<T>, }",
      "struct A { #[reflect(ignore)] pub(crate) a: u8, b: &'a str }",
      "struct A(u8, pub (u8, u16), pub(crate) T);",
      "struct A<T>(T) where T: Clone;",
      "struct A<T> where T: Clone { t: T }",
      "struct A<T> where T: Clone;",
      // An empty where clause still prints its `where`.
      "struct A<T> where { t: T }",
      "struct A<T>(T) where;",
      // The compiler rejects a variant's visibility; it stays for it to see.
      "enum E { pub A }",
      "struct A<'a, T: 'a + ?Sized, const N: usize = 3> { x: [&'a T; N] }",
      "/// doc\n#[derive(Reflect)]\n#[reflect(Debug, PartialEq)]\npub(in crate::x) struct A { r#type: u8, _: u8 }",
      "enum E { A, B(u8, T), C { x: u8, }, D = 1 + 2, #[reflect(ignore)] F = -3, }",
      "enum E<T> where T: Default { A(T) }",
      "enum E {}",
      "union U { a: u8, b: core::mem::ManuallyDrop<T> }",
      "union U<T> where T: Copy { a: T }",
      "struct A { f: fn(u8) -> u8, g: Box<dyn Fn(&str) + Send + 'static>, h: <T as Tr>::X }",
  };
  for (const char* c : cases) expect_round_trip(c, parse_derive_input);
}

TEST(DeriveInput, Model) {
  TokenStream keep;
  DeriveInput s = derive("#[a] pub struct S<T> where T: X { a: u8, #[b] c: T }", keep);
  EXPECT_EQ(s.kind, DataKind::Struct);
  EXPECT_EQ(s.ident.text, "S");
  EXPECT_EQ(s.vis.kind, VisibilityKind::Public);
  ASSERT_EQ(s.attrs.size(), 1u);
  // The clause is found in the generics although in the source it follows the name and the
  // parameter list.
  EXPECT_TRUE(s.generics.where_clause.has_value());
  ASSERT_EQ(s.fields.kind, FieldsKind::Named);
  ASSERT_EQ(s.fields.size(), 2u);
  EXPECT_EQ(s.fields[1].ident->text, "c");
  EXPECT_EQ(print(s.fields[1].ty), "T");
  EXPECT_TRUE(s.fields[1].attrs[0].path_is("b"));

  DeriveInput t = derive("struct T(u8, pub String);", keep);
  ASSERT_EQ(t.fields.kind, FieldsKind::Unnamed);
  EXPECT_FALSE(t.fields[0].ident.has_value());
  EXPECT_EQ(print(t.fields[1].ty), "String");

  // Variant C has a body and a discriminant at once, so reading the braces must not end the
  // variant.
  DeriveInput e = derive("enum E { A, B(u8), C { x: u8 } = 4 }", keep);
  ASSERT_EQ(e.kind, DataKind::Enum);
  ASSERT_EQ(e.variants.size(), 3u);
  EXPECT_EQ(e.variants.items[0].fields.kind, FieldsKind::Unit);
  EXPECT_EQ(e.variants.items[1].fields.kind, FieldsKind::Unnamed);
  EXPECT_EQ(e.variants.items[2].fields.kind, FieldsKind::Named);
  ASSERT_TRUE(e.variants.items[2].discriminant.has_value());
  EXPECT_EQ(print(*e.variants.items[2].discriminant), "4");
}

// An expected string is the source text at the error, a colon and the message. The list of
// accepted tokens narrows as the parser advances: after `struct A<T>` there are four ways to go
// on, but after `struct A<T>(T) where T: X` only `;` is left.
TEST(DeriveInput, Errors) {
  const std::pair<const char*, const char*> cases[] = {
      {"fn foo() {}", "fn: expected one of: `struct`, `enum`, `union`"},
      {"pub", "pub: unexpected end of input, expected one of: `struct`, `enum`, `union`"},
      {"#[a] pub trait A {}", "trait: expected one of: `struct`, `enum`, `union`"},
      {"struct A { a: u8 b: u8 }", "b: expected `,`"},
      {"struct A { fn: u8 }", "fn: expected identifier, found keyword `fn`"},
      {"struct A<T>", "struct: unexpected end of input, expected one of: `where`, parentheses, curly braces, `;`"},
      {"struct A<T> = 1;", "=: expected one of: `where`, parentheses, curly braces, `;`"},
      // A where clause before the parentheses makes them no tuple struct.
      {"struct A<'a, 'b> where 'a: 'b (T);", "(: expected curly braces or `;`"},
      {"struct A<T>(T) where T: X", "struct: unexpected end of input, expected `;`"},
      {"struct A(T) {}", "{: expected `where` or `;`"},
      {"enum E { A(u8) B }", "B: expected `,`"},
      {"enum E;", ";: expected curly braces"},
      {"union U(u8);", "(: expected curly braces"},
      {"union U;", ";: expected curly braces"},
      // Leftovers after the item, and inside a group the item did not consume.
      {"struct A; x", "x: unexpected token"},
      {"enum E { A } ;", ";: unexpected token"},
      {"#[a b] struct A;", "b: unexpected token, expected `]`"},
  };
  for (const auto& [source, expected] : cases) {
    SCOPED_TRACE(source);
    // The top-level end of input has the call site as span: no snippet.
    std::string got = failure(source, parse_derive_input);
    std::string want = expected;
    // The table writes these cases with a leading word for the reader. Cutting up to the colon
    // leaves the empty snippet that is really produced, so `pub: unexpected end ...` is compared
    // as `: unexpected end ...`.
    if (want.rfind("struct: unexpected end", 0) == 0 || want.rfind("pub: unexpected end", 0) == 0)
      want = want.substr(want.find(':'));
    EXPECT_EQ(got, want);
  }
}

// The input that ends here is the content of the braces, so there is a token to point at, unlike
// at the end of the whole source. The brace is the first character of the third line, and
// positions count from 1.
TEST(DeriveInput, MissingFieldTypeIsReportedAtTheClosingBrace) {
  SourceMap map;
  TokenStream ts = lex("struct A {\n    a: \n}", &map);
  try {
    parse_all(ts, parse_derive_input);
    // Reached only if the parser accepted the source without throwing.
    FAIL();
  } catch (const Error& e) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the list of expected tokens open.
    EXPECT_EQ(e.message().rfind("unexpected end of input, expected", 0), 0u) << e.message();
    SourcePosition p = map.position(e.messages()[0].start);
    EXPECT_EQ(p.line, 3u);
    EXPECT_EQ(p.column, 1u);
  }
}

// As with structs, marks without content are kept, so `trait A: {}` and `trait A where {}` print
// their colon and `where`. An associated type may have its clause before the `=`, as C does, or
// after the type, as D does, and it has to be printed on the side where it was read.
TEST(ItemTrait, RoundTrips) {
  const char* cases[] = {
      "trait A {}",
      "pub unsafe auto trait A {}",
      "pub(crate) trait Speak: Clone + Send + 'static where Self: Sized { fn speak(&self) -> String; }",
      "trait A<'a, T: ?Sized>: for<'b> Fn(&'b T) {}",
      "trait A where {}",
      "trait A: {}",
      "trait A { #![allow(x)] /// doc\n const X: u8; const Y: u8 = 1 + 2; const _: () = (); }",
      "trait A { fn a(self); fn b(&self); fn c(&'a mut self, x: u8) -> u8; fn d(mut self); "
      "fn e(self: Box<Self>); fn f(self: &Rc<Self>, (a, b): (u8, u8), mut c: u8, _: u8) {} }",
      "trait A { const fn a(); async fn b(); unsafe fn c(); extern \"C\" fn d(); extern fn e(); "
      "const unsafe extern \"C\" fn f<T>(t: T) -> impl Iterator<Item = T> + Send where T: Copy { loop {} } }",
      "trait A { unsafe extern \"C\" fn f(a: i32, ...); unsafe extern \"C\" fn g(a: i32, rest: ...); }",
      "trait A { #[inline] fn f(#[attr] x: u8, &Foo { a }: &Foo) { #![inner] let y = x; } }",
      "trait A { type Item; type B: Clone + 'static = u8; type C<'a>: Bound where Self: 'a = &'a u8; "
      "type D<T> = Vec<T> where T: Copy; type E: ?Sized; }",
      "trait A { m!(x); n! { y } ::p::q![z]; }",
      "trait A { fn f() where Self: Sized; fn g<T>() -> T where T: Default { T::default() } }",
  };
  for (const char* c : cases) expect_round_trip(c, parse_item_trait);
}

TEST(ItemTrait, Model) {
  TokenStream ts = lex(
      "#[a] pub trait T: A + 'b { #![i] const X: u8 = 1; fn f(&self, x: u8); type Y; m!(); }");
  ItemTrait t = parse_all(ts, parse_item_trait);
  EXPECT_EQ(t.ident.text, "T");
  // The outer `#[a]` and the inner `#![i]` from within the braces share one list, the outer one
  // first. The inner attribute is therefore not among the four items.
  ASSERT_EQ(t.attrs.size(), 2u);
  EXPECT_EQ(t.attrs[1].style, AttrStyle::Inner);
  // A lifetime counts as a supertrait bound too, so `A + 'b` makes two.
  EXPECT_EQ(t.supertraits.size(), 2u);
  ASSERT_EQ(t.items.size(), 4u);
  EXPECT_EQ(t.items[0].kind, TraitItemKind::Const);
  ASSERT_EQ(t.items[1].kind, TraitItemKind::Fn);
  const Signature& sig = t.items[1].as_fn()->sig;
  // The receiver is an input like the others: `&self` is at index 0 and moves `x` to index 1.
  ASSERT_EQ(sig.inputs.size(), 2u);
  ASSERT_NE(sig.inputs.items[0].receiver(), nullptr);
  EXPECT_TRUE(sig.inputs.items[0].receiver()->ampersand.has_value());
  ASSERT_NE(sig.inputs.items[1].typed(), nullptr);
  EXPECT_EQ(print(sig.inputs.items[1].typed()->ty), "u8");
  EXPECT_EQ(t.items[2].kind, TraitItemKind::Type);
  EXPECT_EQ(t.items[3].kind, TraitItemKind::Macro);
}

// Receivers are judged by what came before them: `self` after a typed argument is unexpected,
// while one after another receiver gets a message of its own. No case here ends at the top level,
// so the expected strings are compared as they stand.
TEST(ItemTrait, Errors) {
  const std::pair<const char*, const char*> cases[] = {
      {"trait A = B;", "=: expected curly braces"},
      {"struct A {}", "struct: expected `trait`"},
      {"trait A { fn f(x: u8, self); }", "self: unexpected method receiver"},
      {"trait A { fn f(self, &self); }", "self: unexpected second method receiver"},
      {"trait A { fn f() }", "}: unexpected end of input, expected curly braces or `;`"},
      {"trait A { fn f() -> u8 = 1; }", "=: expected curly braces or `;`"},
      {"trait A { 1 }", "1: expected one of: `fn`, `const`, `type`, identifier, `self`, `super`, `crate`, `::`"},
      {"trait A { pub x }", "x: expected one of: `fn`, `const`, `type`"},
      {"trait A { const 1: u8; }",
       "1: expected one of: identifier, `_`, `async`, `unsafe`, `extern`, `fn`"},
      {"trait A { type X }", "}: expected `;`"},
      {"trait A {} x", "x: unexpected token"},
  };
  for (const auto& [source, expected] : cases) {
    SCOPED_TRACE(source);
    EXPECT_EQ(failure(source, parse_item_trait), expected);
  }
}

// Such items are kept as Verbatim, not as Fn or Type, so code that looks for methods by kind will
// not find `f` here. Their tokens still print unchanged. An item keyword has to follow, though:
// `pub x` is among the errors above.
TEST(ItemTrait, VisibilityOrDefaultOnAnItemIsKeptAsWritten) {
  TokenStream ts = lex("trait A { pub fn f(); default type X = u8; }");
  ItemTrait t = parse_all(ts, parse_item_trait);
  ASSERT_EQ(t.items.size(), 2u);
  EXPECT_EQ(t.items[0].kind, TraitItemKind::Verbatim);
  EXPECT_EQ(t.items[1].kind, TraitItemKind::Verbatim);
  EXPECT_EQ(print(t), to_string(ts));
}

// `$(#[$m:meta])* $vis:vis struct $name { $fvis:vis $f: $t:ty }` and
// `enum E { A = $e:expr }` as a declarative macro hands them over: every
// fragment but the identifiers inside an invisible group.
TEST(DeriveInput, MacroFragmentsInInvisibleGroups) {
  TokenStream ts;
  // Runs `inside` between opening and closing a group without delimiters. The handle from `open`
  // goes back to `close`, so a callback has to close the groups it opens itself before it returns.
  auto none = [&](auto&& inside) {
    uint32_t g = ts.open(Delimiter::None);
    inside();
    ts.close(g);
  };
  // The `#` and the brackets belong to the macro's own text and stay outside; just the attribute's
  // content between them is a fragment.
  ts.punct('#', Spacing::Alone);
  uint32_t b = ts.open(Delimiter::Bracket);
  none([&] {
    ts.ident("reflect");
    uint32_t p = ts.open(Delimiter::Parenthesis);
    ts.ident("Debug");
    ts.close(p);
  });
  ts.close(b);
  none([&] { ts.ident("pub"); });
  ts.ident("struct");
  ts.ident("S");
  uint32_t body = ts.open(Delimiter::Brace);
  // An empty group is what `$fvis:vis` leaves when it matched nothing. The parser has to step over
  // it and read the field as having inherited visibility.
  none([] {});
  ts.ident("a");
  ts.punct(':', Spacing::Alone);
  none([&] {
    ts.ident("Vec");
    ts.punct('<', Spacing::Alone);
    ts.ident("u8");
    ts.punct('>', Spacing::Alone);
  });
  ts.close(body);

  DeriveInput s = parse_all(ts, parse_derive_input);
  EXPECT_TRUE(s.attrs[0].path_is("reflect"));
  EXPECT_EQ(s.vis.kind, VisibilityKind::Public);
  ASSERT_EQ(s.fields.size(), 1u);
  EXPECT_TRUE(s.fields[0].vis.is_inherited());
  EXPECT_EQ(s.fields[0].ident->text, "a");
  TokenStream out;
  to_tokens(s, out);
  // The tree is compared with the hand-built stream itself, since lexed text could not contain the
  // groups.
  EXPECT_TRUE(same_tokens(out, ts)) << to_string(out);

  TokenStream e;
  e.ident("enum");
  e.ident("E");
  uint32_t eb = e.open(Delimiter::Brace);
  e.ident("A");
  e.punct('=', Spacing::Alone);
  // The whole discriminant `1 + 2` arrives as one group, which the parser must take as the
  // expression after `=`.
  uint32_t g = e.open(Delimiter::None);
  e.literal("1");
  e.op("+");
  e.literal("2");
  e.close(g);
  e.close(eb);
  DeriveInput en = parse_all(e, parse_derive_input);
  ASSERT_EQ(en.variants.size(), 1u);
  ASSERT_TRUE(en.variants.items[0].discriminant.has_value());
  // The group stays a node of its own and is not dissolved into the addition, so `1 + 2` remains a
  // single operand wherever the expression is placed.
  EXPECT_EQ(en.variants.items[0].discriminant->kind, ExprKind::Group);
}

/*
 * Checks path parsing and printing in three styles, type, expression and module, which differ in
 * whether and how generic arguments may follow a segment. Round trips hand a source and a parser
 * to the shared helper. The other tests look at the parsed path, at the token where the parser
 * stopped, or at the message and position of an error.
 */
#include <gtest/gtest.h>

#include "syntax/paths/path.hpp"
#include "tree_test_util.hpp"

using namespace zent::syntax;
using zent::syntax::testing::Lexed;
using zent::syntax::testing::print;
using zent::syntax::testing::round_trip;

namespace {

using Pair = std::pair<std::string, std::string>;

Path type_path(ParseStream& s) { return parse_path(s, PathStyle::Type); }
Path expr_path(ParseStream& s) { return parse_path(s, PathStyle::Expr); }
Path mod_path(ParseStream& s) { return parse_path(s, PathStyle::Mod); }

// Bundles the two results of parse_qpath into one value. With the to_tokens overload beside it, a
// qualified path can be passed to round_trip like a plain one.
struct QPath {
  std::optional<QSelf> qself;
  Path path;
};
void to_tokens(const QPath& q, TokenStream& out) { qpath_to_tokens(q.qself, q.path, out); }
QPath expr_qpath(ParseStream& s) {
  auto [qself, path] = parse_qpath(s, PathStyle::Expr);
  return QPath{std::move(qself), std::move(path)};
}

}  // namespace

TEST(Paths, RoundTripInEachStyle) {
  // Type style takes arguments directly, as in `Vec<u8>`, and after `::`, as in `Vec::<u8>`. Both
  // spellings must survive the trip.
  for (const char* source : {"a", "::a::b", "crate::a", "self::a", "super::a", "Self", "Self::Item", "r#match::r#in",
                             "a::<T>::b", "Vec<u8>", "Vec::<u8>", "a::b<'a, T, 3>::c", "Fn<(u8,)>", "Foo<>"})
    round_trip(source, type_path);
  for (const char* source : {"a", "Vec::<u8>::new", "::a::b::<T, U>", "f::<{ N + 1 }>", "Self::new"})
    round_trip(source, expr_path);
  for (const char* source : {"a", "::a::b", "crate::a::b", "self", "super::super::x", "Self"}) round_trip(source, mod_path);
  for (const char* source : {"<T as Trait>::f", "<T>::f::<u8>", "<T as ::a::Tr<X>>::A::b", "<[T]>::len"})
    round_trip(source, expr_qpath);
}

TEST(Paths, StylesDecideWhereArgumentsStart) {
  // Expression style: `<` after a segment is a comparison, not arguments.
  Lexed lexed("a < b");
  // The stream is driven by hand because tokens are meant to be left over: the checks pair the
  // parsed path with the token at which it stopped.
  ParseStream s(lexed.tokens);
  Path p = parse_path(s, PathStyle::Expr);
  EXPECT_TRUE(p.is_ident("a"));
  EXPECT_TRUE(s.peek_punct("<"));

  // `<=` after a type-style segment is not an argument list either.
  Lexed le("a <= b");
  ParseStream t(le.tokens);
  EXPECT_TRUE(parse_path(t, PathStyle::Type).is_ident("a"));

  // Module style takes no arguments at all and stops before them.
  Lexed m("a::b<T>");
  ParseStream ms(m.tokens);
  Path mp = parse_path(ms, PathStyle::Mod);
  EXPECT_EQ(mp.segments.size(), 2u);
  EXPECT_TRUE(mp.is_mod_style());
  EXPECT_TRUE(ms.peek_punct("<"));

  // The path stops before `::(`, which belongs to whatever follows.
  Lexed f("a::b::(c)");
  ParseStream fs(f.tokens);
  EXPECT_EQ(parse_path(fs, PathStyle::Type).segments.size(), 2u);
  EXPECT_TRUE(fs.peek_punct("::"));
}

TEST(Paths, GenericArgumentKinds) {
  Lexed lexed("Tr<'a, T, 3, { N }, Item = u8, Gat<'b> = &'b u8, C = 1, B: Clone + 'a>");
  Path p = parse_all(lexed.tokens, type_path);
  const auto& args = p.segments.items[0].arguments.angle()->args.items;
  // Fatal on a mismatch, because the lines below index entries 0 to 7.
  ASSERT_EQ(args.size(), 8u);
  EXPECT_NE(args[0].lifetime(), nullptr);
  EXPECT_NE(args[1].type(), nullptr);
  // The bare literal `3` and the braced `{ N }` both count as constant expressions, while the bare
  // name `T` is a type.
  EXPECT_NE(args[2].const_expr(), nullptr);
  EXPECT_NE(args[3].const_expr(), nullptr);
  // What follows the name decides the kind: `Item = u8` is an associated type, `C = 1` an
  // associated constant and `B: Clone + 'a` a constraint with two bounds. `Gat<'b>` keeps its own
  // generics.
  ASSERT_NE(args[4].assoc_type(), nullptr);
  EXPECT_EQ(args[4].assoc_type()->ident.text, "Item");
  ASSERT_NE(args[5].assoc_type(), nullptr);
  EXPECT_TRUE(args[5].assoc_type()->generics);
  EXPECT_NE(args[6].assoc_const(), nullptr);
  ASSERT_NE(args[7].constraint(), nullptr);
  EXPECT_EQ(args[7].constraint()->bounds.size(), 2u);

  // A lifetime followed by `+` is a trait object type, not a lifetime.
  Lexed obj("Box<'a + Send>");
  Path q = parse_all(obj.tokens, type_path);
  EXPECT_NE(q.segments.items[0].arguments.angle()->args.items[0].type(), nullptr);
}

TEST(Paths, QualifiedSelfPosition) {
  Lexed lexed("<Vec<T> as a::IntoIterator>::Item::X");
  QPath q = parse_all(lexed.tokens, expr_qpath);
  ASSERT_TRUE(q.qself);
  // The position counts the path segments that belong to the trait: `a::IntoIterator` gives 2, and
  // `Item` and `X` make 4 in all. `Vec<T>` is the self type and no part of the path.
  EXPECT_EQ(q.qself->position, 2u);
  EXPECT_EQ(q.path.segments.size(), 4u);
  EXPECT_FALSE(q.path.leading_colon);

  Lexed bare("<T>::X");
  QPath b = parse_all(bare.tokens, expr_qpath);
  // Without `as` there are no trait segments, so the position is 0 and the `::` after `>` becomes
  // the path's leading colon.
  EXPECT_EQ(b.qself->position, 0u);
  EXPECT_TRUE(b.path.leading_colon);
}

TEST(Paths, PrintsLifetimeArgumentsFirst) {
  // Each argument keeps the comma written after it; the moved lifetime gets
  // a new one, as the ecosystem's printer does.
  Lexed lexed("Foo<T, 'a>");
  Path p = parse_all(lexed.tokens, type_path);
  TokenStream printed;
  to_tokens(p, printed);
  EXPECT_TRUE(same_tokens(printed, lex("Foo<'a, T,>"))) << to_string(printed);
}

TEST(Paths, Errors) {
  struct Case {
    const char* source;
    Path (*parse)(ParseStream&);
    Pair expected;
  };
  // A source that stops after `::` gets the end-of-input prefix, while the unclosed `Vec<u8` just
  // asks for `,`, as missing punctuation does. The last row is a success: `Tr<Item: >` has an
  // empty bound list, and `fail` then gives `<no error>` with no position.
  const Case cases[] = {
      {"", type_path, {"unexpected end of input, expected identifier", "<call site>"}},
      {"a::", type_path, {"unexpected end of input, expected identifier", "<call site>"}},
      {"fn", type_path, {"expected identifier, found keyword `fn`", "fn"}},
      {"a::b::", mod_path, {"unexpected end of input, expected path segment after `::`", "<call site>"}},
      {"::", mod_path, {"unexpected end of input, expected identifier", "<call site>"}},
      {"a::fn", mod_path, {"expected path segment after `::`", "fn"}},
      {"Vec<u8", type_path, {"expected `,`", "<call site>"}},
      {"a::<T", expr_path, {"expected `,`", "<call site>"}},
      {"Tr<Item = >", type_path, {"expected one of: `for`, parentheses, `fn`, `unsafe`, `extern`, identifier, `::`, "
                                  "`<`, `dyn`, square brackets, `*`, `&`, `!`, `impl`, `_`, lifetime",
                                  ">"}},
      {"Tr<Item: >", type_path, {"<no error>", ""}},
  };
  for (const Case& c : cases) {
    Lexed lexed(c.source);
    EXPECT_EQ(lexed.fail(c.parse), c.expected) << c.source;
  }
}

/*
 * Tests how Rust generics and where clauses are parsed, printed back and split into the parts that
 * an impl needs. In an item the clause can stand apart from the `<..>` list, so the helpers parse
 * the two one after the other and store the clause inside the Generics. Printing works the other
 * way round: the list and the clause are written by separate calls. The tests compare token
 * streams, inspect the parsed model, or check an error's message together with the text it points
 * at.
 */
#include <gtest/gtest.h>

#include "syntax/generics/generics.hpp"
#include "tree_test_util.hpp"

using namespace zent::syntax;
using zent::syntax::testing::append_invisible;
using zent::syntax::testing::Lexed;
using zent::syntax::testing::round_trip;

namespace {

using Pair = std::pair<std::string, std::string>;

// Generics followed by an optional where clause, as an item writes them.
Generics generics_and_where(ParseStream& s) {
  Generics g = parse_generics(s);
  // Both parsers read from the same stream, so the clause is looked for exactly where the
  // parameter list stopped. Without a `where` the member stays empty.
  g.where_clause = parse_optional_where_clause(s);
  return g;
}

// A type of its own gives the round trip a to_tokens overload that prints the clause as well; the
// one for Generics leaves it to the caller.
struct WithWhere {
  Generics g;
};
void to_tokens(const WithWhere& w, TokenStream& out) {
  to_tokens(w.g, out);
  if (w.g.where_clause) to_tokens(*w.g.where_clause, out);
}
WithWhere parse_with_where(ParseStream& s) { return WithWhere{generics_and_where(s)}; }

// The expected text is lexed first, so the comparison is between tokens, and an empty string
// stands for no tokens.
bool same(const TokenStream& printed, std::string_view expected) { return same_tokens(printed, lex(expected)); }

}  // namespace

// Marks without content have to survive too, such as the comma before `>` and the colon of `where
// T:` with no bounds behind it.
TEST(Generics, RoundTrip) {
  const char* cases[] = {
      "<T>",
      "<'a, 'b: 'a, T: 'a + ?Sized, const N: usize>",
      "<'a: 'b + 'c, T: Bound = Default, const N: usize = 3,>",
      "<T: for<'a> Fn(&'a u8) -> &'a u8>",
      "<T: Iterator<Item = u8> + Clone, U = Vec<T>>",
      "<#[cfg(x)] 'a, #[attr] #[other] T, #[doc = \"n\"] const N: bool = true>",
      "<const N: usize = { 1 + 2 }, const M: i32 = -1, const K: u8 = N>",
      "<T: ~const Clone + (?Sized)>",
      "<_>",
      "<T> where T: Clone",
      "<T> where T: Clone,",
      "<'a, T> where 'a: 'static, T: 'a + Send, for<'b> &'b T: IntoIterator<Item = &'b u8>",
      "<T> where Vec<T>: Debug, <T as Tr>::A: Copy, [T; 3]: Sized",
      "<T> where T:",
      "<T: PartialEq<Self>>",
  };
  for (const char* source : cases) round_trip(source, parse_with_where);
}

// The clause ends at the first token that cannot continue it and leaves that token in the stream.
// A trailing comma starts no further predicate, so `where T: A, { }` has one, and `where { }` has
// none.
TEST(Generics, WhereClauseEndsWhereAnItemContinues) {
  struct Case {
    const char* source;
    const char* left;  // the first token left over
    size_t predicates;
  };
  const Case cases[] = {
      {"where T: A { }", "{", 1},
      {"where T: A, U: B;", ";", 2},
      {"where T: A = u8", "=", 1},
      {"where T: A, { }", "{", 1},
      {"where { }", "{", 0},
      {"where 'a: 'b { }", "{", 1},
  };
  for (const Case& c : cases) {
    TokenStream ts = lex(c.source);
    ParseStream s(ts);
    WhereClause w = parse_where_clause(s);
    EXPECT_EQ(w.predicates.size(), c.predicates) << c.source;
    // An opening delimiter is recognised by its token kind and written as `{`, whichever delimiter
    // it is; other tokens are compared by their text.
    EXPECT_EQ(s.cursor().token().kind == TokenKind::Open ? std::string("{") : std::string(s.cursor().text()),
              c.left)
        << c.source;
  }
}

// The impl side keeps bounds and attributes but drops defaults, which Rust does not accept there;
// the type side keeps just the names. So `const N: usize = 3` becomes `const N: usize` and `N`. A
// `where` without predicates is dropped.
TEST(Generics, SplitForImpl) {
  struct Case {
    const char* source;
    const char* impl_generics;
    const char* type_generics;
    const char* where_clause;
  };
  // Parameters keep the comma they were written with: in `<T, 'a>` the T has one and `'a` has
  // none, so after the move one is added behind `'a` and the result is `<'a, T,>`. A colon without
  // bounds, as in `T:`, goes away.
  const Case cases[] = {
      {"", "", "", ""},
      {"<>", "", "", ""},
      {"<T>", "<T>", "<T>", ""},
      {"<'a, T: Clone + 'a = u8, const N: usize = 3> where T: Default",
       "<'a, T: Clone + 'a, const N: usize>", "<'a, T, N>", "where T: Default"},
      {"<'a: 'b, 'b, #[attr] T>", "<'a: 'b, 'b, #[attr] T>", "<'a, 'b, T>", ""},
      {"<T:, U>", "<T, U>", "<T, U>", ""},
      // Lifetimes move to the front, as the compiler requires.
      {"<T, 'a>", "<'a, T,>", "<'a, T,>", ""},
      {"<T,>", "<T,>", "<T,>", ""},
      {"<T> where", "<T>", "<T>", ""},
      {"<T> where T: A, U: B,", "<T>", "<T>", "where T: A, U: B,"},
  };
  for (const Case& c : cases) {
    Lexed lexed(c.source);
    Generics g = parse_all(lexed.tokens, generics_and_where);
    SplitGenerics split = split_for_impl(g);
    TokenStream ig, tg, wc;
    to_tokens(split.impl_generics, ig);
    to_tokens(split.type_generics, tg);
    if (split.where_clause) to_tokens(*split.where_clause, wc);
    EXPECT_TRUE(same(ig, c.impl_generics)) << c.source << " impl: " << to_string(ig);
    EXPECT_TRUE(same(tg, c.type_generics)) << c.source << " type: " << to_string(tg);
    EXPECT_TRUE(same(wc, c.where_clause)) << c.source << " where: " << to_string(wc);
  }
}

TEST(Generics, ParameterKindsAndCounts) {
  Lexed lexed("<'a, T: ?Sized, const N: usize, U = u8>");
  Generics g = parse_all(lexed.tokens, generics_and_where);
  EXPECT_EQ(g.lifetime_count(), 1u);
  // T and the defaulted U are counted; the const parameter N is not.
  EXPECT_EQ(g.type_param_count(), 2u);
  const TypeParam* t = g.params.items[1].type();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->ident.text, "T");
  ASSERT_EQ(t->bounds.size(), 1u);
  EXPECT_TRUE(t->bounds.items[0].trait()->maybe.has_value());
  EXPECT_EQ(g.params.items[2].const_param()->ident.text, "N");
  EXPECT_TRUE(g.params.items[3].type()->default_type.has_value());
  // No `<` means no generics, and nothing is consumed.
  TokenStream ts = lex("where T: A");
  ParseStream s(ts);
  EXPECT_TRUE(parse_generics(s).empty());
  EXPECT_TRUE(s.peek_keyword("where"));
}

// The second string of a pair is the text the error points at. Where the input just ends, as in
// `<T`, there is no such token and the call site takes its place.
TEST(Generics, Errors) {
  struct Case {
    const char* source;
    Pair expected;
  };
  // A const default without braces is a single operand, so in `x + 1` the parser stops after `x`
  // and misses a comma at `+`. In `T: Clone U: Copy` the clause simply ends before `U`, which is
  // then reported as a leftover.
  const Case cases[] = {
      {"<1>", {"expected one of: lifetime, identifier, `const`", "1"}},
      {"<T", {"expected `,`", "<call site>"}},
      {"<T U>", {"expected `,`", "U"}},
      {"<'a: T>", {"expected lifetime", "T"}},
      {"<const N>", {"expected `:`", ">"}},
      {"<const N: usize = x + 1>", {"expected `,`", "+"}},
      {"<const N: usize = >", {"expected one of: literal, identifier, curly braces", ">"}},
      {"<T: 3>", {"expected identifier", "3"}},
      {"<T> where T", {"expected `:`", "<call site>"}},
      {"<T> where 'a: T", {"expected lifetime", "T"}},
      {"<T> where T: Clone U: Copy", {"unexpected token", "U"}},
      {"<#[a] 1>", {"expected one of: lifetime, identifier, `const`", "1"}},
  };
  for (const Case& c : cases) {
    Lexed lexed(c.source);
    EXPECT_EQ(lexed.fail(generics_and_where), c.expected) << c.source;
  }
}

TEST(Generics, SubstitutedBoundsSeeThroughTheirGroup) {
  // `<T: $a + $b>` after a macro substituted `?Sized` and
  // `::core::clone::Clone`: each bound is an invisible group.
  TokenStream ts = lex("<T:");
  // Invisible groups have no spelling that could be lexed, so the stream is put together piece by
  // piece.
  append_invisible(ts, "?Sized");
  ts.append(lex("+"));
  append_invisible(ts, "::core::clone::Clone");
  ts.append(lex(">"));
  Generics g = parse_all(ts, generics_and_where);
  const TypeParam* t = g.params.items[0].type();
  // A group counts as one bound, and the `?` and the leading `::` are read from inside it.
  ASSERT_EQ(t->bounds.size(), 2u);
  ASSERT_NE(t->bounds.items[0].trait(), nullptr);
  EXPECT_TRUE(t->bounds.items[0].trait()->maybe.has_value());
  EXPECT_TRUE(t->bounds.items[1].trait()->path.leading_colon.has_value());
  TokenStream printed;
  to_tokens(g, printed);
  EXPECT_TRUE(same_tokens(printed, ts)) << to_string(printed);
}

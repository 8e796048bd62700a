/*
 * Checks how string expressions for generated Rust code are built, joined and converted while
 * their kind is tracked as Const, Borrowed or Owned. Constants join at compile time through
 * `concat!`; once a run-time piece is involved, the left side becomes an owned string and the
 * right side is added to it as a borrowed one. The fixture tests compare kinds and tokens. The
 * plain tests at the end look at how the framework path depends on CARGO_MANIFEST_DIR and at the
 * spans of literals.
 */
#include "string_expr.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "macro_utils/panic.hpp"
#include "syntax/parse/parse_stream.hpp"
#include "syntax/tokens/lexer.hpp"
#include "tests/cpp/expected_code.hpp"
#include "tests/cpp/framework_crate.hpp"
#include "tests/cpp/model_test_util.hpp"

using zent::derive::StringExpr;
using zent::derive::StringExprKind;
using zent::syntax::lex;
using zent::syntax::Span;
using zent::syntax::TokenStream;
using zent::testing::code_is;

namespace {

// Gives run-time expressions such as `f()` their kind directly, since from_str makes constants.
StringExpr lexed(StringExprKind kind, const char* text) { return StringExpr(kind, lex(text)); }

class StringExprTest : public ::testing::Test {
  zent::testing::FrameworkCrate crate_;
};

}  // namespace

TEST_F(StringExprTest, JoiningExamples) {
  StringExpr ab = StringExpr::from_str("a").appended_by(StringExpr::from_str("b"));
  EXPECT_EQ(ab.kind(), StringExprKind::Const);
  EXPECT_TRUE(code_is(ab.tokens(), R"(::core::concat!("a", "b"))"));

  // A borrowed left side has to be made owned first, as Rust's string addition takes a `String` on
  // the left and a `&str` on the right. Hence the `to_string` call around the path expression.
  StringExpr borrowed_const = lexed(StringExprKind::Borrowed, "<T as ::zent::reflect::TypePath>::type_path()")
                                  .appended_by(StringExpr::from_str(", "));
  EXPECT_EQ(borrowed_const.kind(), StringExprKind::Owned);
  EXPECT_TRUE(code_is(borrowed_const.tokens(),
                         R"(::core::ops::Add::<&FQstr>::add(::zent::reflect::__macro_exports::alloc_utils::ToString::to_string(
                              <T as ::zent::reflect::TypePath>::type_path()), ", "))"));

  // The owned right side is lent with `&`, giving `&s`; the constant on the left needs `to_string`
  // just as a borrowed value does.
  StringExpr const_owned = StringExpr::from_str("Foo<").appended_by(lexed(StringExprKind::Owned, "s"));
  EXPECT_EQ(const_owned.kind(), StringExprKind::Owned);
  EXPECT_TRUE(code_is(const_owned.tokens(),
                         R"(::core::ops::Add::<&FQstr>::add(
                              ::zent::reflect::__macro_exports::alloc_utils::ToString::to_string("Foo<"), &s))"));

  // A constant on the right of a run-time value is used as it is.
  StringExpr owned_const = lexed(StringExprKind::Owned, "s").appended_by(StringExpr::from_str(">"));
  EXPECT_TRUE(code_is(owned_const.tokens(), R"(::core::ops::Add::<&FQstr>::add(s, ">"))"));

  // A borrowed right side is already a reference, so `b()` goes in without `&`.
  StringExpr const_borrowed = StringExpr::from_str("x").appended_by(lexed(StringExprKind::Borrowed, "b()"));
  EXPECT_TRUE(code_is(const_borrowed.tokens(),
                         R"(::core::ops::Add::<&FQstr>::add(
                              ::zent::reflect::__macro_exports::alloc_utils::ToString::to_string("x"), b()))"));
}

TEST_F(StringExprTest, FromIterNestsToTheLeft) {
  zent::syntax::Vec<StringExpr> xyz;
  for (const char* s : {"x", "y", "z"}) xyz.push_back(StringExpr::from_str(s));
  StringExpr joined = StringExpr::from_iter(std::move(xyz));
  EXPECT_EQ(joined.kind(), StringExprKind::Const);
  EXPECT_TRUE(code_is(joined.tokens(), R"(::core::concat!(::core::concat!("x", "y"), "z"))"));

  // Constants before the first run-time item collapse into one constant;
  // from there on every join is one more addition.
  zent::syntax::Vec<StringExpr> mixed;
  // Traced: "a" and "b" give `concat!("a", "b")`; joining `s` wraps that in `to_string` and adds
  // `&s`; the result is owned, so "c" is added without another `to_string`.
  mixed.push_back(StringExpr::from_str("a"));
  mixed.push_back(StringExpr::from_str("b"));
  mixed.push_back(lexed(StringExprKind::Owned, "s"));
  mixed.push_back(StringExpr::from_str("c"));
  EXPECT_TRUE(code_is(StringExpr::from_iter(std::move(mixed)).tokens(),
                         R"(::core::ops::Add::<&FQstr>::add(::core::ops::Add::<&FQstr>::add(
                              ::zent::reflect::__macro_exports::alloc_utils::ToString::to_string(
                                ::core::concat!("a", "b")), &s), "c"))"));

  // No items give the empty constant rather than an error.
  StringExpr empty = StringExpr::from_iter({});
  EXPECT_EQ(empty.kind(), StringExprKind::Const);
  EXPECT_TRUE(code_is(empty.tokens(), R"("")"));

  // One item comes back unchanged, kind included. Folding from an empty constant instead would
  // make it Owned, with a needless addition.
  zent::syntax::Vec<StringExpr> one;
  one.push_back(lexed(StringExprKind::Borrowed, "f()"));
  StringExpr single = StringExpr::from_iter(std::move(one));
  EXPECT_EQ(single.kind(), StringExprKind::Borrowed);
  EXPECT_TRUE(code_is(single.tokens(), "f()"));
}

TEST_F(StringExprTest, Conversions) {
  EXPECT_TRUE(code_is(StringExpr::from_str("a").into_borrowed(), R"("a")"));
  EXPECT_TRUE(code_is(lexed(StringExprKind::Borrowed, "f()").into_borrowed(), "f()"));
  // No parentheses: owned forms are calls, which bind tighter than `&`.
  EXPECT_TRUE(code_is(lexed(StringExprKind::Owned, "g(x)").into_borrowed(), "&g(x)"));

  // Constants and borrowed values both go through `to_string`; an owned one is passed on, as a
  // second conversion would just copy it.
  EXPECT_TRUE(code_is(StringExpr::from_str("a").into_owned(),
                         R"(::zent::reflect::__macro_exports::alloc_utils::ToString::to_string("a"))"));
  EXPECT_TRUE(code_is(lexed(StringExprKind::Borrowed, "f()").into_owned(),
                         "::zent::reflect::__macro_exports::alloc_utils::ToString::to_string(f())"));
  EXPECT_TRUE(code_is(lexed(StringExprKind::Owned, "g(x)").into_owned(), "g(x)"));

  StringExpr d;
  EXPECT_EQ(d.kind(), StringExprKind::Const);
  EXPECT_TRUE(code_is(d.tokens(), R"("")"));

  StringExpr original = lexed(StringExprKind::Borrowed, "f()");
  // The copy must keep its own tokens after the original has been moved from.
  StringExpr copy = original;
  EXPECT_EQ(copy.kind(), StringExprKind::Borrowed);
  EXPECT_TRUE(code_is(std::move(original).into_borrowed(), "f()"));
  EXPECT_TRUE(code_is(copy.tokens(), "f()"));
}

// Uses TEST rather than the fixture, so this test holds no FrameworkCrate while the manifest
// variable is removed.
TEST(StringExpr, IntoOwnedResolvesTheFrameworkPathEvenForAnOwnedValue) {
  const char* before = std::getenv("CARGO_MANIFEST_DIR");
  // Copied at once, since the pointer from getenv may not stay valid after the environment
  // changes. Later `before` is tested for null but no longer read through.
  std::string saved = before ? before : "";
  unsetenv("CARGO_MANIFEST_DIR");
  bool panicked = false;
  try {
    (void)lexed(StringExprKind::Owned, "s").into_owned();
  } catch (const zent::Panic&) {
    panicked = true;
  }
  // A variable that was unset at the start stays unset instead of becoming an empty string.
  if (before) setenv("CARGO_MANIFEST_DIR", saved.c_str(), 1);
  EXPECT_TRUE(panicked);

  // A join of constants needs no path, so it works without a manifest.
  unsetenv("CARGO_MANIFEST_DIR");
  EXPECT_NO_THROW((void)StringExpr::from_str("a").appended_by(StringExpr::from_str("b")));
  if (before) setenv("CARGO_MANIFEST_DIR", saved.c_str(), 1);
}

TEST(StringExpr, LiteralsAndTheirSpans) {
  zent::syntax::SourceMap map;
  TokenStream input = lex("Foo r#match", &map);
  zent::syntax::Ident foo{std::string(input.text(0)), input[0].span};
  zent::syntax::Ident raw{std::string(input.text(1)), input[1].span};

  StringExpr from_ident = StringExpr::from(foo);
  ASSERT_EQ(from_ident.tokens().size(), 1u);
  EXPECT_EQ(from_ident.tokens().text(0), R"("Foo")");
  EXPECT_EQ(from_ident.tokens()[0].span, foo.span);
  EXPECT_EQ(map.snippet(from_ident.tokens()[0].span), "Foo");

  // The raw prefix is kept in the string: `r#match` becomes "r#match", not "match".
  EXPECT_EQ(StringExpr::from(raw).tokens().text(0), R"("r#match")");

  StringExpr from_str = StringExpr::from_str("Foo");
  EXPECT_EQ(from_str.tokens().text(0), R"("Foo")");
  EXPECT_TRUE(from_str.tokens()[0].span.is_call_site());
  // Text that needs escaping stays one literal of that value.
  EXPECT_EQ(StringExpr::from_str("a\"b").tokens().text(0), R"("a\"b")");

  // Unlike from_str, which uses the call site, from_lit keeps the span of the literal it is given.
  TokenStream lit_input = lex(R"("my_crate::foo")", &map);
  zent::syntax::Literal lit{std::string(lit_input.text(0)), lit_input[0].span};
  StringExpr from_lit = StringExpr::from_lit(lit);
  EXPECT_EQ(from_lit.kind(), StringExprKind::Const);
  EXPECT_EQ(from_lit.tokens()[0].span, lit.span);

  // Joining keeps the pieces' spans and puts its own tokens at the call site.
  StringExpr joined = StringExpr::from(foo).appended_by(StringExpr::from_str("::"));
  const TokenStream& ts = joined.tokens();
  for (uint32_t i = 0; i < ts.size(); ++i) {
    // Of the two literals and the tokens of the `concat!` call, just "Foo" came from the input, so
    // it is the one exception to the call site.
    if (ts.text(i) == R"("Foo")")
      EXPECT_EQ(ts[i].span, foo.span);
    else
      EXPECT_TRUE(ts[i].span.is_call_site()) << i << " " << ts.text(i);
  }
}

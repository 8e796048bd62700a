/*
 * Checks how the inputs of function-like macros that name a type are parsed, and which type path
 * they turn into. Most tests lex a short text and parse it whole, so tokens left over count as an
 * error. Failures are compared by message and by the source text at which the error starts. The
 * last part converts parsed definitions into type paths, where the same input can give a primitive
 * or a foreign path depending on the parser and conversion used.
 */
#include "type_path_def.hpp"

#include "reflect_opaque.hpp"

#include <gtest/gtest.h>

#include <string>

#include "syntax/parse/parse_stream.hpp"
#include "syntax/tokens/lexer.hpp"
#include "tests/cpp/model_test_util.hpp"

using zent::derive::CustomPathDef;
using zent::derive::NamedTypePathDef;
using zent::derive::NamedTypePathKind;
using zent::derive::parse_path_no_leading_colon;
using zent::syntax::ParseStream;
using zent::syntax::TokenStream;
using Lexed = zent::derive::testing::Source;
using zent::derive::testing::print;

namespace {

// The lexed source is destroyed on return while callers go on reading the result, so a definition
// must not refer back to the tokens it was parsed from. A parse error is not caught here and fails
// the calling test.
NamedTypePathDef parse_named(const char* text) {
  Lexed lexed(text);
  return zent::syntax::parse_all(lexed.tokens, NamedTypePathDef::parse);
}

// The form of the input picks the kind: a lone identifier is primitive, while a leading `::` or an
// `(in ..)` prefix makes it foreign.
TEST(NamedTypePathDef, PrimitiveAndForeignForms) {
  NamedTypePathDef b = parse_named("bool");
  EXPECT_EQ(b.kind, NamedTypePathKind::Primitive);
  EXPECT_EQ(b.ident.text, "bool");

  // A primitive drops what follows its identifier.
  NamedTypePathDef g = parse_named("Foo<T> where T: Clone");
  // The whole input has to be consumed for the parse to succeed, so `<T> where T: Clone` is read
  // and then discarded rather than left in the stream.
  EXPECT_EQ(g.kind, NamedTypePathKind::Primitive);
  EXPECT_EQ(g.ident.text, "Foo");
  EXPECT_TRUE(g.generics.empty());
  EXPECT_FALSE(g.generics.where_clause);

  NamedTypePathDef f = parse_named("::foo::Bar<T: ?Sized> where T: Clone");
  EXPECT_EQ(f.kind, NamedTypePathKind::Foreign);
  EXPECT_EQ(print(f.path), ":: foo :: Bar");
  // The where clause is not part of the printed generics, which is why it is checked separately on
  // the next line.
  EXPECT_EQ(print(f.generics), "< T : ? Sized >");
  ASSERT_TRUE(f.generics.where_clause);
  EXPECT_FALSE(f.custom_path);

  NamedTypePathDef c = parse_named("(in a::b) Bar");
  EXPECT_EQ(c.kind, NamedTypePathKind::Foreign);
  ASSERT_TRUE(c.custom_path);
  EXPECT_FALSE(c.custom_path->name);
  // The custom path has no name of its own without `as`, so the last segment of the type path is
  // handed in: `a::b` and `Bar` make `a::b::Bar`.
  const zent::syntax::Ident default_name = c.path.segments.items.back().ident;
  EXPECT_EQ(print(std::move(*c.custom_path).into_path(default_name)), "a :: b :: Bar");

  // A name given with `as` wins over the default passed in, so `Bar` is ignored and the path ends
  // in `Baz`.
  NamedTypePathDef n = parse_named("(in a::b as Baz) Bar");
  ASSERT_TRUE(n.custom_path && n.custom_path->name);
  EXPECT_EQ(print(std::move(*n.custom_path).into_path(n.path.segments.items.back().ident)), "a :: b :: Baz");
}

TEST(NamedTypePathDef, Failures) {
  struct Case {
    const char* input;
    const char* message;
    const char* at;
  };
  // The place of an error depends on where the tokens run out. At the end of the whole input there
  // is no token to point to, so it is the call site; at the end of a group, as in `(in a::b as)`,
  // it is the closing parenthesis. With a trailing `;` the missing `::` is reported at that token,
  // and the message loses its "unexpected end of input" prefix.
  const Case cases[] = {
      {"foo::Bar", "unexpected end of input, non-customized paths must start with a double colon (`::`)",
       "<call site>"},
      {"foo::Bar<T> where T: Clone;", "non-customized paths must start with a double colon (`::`)", ";"},
      {"(in ::a) Bar", "did not expect a leading double colon (`::`)", ":"},
      {"(a::b) Bar", "expected `in`", "a"},
      {"(in a::b) Bar extra", "unexpected token", "extra"},
      {"(in a::b as) Bar", "unexpected end of input, expected identifier", ")"},
      {"(in a::b as type) Bar", "expected identifier, found keyword `type`", "type"},
      {"::", "unexpected end of input, expected identifier", "<call site>"},
      {"::a::", "unexpected end of input, expected path segment after `::`", "<call site>"},
  };
  for (const Case& c : cases) {
    Lexed lexed(c.input);
    auto [message, at] = lexed.fail(NamedTypePathDef::parse);
    EXPECT_EQ(message, c.message) << c.input;
    EXPECT_EQ(at, c.at) << c.input;
  }
  // Tokens left inside the prefix are reported as leftovers of the group.
  Lexed inner("(in a::b extra) Bar");
  auto [message, at] = inner.fail(NamedTypePathDef::parse);
  // A result of 0 from `rfind` with start 0 means the message begins with this text; whatever
  // follows it is left open.
  EXPECT_EQ(message.rfind("unexpected token", 0), 0u) << message;
  EXPECT_EQ(at, "extra");
}

// The parser takes plain segments, with keywords such as `crate` allowed, and stops at the first
// token that cannot continue the path. The complaint about `c` or `<` is then about leftovers.
TEST(ParsePathNoLeadingColon, WholeStringPaths) {
  Lexed ok("a::b::c");
  EXPECT_EQ(print(zent::syntax::parse_all(ok.tokens, parse_path_no_leading_colon)), "a :: b :: c");
  Lexed self_path("crate::m");
  EXPECT_EQ(print(zent::syntax::parse_all(self_path.tokens, parse_path_no_leading_colon)), "crate :: m");

  EXPECT_EQ(Lexed("::a").fail(parse_path_no_leading_colon).first, "did not expect a leading double colon (`::`)");
  EXPECT_EQ(Lexed("a::b c").fail(parse_path_no_leading_colon),
            (std::pair<std::string, std::string>{"unexpected token", "c"}));
  EXPECT_EQ(Lexed("a<T>").fail(parse_path_no_leading_colon).second, "<");
  EXPECT_EQ(Lexed("").fail(parse_path_no_leading_colon).first, "unexpected end of input, expected identifier");
}

// Without a leading group the result is empty and nothing is consumed. The stream still stands on
// `Bar`, so a caller can go on to parse the type path from there.
TEST(CustomPathDef, ParenthesizedOnlyWhenAGroupFollows) {
  Lexed lexed("Bar");
  ParseStream s(lexed.tokens);
  EXPECT_FALSE(CustomPathDef::parse_parenthesized(s));
  EXPECT_TRUE(s.peek_keyword("Bar"));
}

}  // namespace

namespace {

using zent::derive::ReflectOpaqueDef;
using zent::derive::ReflectTraitToImpl;

// The full input shows the order of the pieces: outer attributes, custom path, type path, generics
// and finally the container attributes in parentheses. All but the type path can be left out, as
// `u32` shows.
TEST(ReflectOpaqueDef, PiecesOfTheInput) {
  Lexed full(R"(#[doc = "x"] (in a as NotFoo) ::a::Foo<T: Clone> (Debug, from_reflect = false))");
  ReflectOpaqueDef def = zent::syntax::parse_all(full.tokens, ReflectOpaqueDef::parse_reflect);
  EXPECT_EQ(def.outer_attrs.size(), 1u);
  ASSERT_TRUE(def.custom_path && def.custom_path->name);
  EXPECT_EQ(def.custom_path->name->text, "NotFoo");
  EXPECT_EQ(print(def.type_path), ":: a :: Foo");
  EXPECT_EQ(print(def.generics), "< T : Clone >");
  ASSERT_TRUE(def.container_attrs);
  EXPECT_FALSE(def.container_attrs->debug_impl.is_absent());
  EXPECT_FALSE(def.container_attrs->from_reflect_attrs().should_auto_derive());

  Lexed empty("::a::Foo()");
  ReflectOpaqueDef e = zent::syntax::parse_all(empty.tokens, ReflectOpaqueDef::parse_reflect);
  // Empty parentheses still produce container attributes, just with nothing set in them. Without
  // parentheses, as for `u32` below, the optional itself is empty.
  ASSERT_TRUE(e.container_attrs);
  EXPECT_TRUE(e.container_attrs->debug_impl.is_absent());
  // The where clause is kept in the generics.
  Lexed where("::a::Foo<T> where T: Clone");
  EXPECT_TRUE(zent::syntax::parse_all(where.tokens, ReflectOpaqueDef::parse_reflect).generics.where_clause);
  Lexed none("u32");
  EXPECT_FALSE(zent::syntax::parse_all(none.tokens, ReflectOpaqueDef::parse_reflect).container_attrs);
}

TEST(ReflectOpaqueDef, TheTraitDecidesHowSwitchesAreStored) {
  // A FromReflect expansion accepts a switch turned back on; a Reflect one
  // does not.
  Lexed both("Foo(from_reflect = false, from_reflect = true)");
  // Here the later `true` replaces the earlier `false`, so auto deriving is on again. The same
  // tokens then go through the other parser, which stops at the second switch.
  auto def = zent::syntax::parse_all(both.tokens, ReflectOpaqueDef::parse_from_reflect);
  EXPECT_TRUE(def.container_attrs->from_reflect_attrs().should_auto_derive());
  EXPECT_EQ(both.fail(ReflectOpaqueDef::parse_reflect).first, "`from_reflect` already set to false");
}

TEST(ReflectOpaqueDef, Failures) {
  struct Case {
    const char* input;
    const char* message;
    const char* at;
  };
  // An empty bound list as in `<T: >` is accepted, so the last row gets as far as the container
  // attributes and fails at `Hash` for want of a comma.
  const Case cases[] = {
      {"::a::Foo(Debug) extra", "unexpected token", "extra"},
      {"::a::Foo(Bogus::)", "unexpected end of input, expected identifier", ")"},
      {"(in ::a) Foo", "did not expect a leading double colon (`::`)", ":"},
      {"#[doc] ", "unexpected end of input, expected identifier", "<call site>"},
      {"Foo<T: >(Debug Hash)", "expected `,`", "Hash"},
  };
  for (const Case& c : cases) {
    Lexed lexed(c.input);
    auto [message, at] = lexed.fail(ReflectOpaqueDef::parse_reflect);
    EXPECT_EQ(message, c.message) << c.input;
    EXPECT_EQ(at, c.at) << c.input;
  }
}

}  // namespace

namespace {

using zent::derive::ReflectTypePath;
using zent::derive::TypePathKind;

// Kind, token form, custom path ("-" for none) and generics of a type path.
std::string describe(const ReflectTypePath& tp) {
  std::string kind = tp.kind() == TypePathKind::Primitive ? "primitive" : "foreign";
  // The type path is printed as written, without the custom path, so `(in a::b) Bar` shows `Bar`
  // in one column and `a :: b :: Bar` in the next. The missing name has been filled in by then.
  return kind + " | " + print(tp) + " | " + (tp.custom_path() ? print(*tp.custom_path()) : "-") + " | " +
         print(tp.generics());
}

// Runs three routes from text to type path, one table each, because they disagree on paths without
// a leading `::`.
TEST(FunctionLikeTypePaths, WhichInputBecomesWhich) {
  struct Case {
    const char* input;
    const char* type_path;
  };
  const Case named[] = {
      {"bool", "primitive | bool | - | "},
      {"Foo<T>", "primitive | Foo | - | "},
      {"::foo::Bar<T: ?Sized>", "foreign | :: foo :: Bar | - | < T : ? Sized >"},
      {"(in a::b) Bar", "foreign | Bar | a :: b :: Bar | "},
      {"(in a::b as Baz) Bar", "foreign | Bar | a :: b :: Baz | "},
  };
  for (const Case& c : named) {
    Lexed lexed(c.input);
    NamedTypePathDef def = zent::syntax::parse_all(lexed.tokens, NamedTypePathDef::parse);
    EXPECT_EQ(describe(def.take_type_path()), c.type_path) << c.input;
  }
  // On this route a path without a leading `::` becomes a primitive named by its last segment:
  // `foo::Bar<T>` loses both `foo` and `<T>`. A custom path makes even the single identifier `Foo`
  // foreign.
  const Case reflect[] = {
      {"u32", "primitive | u32 | - | "},
      {"foo::Bar", "primitive | Bar | - | "},
      {"foo::Bar<T>", "primitive | Bar | - | "},
      {"::foo::Bar<T>", "foreign | :: foo :: Bar | - | < T >"},
      {"(in a as NotFoo) Foo(Debug)", "foreign | Foo | a :: NotFoo | "},
  };
  for (const Case& c : reflect) {
    Lexed lexed(c.input);
    ReflectOpaqueDef def = zent::syntax::parse_all(lexed.tokens, ReflectOpaqueDef::parse_reflect);
    EXPECT_EQ(describe(def.take_reflect_type_path()), c.type_path) << c.input;
  }
  // Here generics tip the balance: `foo::Bar` is still reduced to the primitive `Bar`, but
  // `foo::Bar<T>` stays foreign and keeps its full path and its parameter.
  const Case from_reflect[] = {
      {"u32", "primitive | u32 | - | "},
      {"foo::Bar", "primitive | Bar | - | "},
      {"foo::Bar<T>", "foreign | foo :: Bar | - | < T >"},
      {"::foo::Bar", "foreign | :: foo :: Bar | - | "},
  };
  for (const Case& c : from_reflect) {
    Lexed lexed(c.input);
    ReflectOpaqueDef def = zent::syntax::parse_all(lexed.tokens, ReflectOpaqueDef::parse_from_reflect);
    EXPECT_EQ(describe(def.take_from_reflect_type_path()), c.type_path) << c.input;
  }
}

}  // namespace

/*
 * Checks the pattern parser: the kind each source gives, the round trip through printing, where a
 * pattern ends, and the message and place of errors. Most sources go through parse_pattern_or,
 * which accepts `|` between alternatives, while parse_pattern reads one and leaves the `|` unread.
 * The last tests put parts of a pattern in invisible groups.
 */
#include <gtest/gtest.h>

#include <string>

#include "syntax/expr/pattern.hpp"
#include "syntax/tokens/lexer.hpp"
#include "tree_test_util.hpp"

using namespace zent::syntax;
using zent::syntax::testing::append_invisible;
using zent::syntax::testing::Lexed;
using zent::syntax::testing::round_trip;

namespace {

using Pair = std::pair<std::string, std::string>;

Pat parse_or(ParseStream& s) { return parse_pattern_or(s); }

}  // namespace

TEST(Pattern, KindsAndRoundTrip) {
  struct Case {
    const char* source;
    PatKind kind;
  };
  // Small differences decide the kind: `(a)` is Paren, but `(a,)` and `(..)` are Tuple. A leading
  // `|` makes an Or even of the single `| A`, and `const { 1 }` is Const alone but a bound when
  // `..=5` follows. `box x` is kept as Verbatim.
  const Case cases[] = {
      {"x", PatKind::Ident},
      {"ref mut x @ Some(_)", PatKind::Ident},
      {"self", PatKind::Ident},
      {"_", PatKind::Wild},
      {"..", PatKind::Rest},
      {"1", PatKind::Lit},
      {"-1", PatKind::Lit},
      {"\"s\"", PatKind::Lit},
      {"true", PatKind::Lit},
      {"1..=5", PatKind::Range},
      {"'a'..='z'", PatKind::Range},
      {"-5...-1", PatKind::Range},
      {"..=5", PatKind::Range},
      {"0..", PatKind::Range},
      {"a::B..=C", PatKind::Range},
      {"const { 1 }..=5", PatKind::Range},
      {"const { 1 }", PatKind::Const},
      {"a::B", PatKind::Path},
      {"<T as Tr>::C", PatKind::Path},
      {"Some(x)", PatKind::TupleStruct},
      {"Some(A | B, ..)", PatKind::TupleStruct},
      {"P { x, y: 0, ref mut z, box w, 0: t, .. }", PatKind::Struct},
      {"(a, b)", PatKind::Tuple},
      {"(a,)", PatKind::Tuple},
      {"(..)", PatKind::Tuple},
      {"()", PatKind::Tuple},
      {"(a)", PatKind::Paren},
      {"[a, .., b]", PatKind::Slice},
      {"[a, rest @ ..]", PatKind::Slice},
      {"[1..=2, (3..)]", PatKind::Slice},
      {"&mut p", PatKind::Reference},
      {"&&(a, b)", PatKind::Reference},
      {"A | B", PatKind::Or},
      {"| A", PatKind::Or},
      {"m!(x)", PatKind::Macro},
      {"box x", PatKind::Verbatim},
  };
  for (const Case& c : cases) {
    // round_trip hands no pattern back, so the source is parsed again below to check its kind.
    round_trip(c.source, parse_or);
    TokenStream tokens = lex(c.source);
    try {
      Pat p = parse_all(tokens, parse_or);
      EXPECT_EQ(static_cast<int>(p.kind), static_cast<int>(c.kind)) << c.source;
    } catch (const Error&) {
      // reported by round_trip
    }
  }
}

TEST(Pattern, IdentifierBinding) {
  Lexed lexed("ref mut value");
  Pat p = parse_all(lexed.tokens, [](ParseStream& s) { return parse_pattern(s); });
  // Fatal on null, as the next lines read through the pointer.
  ASSERT_NE(p.as_ident(), nullptr);
  EXPECT_EQ(p.as_ident()->text, "value");
  // The span covers the name alone, without the `ref mut` before it.
  EXPECT_EQ(lexed.map.snippet(p.as_ident()->span), "value");
  EXPECT_TRUE(p.by_ref);
  EXPECT_TRUE(p.mutability);
  EXPECT_FALSE(p.has_subpattern);
}

// Where a pattern ends: a parameter's `:` and a `|`-free single pattern.
TEST(Pattern, SinglePatternStopsAtAlternatives) {
  Lexed lexed("(a, b): (u8, u8)");
  ParseStream in(lexed.tokens);
  Pat p = parse_pattern(in);
  EXPECT_EQ(p.kind, PatKind::Tuple);
  EXPECT_TRUE(in.peek_punct(":"));

  Lexed alt("A | B");
  // `fail` runs a whole parse, so the `|` that parse_pattern leaves unread surfaces as an
  // unexpected token.
  EXPECT_EQ(alt.fail([](ParseStream& s) { parse_pattern(s); }), (Pair{"unexpected token", "|"}));
}

TEST(Pattern, ErrorsAtTheirPlace) {
  struct Case {
    const char* source;
    Pair expected;
  };
  // In a slice, a range with an open end needs parentheses: the kinds table accepts `[1..=2,
  // (3..)]`, while `[a.., b]` and `[..=5]` fail at the dots. Messages are compared whole, so the
  // order of the alternatives counts, and so does the second `const` in the `x @` row.
  const Case cases[] = {
      {"[a.., b]", {"range pattern is not allowed unparenthesized inside slice pattern", "."}},
      {"[..=5]", {"range pattern is not allowed unparenthesized inside slice pattern", "."}},
      {"1..=", {"unexpected end of input, expected range upper bound", "<call site>"}},
      {"..=", {"unexpected end of input, expected range upper bound", "<call site>"}},
      {"P { a b }", {"expected `,`", "b"}},
      {"P { ref 0 }", {"expected identifier", "0"}},
      {"Some(a b)", {"expected `,`", "b"}},
      {"m!", {"unexpected end of input, expected delimiter", "<call site>"}},
      {"x @", {"unexpected end of input, expected one of: identifier, `::`, `<`, `_`, literal, `const`, `ref`, "
               "`mut`, `&`, parentheses, square brackets, `..`, `const`",
               "<call site>"}},
      {"-x", {"expected one of: literal, identifier, `::`, `<`, `self`, `Self`, `super`, `crate`, `const`", "-"}},
      {"ref struct", {"expected identifier, found keyword `struct`", "struct"}},
  };
  for (const Case& c : cases) {
    Lexed lexed(c.source);
    EXPECT_EQ(lexed.fail([](ParseStream& s) { parse_pattern_or(s); }), c.expected) << c.source;
  }
}

TEST(Pattern, DeepNestingIsAnErrorNotACrash) {
  // Three routes to 10000 levels: parentheses, references and slices. Apart from their depth the
  // sources are well formed. Unbounded recursion could exhaust the stack and end the whole test
  // program.
  const std::string deep[] = {
      std::string(10000, '(') + "x" + std::string(10000, ')'),
      std::string(10000, '&') + "x",
      std::string(10000, '[') + std::string(10000, ']'),
  };
  for (const std::string& source : deep) {
    // Lexed outside EXPECT_THROW, so that an error from the lexer can't pass for the expected one.
    TokenStream tokens = lex(source);
    EXPECT_THROW(parse_all(tokens, [](ParseStream& s) { parse_pattern_or(s); }), Error);
  }
}

// A macro substitutes `$p:pat` and `$l:literal` as invisible groups.
// As for expressions: a pattern that stops before empty invisible groups at
// the end of an invisible group it entered keeps that group's delimiters.
TEST(Pattern, EndsPastTheInvisibleGroupsItEntered) {
  // In each source a pattern begun outside a group goes on inside it: with the `!` of a macro
  // call, the `@` of a binding, or the alternative after `|`.
  for (const char* source : {"j $( ! ( ) $( ) )", "x $( @ y $( ) )", "a | $( b $( $( ) ) )"}) {
    zent::syntax::testing::Marked marked(source);
    TokenStream printed;
    to_tokens(parse_all(marked.tokens, parse_or), printed);
    // Empty groups are dropped from both sides, so what counts is the delimiters that remain: in
    // `x $( @ y $( ) )` the group around `@ y` must still be there.
    EXPECT_TRUE(same_tokens(zent::syntax::testing::without_empty_invisible_groups(printed),
                            zent::syntax::testing::without_empty_invisible_groups(marked.tokens)))
        << source << " printed as " << to_string(printed);
  }
}

TEST(Pattern, InvisibleGroups) {
  TokenStream range;
  // Builds `1..=5` with each bound in a group of its own, so the parser must notice `..=` after
  // the first group closes.
  append_invisible(range, "1");
  range.append(lex("..="));
  append_invisible(range, "5");
  EXPECT_EQ(parse_all(range, parse_or).kind, PatKind::Range);

  TokenStream alternatives;
  // The `|` stands outside the group that holds the first alternative and must still make an Or.
  append_invisible(alternatives, "Some(x)");
  alternatives.append(lex("| None"));
  EXPECT_EQ(parse_all(alternatives, parse_or).kind, PatKind::Or);
}

/*
 * Checks how a parse stream reads tokens and, above all, which message and position it reports
 * when it can't. In the error tables a source is lexed, a parser runs over it through `fail`, and
 * the resulting pair of message and token text is compared with the row. The other tests drive a
 * stream directly over tokens held by a local Lexed or Marked, and cover forks, literals and
 * invisible groups, written `$(...)` in the sources.
 */
#include <gtest/gtest.h>

#include "syntax/parse/parse_stream.hpp"
#include "syntax/tokens/lexer.hpp"
#include "tree_test_util.hpp"

using namespace zent::syntax;
using zent::syntax::testing::Lexed;

namespace {

using Pair = std::pair<std::string, std::string>;

}  // namespace

TEST(ParseStream, TokenParsersReportWhereTheyFailed) {
  struct Case {
    const char* source;
    // A lambda without captures converts to this plain function pointer, so each row can carry its
    // own parser.
    void (*parse)(ParseStream&);
    // The message, then the text of the blamed token. `<call site>` means there was no token to
    // point at.
    Pair expected;
  };
  const Case cases[] = {
      {"a b", [](ParseStream& s) { s.parse_ident(); s.parse_punct(","); }, {"expected `,`", "b"}},
      // Punctuation at the end blames the scope without the end-of-input prefix.
      {"a", [](ParseStream& s) { s.parse_ident(); s.parse_punct("="); }, {"expected `=`", "<call site>"}},
      {"", [](ParseStream& s) { s.parse_ident(); }, {"unexpected end of input, expected identifier", "<call site>"}},
      {"struct", [](ParseStream& s) { s.parse_ident(); }, {"expected identifier, found keyword `struct`", "struct"}},
      {"1", [](ParseStream& s) { s.parse_lit_str(); }, {"expected string literal", "1"}},
      {": :", [](ParseStream& s) { s.parse_punct("::"); }, {"expected `::`", ":"}},
      {"a b", [](ParseStream& s) { s.parse_ident(); }, {"unexpected token", "b"}},
      {"x", [](ParseStream& s) { s.parse_keyword("in"); }, {"expected `in`", "x"}},
      {"[a]", [](ParseStream& s) { s.parse_group(Delimiter::Parenthesis); }, {"expected parentheses", "["}},
      // Inside a group the end is the closing delimiter.
      {"(a)", [](ParseStream& s) {
         ParseStream in = s.parse_group(Delimiter::Parenthesis);
         in.parse_ident();
         in.parse_ident();
       }, {"unexpected end of input, expected identifier", ")"}},
      // Tokens a group's parser left behind surface once the whole parse is done.
      {"(a b) c", [](ParseStream& s) {
         { ParseStream in = s.parse_group(Delimiter::Parenthesis); in.parse_ident(); }
         // The inner stream is gone by now with `b` unread. Parsing goes on after the group and
         // reads `c` without complaint, so only the leftover is reported.
         s.parse_ident();
       }, {"unexpected token, expected `)`", "b"}},
      {"'a x", [](ParseStream& s) { s.parse_lifetime(); s.parse_lifetime(); }, {"expected lifetime", "x"}},
  };
  for (const Case& c : cases) {
    Lexed l(c.source);
    EXPECT_EQ(l.fail(c.parse), c.expected) << c.source;
  }
}

TEST(ParseStream, LookaheadListsAlternativesInPeekOrder) {
  // Returns as soon as an alternative matches, else throws an error naming the alternatives tried
  // so far. One stands alone, two are joined by `or`, and the four of the last call follow `one
  // of:`.
  auto run = [](const char* source, int alternatives) {
    Lexed l(source);
    return l.fail([&](ParseStream& s) {
      Lookahead look(s);
      if (look.peek_keyword("pub")) return;
      if (alternatives > 1 && look.peek_keyword("trait")) return;
      if (alternatives > 2 && look.peek_punct("::")) return;
      if (alternatives > 3 && look.peek_lit_str()) return;
      throw look.error();
    });
  };
  EXPECT_EQ(run("x", 1), Pair("expected `pub`", "x"));
  // Only the next token is looked at: `trait` comes second, so neither alternative matches and
  // `unsafe` is blamed.
  EXPECT_EQ(run("unsafe trait", 2), Pair("expected `pub` or `trait`", "unsafe"));
  EXPECT_EQ(run("", 2), Pair("unexpected end of input, expected `pub` or `trait`", "<call site>"));
  EXPECT_EQ(run("{}", 4), Pair("expected one of: `pub`, `trait`, `::`, string literal", "{"));
}

TEST(ParseStream, ForksAdvanceOnlyWhenAsked) {
  Lexed l("a :: b");
  ParseStream s(l.tokens);
  {
    // The fork moves on its own: once it has passed `a`, `s` still stands there. advance_to then
    // brings `s` to where the fork stopped, so the next read from `s` is `::`.
    ParseStream f = s.fork();
    f.parse_ident();
    EXPECT_TRUE(f.peek_punct("::"));
    EXPECT_TRUE(s.peek_ident());
    s.advance_to(f);
  }
  s.parse_punct("::");
  EXPECT_EQ(s.parse_ident().text, "b");
  EXPECT_TRUE(s.is_empty());
}

TEST(ParseStream, LiteralsIncludeNegativeNumbersAndBooleans) {
  Lexed l("-1 true \"s\"");
  ParseStream s(l.tokens);
  // The sign is part of the literal's text, so `-1` comes back whole.
  EXPECT_EQ(s.parse_literal().text, "-1");
  EXPECT_EQ(s.parse_literal().text, "true");
  EXPECT_EQ(s.parse_literal().text, "\"s\"");
}

TEST(ParseStream, TokenParsersLookThroughInvisibleGroups) {
  // The six groups are read in turn, so each parse must leave the stream just past its group for
  // the next check to hold.
  zent::syntax::testing::Marked l("$('a) $(x) $(-1) $(::) $((y)) $()");
  ParseStream s(l.tokens);
  EXPECT_TRUE(s.peek_lifetime());
  EXPECT_FALSE(s.peek_ident());
  EXPECT_EQ(s.parse_lifetime().ident.text, "a");
  EXPECT_EQ(s.parse_ident().text, "x");
  EXPECT_TRUE(s.peek_literal());
  EXPECT_EQ(s.parse_literal().text, "-1");
  EXPECT_EQ(l.at(s.parse_punct("::")), ":");
  // `$((y))` shows as an invisible group when asked for one, yet a request for parentheses goes
  // through it to the inner group.
  EXPECT_TRUE(s.peek_group(Delimiter::None));
  {
    ParseStream in = s.parse_group(Delimiter::Parenthesis);
    EXPECT_EQ(in.parse_ident().text, "y");
  }
  // An empty group is no token, and no end of input either.
  EXPECT_FALSE(s.is_empty());
  EXPECT_FALSE(s.peek_ident());
  // Asking for Delimiter::None takes the empty group itself, and only then is the stream at its
  // end.
  EXPECT_EQ(l.at(s.parse_group(Delimiter::None).scope()), "$");
  EXPECT_TRUE(s.is_empty());
}

TEST(ParseStream, ErrorsInsideAFragmentPointAtItsOwnTokens) {
  struct Case {
    const char* source;
    void (*parse)(ParseStream&);
    Pair expected;
  };
  const Case cases[] = {
      {"$(1)", [](ParseStream& s) { s.parse_ident(); }, {"expected identifier", "1"}},
      {"$((a))", [](ParseStream& s) { s.parse_group(Delimiter::Bracket); }, {"expected square brackets", "("}},
      {"$(a b)", [](ParseStream& s) { s.parse_ident(); }, {"unexpected token", "b"}},
      {"$(a) $($(+))", [](ParseStream& s) { s.parse_ident(); s.parse_punct(","); }, {"expected `,`", "+"}},
      {"x $(a b)", [](ParseStream& s) {
         s.parse_ident();
         // Asked for by name, the invisible group gets a stream of its own. The unread `b` is
         // reported without the "expected `)`" that real parentheses would add.
         ParseStream in = s.parse_group(Delimiter::None);
         in.parse_ident();
       }, {"unexpected token", "b"}},
      {"(x $(y z))", [](ParseStream& s) {
         // Both reads use the stream of the parentheses. The second passes into `$(y z)` and takes
         // `y`, which leaves `z` where `)` was due.
         ParseStream in = s.parse_group(Delimiter::Parenthesis);
         in.parse_ident();
         in.parse_ident();
       }, {"unexpected token, expected `)`", "z"}},
      {"$(a)", [](ParseStream& s) {
         Lookahead look(s);
         if (!look.peek_keyword("pub")) throw look.error();
       }, {"expected `pub`", "a"}},
      // A group that holds nothing has only its own span to give.
      {"$() x", [](ParseStream& s) { s.parse_group(Delimiter::None).parse_ident(); },
       {"unexpected end of input, expected identifier", "$"}},
      {"$()", [](ParseStream& s) { s.parse_ident(); }, {"expected identifier", "$"}},
  };
  for (const Case& c : cases) {
    zent::syntax::testing::Marked l(c.source);
    EXPECT_EQ(l.fail(c.parse), c.expected) << c.source;
  }
}

#include <gtest/gtest.h>

#include "syntax/tokens/lexer.hpp"
#include "syntax/tokens/token.hpp"
#include "syntax/tree/tree_eq.hpp"

using namespace zent::syntax;

TEST(TokenStream, GroupsKnowTheirEndsAndAppendRebasesThem) {
  TokenStream a;
  a.ident("x");
  uint32_t g = a.open(Delimiter::Parenthesis);
  a.ident("y");
  a.op("::");
  a.close(g);
  a.literal("1u8");

  Cursor c = a.begin();
  EXPECT_TRUE(c.is_ident("x"));
  c = c.next();
  ASSERT_TRUE(c.is_group(Delimiter::Parenthesis));
  Cursor in = c.inside();
  EXPECT_TRUE(in.is_ident("y"));
  EXPECT_TRUE(in.next().is_op("::"));
  EXPECT_TRUE(in.next().next().next().eof());
  EXPECT_TRUE(c.next().is_literal());

  TokenStream b;
  b.punct('#', Spacing::Alone);
  b.append(a);
  EXPECT_EQ(b[2].a, 6u);
  EXPECT_EQ(b.text(7), "1u8");
  EXPECT_EQ(to_string(b), "# x(y ::) 1u8");
}

// The span-blind equality most tests, the corpus check and the fuzzers take
// as their oracle.
TEST(TokenStream, SameTokensComparesEveryTreeButNeitherSpansNorSpacing) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"", "", true},
      {"a::b(c)\n'x", "a :: b ( c ) 'x", true},
      {"a+-b", "a + - b", true},
      {"a b c", "a b d", false},
      {"f(x) y", "f[x] y", false},
      {"f{x}", "f(x)", false},
      {"a b", "a", false},
      {"a", "a b", false},
      {"r#x", "x", false},
      {"1", "1u8", false},
      {"(a) b", "(a b)", false},
  };
  for (const Case& c : cases) {
    SourceMap map;
    const TokenStream a = lex(c.a, &map);
    const TokenStream b = lex(c.b);
    EXPECT_EQ(same_tokens(a, b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(same_tokens(b, a), c.same) << c.b << " / " << c.a;
    if (c.same) {
      EXPECT_EQ(hash_tokens(a), hash_tokens(b)) << c.a;
    }
  }

  // An identifier and a literal of one text, and an invisible group and a
  // parenthesized one, differ.
  TokenStream ident, literal, invisible, parens;
  ident.ident("x");
  literal.literal("x");
  EXPECT_FALSE(same_tokens(ident, literal));
  invisible.close(invisible.open(Delimiter::None));
  parens.close(parens.open(Delimiter::Parenthesis));
  EXPECT_FALSE(same_tokens(invisible, parens));
}

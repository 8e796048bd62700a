#include <gtest/gtest.h>

#include "syntax/tokens/lexer.hpp"
#include "syntax/tokens/token.hpp"
#include "syntax/tree/tree_eq.hpp"

using namespace zent::syntax;

TEST(TokenStream, ManySmallAppendsGrowTheBufferGeometrically) {
  // Growing to the exact size on every append copied the whole stream each
  // time, which made building a long where clause quadratic.
  TokenStream piece;
  piece.ident("T");
  piece.punct(',', Spacing::Alone);
  TokenStream out;
  uint32_t growths = 0;
  size_t capacity = out.tokens().capacity();
  for (int i = 0; i < 10000; ++i) {
    out.append(piece);
    if (out.tokens().capacity() != capacity) ++growths;
    capacity = out.tokens().capacity();
  }
  EXPECT_EQ(out.size(), 20000u);
  EXPECT_LT(growths, 40u);
}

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

// `a ⟦'b ⟦⟧ c⟧ ⟦⟧`: what a macro hands over, fragments in invisible groups.
TEST(Cursor, LooksIntoInvisibleGroupsAndStepsOutAtTheirEnd) {
  TokenStream t;
  t.ident("a");
  uint32_t g = t.open(Delimiter::None);
  t.punct('\'', Spacing::Joint);
  t.ident("b");
  uint32_t empty = t.open(Delimiter::None);
  t.close(empty);
  t.ident("c");
  t.close(g);
  uint32_t last = t.open(Delimiter::None);
  t.close(last);

  Cursor c = t.begin().next();
  // The group itself, for the grammars that take a fragment whole.
  EXPECT_TRUE(c.is_group(Delimiter::None));
  EXPECT_EQ(c.pos(), g);
  EXPECT_EQ(c.next_tree().pos(), last);
  // Every look at a token sees through it.
  EXPECT_TRUE(c.is_lifetime());
  EXPECT_TRUE(c.is_punct('\''));
  EXPECT_EQ(c.peel().pos(), g + 1);
  Cursor name = c.next();
  EXPECT_TRUE(name.is_ident("b"));
  EXPECT_EQ(name.text(), "b");
  // An empty group is nothing to look at; the end of a group is no token.
  Cursor after = name.next();
  EXPECT_TRUE(after.is_group(Delimiter::None));
  EXPECT_TRUE(after.is_ident("c"));
  Cursor end = after.next();
  EXPECT_EQ(end.pos(), last);
  EXPECT_FALSE(end.eof());
  EXPECT_FALSE(end.is_ident());
  EXPECT_TRUE(end.next().eof());
  EXPECT_TRUE(t.begin().advance(5).eof());
}

TEST(Cursor, OperatorsAndVisibleGroupsThroughInvisibleOnes) {
  // `⟦:⟧: ⟦(x)⟧`
  TokenStream t;
  uint32_t g = t.open(Delimiter::None);
  t.punct(':', Spacing::Joint);
  t.close(g);
  t.punct(':', Spacing::Alone);
  uint32_t h = t.open(Delimiter::None);
  uint32_t p = t.open(Delimiter::Parenthesis);
  t.ident("x");
  t.close(p);
  t.close(h);

  Cursor c = t.begin();
  EXPECT_TRUE(c.is_op("::"));
  Cursor group = c.advance(2);
  EXPECT_EQ(group.pos(), h);
  EXPECT_TRUE(group.is_group(Delimiter::Parenthesis));
  EXPECT_FALSE(group.is_group(Delimiter::Bracket));
  EXPECT_TRUE(group.peel().inside().is_ident("x"));
  EXPECT_TRUE(group.next().eof());
}

TEST(TokenStream, AppendLeavesOutTheGroupsARangeCuts) {
  // `x ⟦a (b) c⟧ y`, copied from inside the group to after it and from
  // before it to inside it.
  TokenStream t;
  t.ident("x");
  uint32_t g = t.open(Delimiter::None);
  t.ident("a");
  uint32_t p = t.open(Delimiter::Parenthesis);
  t.ident("b");
  t.close(p);
  t.ident("c");
  t.close(g);
  t.ident("y");

  TokenStream tail;
  tail.append(t, g + 1, t.size());
  EXPECT_EQ(to_string(tail), "a(b) c y");
  ASSERT_EQ(tail.size(), 6u);
  EXPECT_EQ(tail[1].a, 3u);
  EXPECT_EQ(tail[3].a, 1u);

  TokenStream head;
  head.append(t, 0, p + 3);
  EXPECT_EQ(to_string(head), "x a(b)");
  ASSERT_EQ(head.size(), 5u);
  EXPECT_EQ(head[2].a, 4u);

  TokenStream whole;
  whole.append(t, 0, t.size());
  EXPECT_TRUE(same_tokens(whole, t));
  EXPECT_EQ(whole[g].a, t[g].a);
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

#include <gtest/gtest.h>

#include "syntax/tokens/token.hpp"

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

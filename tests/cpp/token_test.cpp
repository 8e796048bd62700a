#include <gtest/gtest.h>

#include "syntax/tokens/token.hpp"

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

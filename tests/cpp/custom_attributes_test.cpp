/*
 * Checks that `@expression` attributes are collected in source order and emitted as a chain of
 * builder calls. The tests lex source text, parse it into a CustomAttributes or push expressions
 * by hand, then compare the result with expected text lexed the same way. They also cover where an
 * expression stops and what remains after a parse error.
 */
#include <gtest/gtest.h>

#include <string>

#include "custom_attributes.hpp"
#include "macro_utils/parser.hpp"
#include "syntax/tokens/lexer.hpp"

using namespace zent::derive;
using zent::syntax::Error;
using zent::syntax::ParseStream;
using zent::syntax::TokenStream;

namespace {

// `@a, @b, ...` as a list of custom attributes.
CustomAttributes parse_list(const TokenStream& tokens) {
  // The inner callback runs once per list item and appends to this one object, so the order of
  // items in the source becomes the order of the expressions.
  CustomAttributes attrs;
  zent::syntax::parse_all(tokens, [&](ParseStream& input) {
    zent::macro_utils::parse_terminated(input, ",", [&](ParseStream& item) { attrs.parse_custom_attribute(item); });
  });
  return attrs;
}

TEST(CustomAttributes, BuilderExpressionKeepsSourceOrder) {
  zent::syntax::SourceMap map;
  TokenStream source = zent::syntax::lex("@Required, @EditorTooltip::new(\"An ID is required!\"), @Required", &map);
  CustomAttributes attrs = parse_list(source);
  ASSERT_EQ(attrs.expressions().size(), 3u);

  TokenStream p = zent::syntax::lex("::zent::reflect");
  TokenStream built = attrs.to_tokens(p);
  TokenStream expected = zent::syntax::lex(
      "::zent::reflect::attributes::CustomAttributesBuilder::new()"
      ".attribute(Required).attribute(EditorTooltip::new(\"An ID is required!\")).attribute(Required).build()");
  EXPECT_TRUE(zent::syntax::same_tokens(built, expected)) << zent::syntax::to_string(built);

  // Written tokens at the call site, the user's expressions where they were
  // written.
  for (const zent::syntax::Token& t : built.tokens()) {
    if (t.kind == zent::syntax::TokenKind::Literal) {
      // The literal was lexed with the source map, so its span must still lead back to the quoted
      // text after passing through to_tokens.
      EXPECT_EQ(map.snippet(t.span), "\"An ID is required!\"");
    }
    if (t.kind == zent::syntax::TokenKind::Ident && built.text(t) == "attribute") {
      EXPECT_TRUE(t.span.is_call_site());
    }
  }
}

TEST(CustomAttributes, EmptyAndPushed) {
  CustomAttributes attrs;
  EXPECT_TRUE(attrs.is_empty());
  TokenStream p = zent::syntax::lex("zent_reflect");
  EXPECT_EQ(zent::syntax::to_string(attrs.to_tokens(p)),
            zent::syntax::to_string(zent::syntax::lex("zent_reflect::attributes::CustomAttributesBuilder::new().build()")));

  zent::syntax::Expr e;
  e.kind = zent::syntax::ExprKind::Path;
  e.tokens = zent::syntax::lex("Marker");
  attrs.push(e);
  // Pushing the same expression twice must give two `.attribute(Marker)` calls, as repeated
  // attributes are kept.
  attrs.push(e);
  EXPECT_FALSE(attrs.is_empty());
  EXPECT_TRUE(zent::syntax::same_tokens(
      attrs.to_tokens(p),
      zent::syntax::lex("zent_reflect::attributes::CustomAttributesBuilder::new().attribute(Marker).attribute(Marker)"
                        ".build()")));
}

TEST(CustomAttributes, ExpressionEndsAtTheListComma) {
  CustomAttributes attrs = parse_list(zent::syntax::lex("@0.0..=1.0, @a + b * c, @[1, 2]"));
  // Three items, not four: the comma inside `[1, 2]` belongs to the array and doesn't end the
  // expression.
  ASSERT_EQ(attrs.expressions().size(), 3u);
  EXPECT_EQ(attrs.expressions()[0].kind, zent::syntax::ExprKind::Range);
  EXPECT_TRUE(zent::syntax::same_tokens(attrs.expressions()[0].tokens, zent::syntax::lex("0.0..=1.0")));
  EXPECT_TRUE(zent::syntax::same_tokens(attrs.expressions()[1].tokens, zent::syntax::lex("a + b * c")));
}

TEST(CustomAttributes, FaultyExpressionAppendsNothing) {
  zent::syntax::SourceMap map;
  TokenStream source = zent::syntax::lex("@1 +", &map);
  // Declared outside the try block so that its state can be checked after the throw.
  CustomAttributes attrs;
  try {
    zent::syntax::parse_all(source, [&](ParseStream& input) { attrs.parse_custom_attribute(input); });
    ADD_FAILURE() << "an incomplete expression must fail";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "unexpected end of input, expected an expression");
  }
  EXPECT_TRUE(attrs.is_empty());
}

}  // namespace

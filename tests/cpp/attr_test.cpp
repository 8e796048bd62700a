/*
 * Tests how Rust attributes and visibilities are parsed from tokens and printed back. Sources are
 * lexed, or built by hand where invisible groups are needed, and read through a ParseStream.
 * Results are checked as parsed values, as source snippets found through a SourceMap, or by
 * printing them with `to_tokens`. Expected errors are written as the source text they point at,
 * followed by the message.
 */
#include <gtest/gtest.h>

#include <string>

#include "syntax/items/attr.hpp"
#include "syntax/items/visibility.hpp"
#include "syntax/tokens/lexer.hpp"
#include "tree_test_util.hpp"

using namespace zent::syntax;
using zent::syntax::testing::failure;
using zent::syntax::testing::print;

TEST(Attribute, MetaForms) {
  SourceMap map;
  TokenStream ts = lex(
      "#[inline] #[derive(Debug, Clone)] #[reflect[Debug]] #[a::b{x}] #[doc = \" hi\"] "
      "#[path = 1 + 2] #[unsafe(no_mangle)] #[::r#type = -1]",
      &map);
  Vec<Attribute> attrs = parse_all(ts, parse_outer_attributes);
  // Stops the test on a wrong count, since the lines below index up to `attrs[7]`.
  ASSERT_EQ(attrs.size(), 8u);

  EXPECT_EQ(attrs[0].kind, MetaKind::Path);
  EXPECT_TRUE(attrs[0].path_is("inline"));

  EXPECT_EQ(attrs[1].kind, MetaKind::List);
  EXPECT_EQ(attrs[1].delimiter, Delimiter::Parenthesis);
  // `tokens` holds only what lies between the delimiters, while `list.span` covers both delimiters
  // and `list.close` the closing one alone.
  EXPECT_EQ(to_string(attrs[1].tokens), "Debug, Clone");
  EXPECT_EQ(map.snippet(attrs[1].list.span), "(Debug, Clone)");
  EXPECT_EQ(map.snippet(attrs[1].list.close), ")");

  EXPECT_EQ(attrs[2].delimiter, Delimiter::Bracket);
  EXPECT_TRUE(attrs[2].path_is("reflect"));
  EXPECT_EQ(map.snippet(attrs[2].list.span), "[Debug]");

  EXPECT_EQ(attrs[3].delimiter, Delimiter::Brace);
  // `path_is` compares the whole path, so `a::b` does not match its last segment `b`.
  EXPECT_FALSE(attrs[3].path_is("b"));
  EXPECT_EQ(attrs[3].path.segments.size(), 2u);

  EXPECT_EQ(attrs[4].kind, MetaKind::NameValue);
  ASSERT_NE(attrs[4].value_lit_str(), nullptr);
  // The literal's text stays as written in the source, quotes included.
  EXPECT_EQ(attrs[4].value_lit_str()->text, "\" hi\"");

  EXPECT_EQ(attrs[5].kind, MetaKind::NameValue);
  // A value that is not a single string literal gives null, so callers must test the pointer
  // before using it. The expression stays available as tokens.
  EXPECT_EQ(attrs[5].value_lit_str(), nullptr);
  EXPECT_EQ(to_string(attrs[5].value.tokens), "1 + 2");
  // The error runs from the attribute's path to the last token of its value, here from `path` to
  // `2`, so that the whole `path = 1 + 2` is marked.
  Error e = attrs[5].name_value_error("bad");
  EXPECT_EQ(map.snippet(e.messages()[0].start), "path");
  EXPECT_EQ(map.snippet(e.messages()[0].end), "2");

  EXPECT_TRUE(attrs[6].path_is("unsafe"));
  EXPECT_EQ(attrs[7].kind, MetaKind::NameValue);
  EXPECT_FALSE(attrs[7].path_is("r#type"));  // leading `::`

  TokenStream out;
  for (const Attribute& a : attrs) to_tokens(a, out);
  EXPECT_TRUE(same_tokens(out, ts));
  // Spans survive the round trip.
  EXPECT_EQ(out[0].span, ts[0].span);
  EXPECT_EQ(out[out.size() - 1].span, ts[ts.size() - 1].span);
}

TEST(Attribute, DocCommentsAndInnerAttributes) {
  TokenStream ts = lex("#![allow(x)]\n//! inner\n/// outer\nstruct");
  ParseStream input(ts);
  Vec<Attribute> attrs;
  // Inner attributes must be read first. The call appends to `attrs` and stops at the first outer
  // one, leaving `/// outer` for the next call on the same stream.
  parse_inner_attributes(input, attrs);
  Vec<Attribute> outer = parse_outer_attributes(input);
  ASSERT_EQ(attrs.size(), 2u);
  ASSERT_EQ(outer.size(), 1u);
  EXPECT_EQ(attrs[1].style, AttrStyle::Inner);
  // `//! inner` arrives as a `doc` attribute, so doc comments need no separate handling after
  // parsing.
  EXPECT_TRUE(attrs[1].path_is("doc"));
  EXPECT_EQ(print(attrs[0]), "#! [allow(x)]");
  // The comment marker is gone but the space after it is kept.
  EXPECT_EQ(outer[0].value_lit_str()->text, "\" outer\"");
  EXPECT_TRUE(input.peek_keyword("struct"));
}

TEST(Attribute, Errors) {
  auto outer = [](ParseStream& s) { return parse_outer_attributes(s); };
  // With nothing inside the brackets, the error is placed on the closing `]`, the end of the scope
  // being parsed.
  EXPECT_EQ(failure("#[]", outer), "]: unexpected end of input, expected nested attribute");
  EXPECT_EQ(failure("#[1]", outer), "1: unexpected literal in nested attribute, expected ident");
  EXPECT_EQ(failure("#[=]", outer), "=: unexpected token in nested attribute, expected ident");
  EXPECT_EQ(failure("#[a = #[b]]", outer), "#: unexpected attribute inside of attribute");
  EXPECT_EQ(failure("#[a b]", outer), "b: unexpected token, expected `]`");
  // Once an attribute has been read, a further `#` commits the parser to another one, so `!` is an
  // error and not a place to stop.
  EXPECT_EQ(failure("#[a] #!", outer), "!: expected square brackets");
  EXPECT_EQ(failure("#[a::]", outer), "]: unexpected end of input, expected identifier");
}

TEST(Attribute, ListArgumentsParseWithTheClosingDelimiterAsScope) {
  SourceMap map;
  TokenStream ts = lex("#[reflect(Debug, )]", &map);
  Vec<Attribute> attrs = parse_all(ts, parse_outer_attributes);
  std::vector<std::string> seen;
  try {
    // The loop has no exit of its own. It reads `Debug` and the comma, then `parse_ident` throws
    // because the list is at its end, and the error leaves through `parse_args_with`.
    attrs[0].parse_args_with([&](ParseStream& s) {
      while (true) {
        seen.push_back(s.parse_ident().text);
        s.parse_punct(",");
      }
    });
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "unexpected end of input, expected identifier");
    // The arguments hold no closing delimiter, yet the error must point at the `)` of the
    // attribute.
    EXPECT_EQ(map.snippet(e.messages()[0].start), ")");
  }
  EXPECT_EQ(seen, std::vector<std::string>{"Debug"});

  // Here the callback returns normally after `Debug`, and `parse_args_with` itself rejects the
  // comma left over.
  try {
    attrs[0].parse_args_with([](ParseStream& s) { s.parse_ident(); });
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "unexpected token");
    EXPECT_EQ(map.snippet(e.messages()[0].start), ",");
  }
}

TEST(Visibility, Forms) {
  struct Case {
    const char* source;
    VisibilityKind kind;
    const char* printed;
    const char* rest;  // what the parse leaves
  };
  // Parentheses belong to the visibility only when they hold `in` with a path, or exactly one of
  // `crate`, `self` and `super`. In `pub (crate, u8)` more follows `crate`, so the result is plain
  // `pub` and the group stays in the stream as a tuple type.
  const Case cases[] = {
      {"x", VisibilityKind::Inherited, "", "x"},
      {"pub x", VisibilityKind::Public, "pub", "x"},
      {"pub(crate) x", VisibilityKind::Restricted, "pub(crate)", "x"},
      {"pub(self) x", VisibilityKind::Restricted, "pub(self)", "x"},
      {"pub(super) x", VisibilityKind::Restricted, "pub(super)", "x"},
      {"pub(in crate::a::b) x", VisibilityKind::Restricted, "pub(in crate :: a :: b)", "x"},
      {"pub(in super::super) x", VisibilityKind::Restricted, "pub(in super :: super)", "x"},
      // A tuple field `pub (A, B)` and `pub (crate::A)`: the parentheses are a type.
      {"pub (A, B)", VisibilityKind::Public, "pub", "(A, B)"},
      {"pub (crate::A)", VisibilityKind::Public, "pub", "(crate :: A)"},
      {"pub (crate, u8)", VisibilityKind::Public, "pub", "(crate, u8)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    TokenStream ts = lex(c.source);
    ParseStream input(ts);
    Visibility vis = parse_visibility(input);
    EXPECT_EQ(vis.kind, c.kind);
    TokenStream out;
    to_tokens(vis, out);
    EXPECT_EQ(to_string(out), c.printed);
    // Prints from the parser's position to the end of the stream, which shows that nothing past
    // the visibility was consumed.
    EXPECT_EQ(to_string(input.cursor(), Cursor(&ts, ts.size(), ts.size())), c.rest);
  }
  auto vis = [](ParseStream& s) { parse_visibility(s); };
  // After `in` there is no falling back to plain `pub`: a missing or malformed path is an error.
  EXPECT_EQ(failure("pub(in)", vis), "): unexpected end of input, expected identifier");
  EXPECT_EQ(failure("pub(in a b)", vis), "b: unexpected token, expected `)`");
}

// What a declarative macro hands over: `$vis`, `#[$meta]` and `#[doc = $doc]`
// arrive inside invisible groups.
TEST(MacroSubstitutions, InvisibleGroupsAreSeenThrough) {
  TokenStream ts;
  // Wraps whatever tokens `inside` appends in a delimiter-less group, as macro expansion does with
  // a substituted fragment.
  auto none = [&](auto&& inside) {
    uint32_t g = ts.open(Delimiter::None);
    inside();
    ts.close(g);
  };
  // $vis (empty), $vis = pub(crate), #[$meta], #[doc = $doc]
  none([] {});
  none([&] {
    ts.ident("pub");
    uint32_t p = ts.open(Delimiter::Parenthesis);
    ts.ident("crate");
    ts.close(p);
  });
  ts.punct('#', Spacing::Alone);
  uint32_t b = ts.open(Delimiter::Bracket);
  // The group sits inside the brackets and holds the attribute's whole content, so the parser has
  // to enter it before it can read a path.
  none([&] {
    ts.ident("reflect");
    uint32_t p = ts.open(Delimiter::Parenthesis);
    ts.ident("Debug");
    ts.close(p);
  });
  ts.close(b);
  ts.punct('#', Spacing::Alone);
  b = ts.open(Delimiter::Bracket);
  ts.ident("doc");
  ts.punct('=', Spacing::Alone);
  none([&] { ts.literal("\"text\""); });
  ts.close(b);

  ParseStream input(ts);
  // The first call must consume the empty group although it yields no visibility. Otherwise the
  // second call would meet it again and not reach `pub(crate)`.
  Visibility empty = parse_visibility(input);
  EXPECT_TRUE(empty.is_inherited());
  Visibility crate = parse_visibility(input);
  EXPECT_EQ(crate.kind, VisibilityKind::Restricted);
  Vec<Attribute> attrs = parse_outer_attributes(input);
  EXPECT_TRUE(input.is_empty());
  ASSERT_EQ(attrs.size(), 2u);
  EXPECT_TRUE(attrs[0].path_is("reflect"));
  EXPECT_EQ(attrs[0].kind, MetaKind::List);
  EXPECT_EQ(to_string(attrs[0].tokens), "Debug");
  ASSERT_NE(attrs[1].value_lit_str(), nullptr);
  EXPECT_EQ(attrs[1].value_lit_str()->text, "\"text\"");

  TokenStream out;
  to_tokens(empty, out);
  to_tokens(crate, out);
  for (const Attribute& a : attrs) to_tokens(a, out);
  // Printing all the parts in order has to reproduce the hand-built stream.
  EXPECT_TRUE(same_tokens(out, ts)) << to_string(out);

  // A group that holds something else is not a visibility.
  TokenStream other;
  uint32_t g = other.open(Delimiter::None);
  other.ident("u8");
  other.close(g);
  ParseStream rest(other);
  EXPECT_TRUE(parse_visibility(rest).is_inherited());
  // The `u8` group must remain unread, so that it can still be parsed as a type.
  EXPECT_FALSE(rest.is_empty());
}

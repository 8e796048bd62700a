/*
 * Checks how source text becomes tokens and how the text of a literal becomes a value. The lexer
 * tests reduce a result to a string, either a one-line dump of the tokens or the snippet where
 * lexing failed, so a table row can be a pair of strings. When a SourceMap is passed to lex, the
 * spans in tokens and in a thrown Error resolve through that map; without one they are the call
 * site. The literal tests work on bare text and need no token stream.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "syntax/parse/error.hpp"
#include "syntax/tokens/lexer.hpp"
#include "syntax/tokens/literal.hpp"

using namespace zent::syntax;

namespace {

// One word per token: identifiers as written, literals in angle brackets,
// puncts as their character with `~` appended when joint, delimiters as
// their characters.
std::string dump(const TokenStream& ts) {
  std::string out;
  for (uint32_t i = 0; i < ts.size(); ++i) {
    const Token& t = ts[i];
    if (!out.empty()) out.push_back(' ');
    switch (t.kind) {
      case TokenKind::Ident: out += ts.text(t); break;
      case TokenKind::Literal: out += "<" + std::string(ts.text(t)) + ">"; break;
      case TokenKind::Punct:
        out.push_back(t.punct);
        if (t.spacing() == Spacing::Joint) out.push_back('~');
        break;
      // The delimiter's numeric value picks the character, so both strings must follow the order
      // of its enumerators: parenthesis, brace, bracket. The fourth value shows as a blank.
      case TokenKind::Open: out.push_back("({[ "[static_cast<int>(t.delimiter())]); break;
      case TokenKind::Close: out.push_back(")}] "[static_cast<int>(t.delimiter())]); break;
    }
  }
  return out;
}

std::string dump(std::string_view source) { return dump(lex(source)); }

// The snippet where lexing `source` fails, or "(no error)".
std::string error_at(std::string_view source) {
  // Declared outside the try block because the handler resolves the error's span through it.
  SourceMap map;
  try {
    lex(source, &map);
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "cannot parse string into token stream");
    return std::string(map.snippet(e.messages()[0].start));
  }
  return "(no error)";
}

}  // namespace

TEST(Lexer, LiteralFormsKeepTheirTextAndKind) {
  struct Case {
    const char* text;
    LiteralKind kind;
  };
  // A suffix is part of the literal, so `"a"foo` is one token. It can also settle the kind: `1f32`
  // is a float without dot or exponent, while in `0x1f32` everything after `0x` is a hexadecimal
  // digit and the literal stays an integer.
  const Case cases[] = {
      {R"("a\"b")", LiteralKind::Str},        {R"("a"foo)", LiteralKind::Str},
      {"\"two\nlines\"", LiteralKind::Str},    {R"(r"x\")", LiteralKind::Str},
      {R"(r#"a"b"#)", LiteralKind::Str},       {R"(r###"a"##"###)", LiteralKind::Str},
      {R"(b"\xff")", LiteralKind::ByteStr},    {R"(br#"x"#)", LiteralKind::ByteStr},
      {R"(c"x")", LiteralKind::CStr},          {R"(cr"x")", LiteralKind::CStr},
      {"'a'", LiteralKind::Char},              {R"('\n')", LiteralKind::Char},
      {R"('\'')", LiteralKind::Char},          {R"('\u{1F600}')", LiteralKind::Char},
      {"'\xC3\xA9'", LiteralKind::Char},       {"b'a'", LiteralKind::Byte},
      {R"(b'\x80')", LiteralKind::Byte},       {"0", LiteralKind::Int},
      {"3usize", LiteralKind::Int},            {"1_000_i64", LiteralKind::Int},
      {"0xffu8", LiteralKind::Int},            {"0x1f32", LiteralKind::Int},
      {"0o17", LiteralKind::Int},              {"0b1010_u8", LiteralKind::Int},
      {"1.0", LiteralKind::Float},             {"1.", LiteralKind::Float},
      {"1e10", LiteralKind::Float},            {"2.5E-3f64", LiteralKind::Float},
      {"1f32", LiteralKind::Float},            {"0.5e+7_f32", LiteralKind::Float},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TokenStream ts = lex(c.text);
    ASSERT_EQ(ts.size(), 1u);
    EXPECT_EQ(ts[0].kind, TokenKind::Literal);
    EXPECT_EQ(ts.text(0), c.text);
    EXPECT_EQ(literal_kind(c.text), c.kind);
    EXPECT_TRUE(is_valid_literal(c.text));
  }
  // literal_kind judges text alone, so it accepts a leading minus, which the lexer would split off
  // as a punct.
  EXPECT_EQ(literal_kind("true"), LiteralKind::Verbatim);
  EXPECT_EQ(literal_kind("r#type"), LiteralKind::Verbatim);
  EXPECT_EQ(literal_kind("-1.5"), LiteralKind::Float);
}

TEST(Lexer, TokensSplitAsTheCompilerSplitsThem) {
  // In `<<=` the first two characters are joint and the last is not, giving `<~ <~ =`. A lifetime
  // is a joint quote followed by an identifier. A dot followed by another dot or an identifier
  // stays out of the number, so `1..2` has two integers, yet `x.0.1` ends in the single float
  // `0.1`. The last row splits its string after `\x85` because C++ would read the `c` as one more
  // hexadecimal digit.
  const std::pair<const char*, const char*> cases[] = {
      // Spacing: joint only before another operator character.
      {"a::b", "a :~ : b"},
      {"-> ..= <<=", "-~ > .~ .~ = <~ <~ ="},
      {"a+-b", "a +~ - b"},
      {"+ -", "+ -"},
      {"+/**/- +//c\n-", "+ - + -"},
      {"&'a", "& '~ a"},
      {"'a: loop", "'~ a : loop"},
      {"+'a'", "+ <'a'>"},
      // Lifetimes against character literals.
      {"'static '_ 'a'", "'~ static '~ _ <'a'>"},
      {"'\\n' '\\''", "<'\\n'> <'\\''>"},
      // Where numbers end.
      {"1..2", "<1> .~ . <2>"},
      {"1.foo", "<1> . foo"},
      {"1.0.0", "<1.0> . <0>"},
      {"x.0.1", "x . <0.1>"},
      {"1.e3", "<1> . e3"},
      {"0u8 0.5", "<0u8> <0.5>"},
      // Identifiers: keywords, raw, Unicode; prefixes only where a literal follows.
      {"fn r#type _ \xC3\xA9t\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC", "fn r#type _ \xC3\xA9t\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC"},
      {"b br c cr r rb", "b br c cr r rb"},
      {"f(a[b{c}])", "f ( a [ b { c } ] )"},
      // Byte order mark, interpreter line, and an inner attribute that is none.
      {"\xEF\xBB\xBFx", "x"},
      {"#!/usr/bin/env run\nx", "x"},
      {"#![a]", "#~ ! [ a ]"},
      {"#! // c\n [a]", "#~ ! [ a ]"},
      // Only ordinary comments, nested ones whole, may stand between `#!` and `[`.
      {"#! /* a /* b */ c */ //// d\n/***/ /**/ [a]", "#~ ! [ a ]"},
      {"#! /// d\n[a]", "[ a ]"},
      {"#!//! d\n[a]", "[ a ]"},
      {"#!/** d */[a]\nx", "x"},
      {"#!/*! d */[a]\nx", "x"},
      {"a\r\nb\xC2\x85" "c", "a b c"},
  };
  for (const auto& [source, expected] : cases) EXPECT_EQ(dump(source), expected) << source;
}

TEST(Lexer, DocCommentsBecomeDocAttributes) {
  const std::pair<const char*, const char*> cases[] = {
      {"/// text", R"(# [ doc = <" text"> ])"},
      {"//! inner\r\n", R"(# ! [ doc = <" inner"> ])"},
      {"/** block */", R"(# [ doc = <" block "> ])"},
      {"/*! a\nb */", R"(# ! [ doc = <" a\nb "> ])"},
      {"/** a\r\nb */", R"(# [ doc = <" a\nb "> ])"},
      {R"(///"it's" \ )", R"(# [ doc = <"\"it\'s\" \\ "> ])"},
      {"///\t\x01", R"(# [ doc = <"\t\u{1}"> ])"},
      {"///", R"(# [ doc = <""> ])"},
      // Ordinary comments, nested ones included.
      {"//// x\n/***/ /**/ /* a /* b */ c */ // x", ""},
  };
  for (const auto& [source, expected] : cases) EXPECT_EQ(dump(source), expected) << source;

  // The literal reads back as the comment's text, and every token points at
  // the whole comment.
  SourceMap map;
  // The tokens are `x`, then `#`, `[`, `doc`, `=`, the literal and `]` at indexes 1 to 6, then
  // `y`.
  TokenStream ts = lex("x /// say \"hi\"\\n\ny", &map);
  ASSERT_EQ(ts.size(), 8u);
  // The comment holds a backslash and the letter n, not a newline, and reading the literal back
  // must give those two characters again.
  EXPECT_EQ(string_literal_value(ts.text(5)), " say \"hi\"\\n");
  for (uint32_t i = 1; i < 7; ++i) EXPECT_EQ(map.snippet(ts[i].span), "/// say \"hi\"\\n") << i;
  EXPECT_EQ(map.snippet(ts[2].open_span()), "/// say \"hi\"\\n");
}

TEST(Lexer, SpansResolveToTextAndPositions) {
  SourceMap map;
  TokenStream ts = lex("fn f<'a>() {\n  \xC3\xA9 + \"s\" // c\n}", &map);
  // fn f < ' a > ( ) { é + "s" }
  ASSERT_EQ(ts.size(), 13u);
  EXPECT_EQ(map.snippet(ts[3].span), "'a");
  EXPECT_EQ(ts[3].span, ts[4].span);
  // The span of an opening token covers its whole group and open_span just the delimiter, while a
  // closing token's span is its own delimiter.
  EXPECT_EQ(map.snippet(ts[6].span), "()");
  EXPECT_EQ(map.snippet(ts[6].open_span()), "(");
  EXPECT_EQ(map.snippet(ts[7].span), ")");
  EXPECT_EQ(map.snippet(ts[8].span), "{\n  \xC3\xA9 + \"s\" // c\n}");
  EXPECT_EQ(map.snippet(ts[8].open_span()), "{");
  EXPECT_EQ(map.snippet(ts[12].span), "}");

  // Columns count characters, not bytes.
  EXPECT_EQ(map.position(ts[10].span).line, 2u);
  // Two spaces, `é` in column 3 and a space put `+` in column 5; counting bytes would give 6. An
  // end position lies one past the last character: `"s"` fills columns 7 to 9 and ends at 10.
  EXPECT_EQ(map.position(ts[10].span).column, 5u);
  EXPECT_EQ(map.end_position(ts[11].span).column, 10u);
  EXPECT_EQ(map.position(ts[12].span).line, 3u);
  EXPECT_EQ(map.position(ts[12].span).column, 1u);
  // A located call site resolves like its input span; the call site nowhere.
  EXPECT_EQ(map.snippet(ts[11].span.located_call_site()), "\"s\"");
  EXPECT_EQ(map.position(Span::call_site()).line, 0u);

  // Without a map everything is the call site.
  const TokenStream plain = lex("a (b) 'c");
  for (const Token& t : plain.tokens()) {
    EXPECT_TRUE(t.span.is_call_site());
    EXPECT_TRUE(t.kind != TokenKind::Open || t.open_span().is_call_site());
  }

  // Lexing again replaces the text and spans.
  lex("zz", &map);
  EXPECT_EQ(map.span_count(), 1u);
  EXPECT_EQ(map.text(), "zz");
}

TEST(Lexer, MalformedInputFailsAtTheOffendingText) {
  const std::pair<const char*, const char*> cases[] = {
      {"a \\ b", "\\"},
      {"a\n  \"abc", "\""},
      {"x b\"abc", "b\""},
      {"r#\"abc\"", "r#\""},
      {"/* a /* b */", "/*"},
      {"(a]", "]"},
      {"(a", "("},
      {"a)", ")"},
      {"{ ( }", "}"},
      {"'r#raw", "'r"},
      {"'1", "'1"},
      {"''", "''"},
      {"'ab'", "'ab'"},
      {"'\n'", "'\n'"},
      {"x '\\q'", "'\\q'"},
      {"\"\\x80\"", "\"\\x80\""},
      {"\"\\u{D800}\"", "\"\\u{D800}\""},
      {"b\"\xC3\xA9\"", "b\"\xC3\xA9\""},
      {"c\"\\0\"", "c\"\\0\""},
      {"\"a\rb\"", "\"a\rb\""},
      {"/// a\rb", "/// a\rb"},
      {"/** a\rb */", "/** a\rb */"},
      {"0x", "0x"},
      {"0b102", "0b102"},
      {"1e+", "1e+"},
      {"0x1.5", "0x1.5"},
      {"r#self", "r#self"},
      {"r#_", "r#_"},
      {"a\xFF", "\xFF"},
      {"\xE2\x82\xAC", "\xE2\x82\xAC"},  // the euro sign starts no token
      {"e\xCC\x81 \xCC\x81", "\xCC\x81"},    // a combining mark continues but cannot start one
      {"\x01", "\x01"},
  };
  for (const auto& [source, expected] : cases) EXPECT_EQ(error_at(source), expected) << source;

  // Positions for the driver, and the call site without a map.
  SourceMap map;
  try {
    lex("fn a() {\n    x ]\n}", &map);
    // Without this, input that lexes without an error would pass unnoticed.
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(map.position(e.messages()[0].start).line, 2u);
    EXPECT_EQ(map.position(e.messages()[0].start).column, 7u);
  }
  try {
    lex("(");
    FAIL();
  } catch (const Error& e) {
    EXPECT_TRUE(e.messages()[0].start.is_call_site());
  }
}

TEST(Literal, DecodesValuesByTheLanguageRules) {
  using namespace std::string_literals;
  // The first value needs the `s` suffix because it holds a zero byte, where a conversion from a
  // plain C string would stop. A backslash at a line end drops the newline and the whitespace
  // after it. A raw literal opened with two hashes ends at a quote followed by two, so `"#` stays
  // in the value.
  const std::pair<const char*, std::string> strings[] = {
      {R"("a\nb\t\r\\\0\'\"")", "a\nb\t\r\\\0'\""s},
      {R"("\x41\x7f")", "A\x7f"},
      {R"("\u{48}\u{1F600}\u{1_0}")", "H\xF0\x9F\x98\x80\x10"},
      {"\"a\\\n   \t b\"", "ab"},
      {"\"a\\\r\n  b\"", "ab"},
      {"\"a\r\nb\"", "a\nb"},
      {"\"\xC3\xA9\"", "\xC3\xA9"},
      {R"("a"suffix)", "a"},
      {R"(r"a\n")", "a\\n"},
      {"r##\"a\"#\r\nb\"##", "a\"#\nb"},
  };
  for (const auto& [text, value] : strings) {
    auto v = string_literal_value(text);
    ASSERT_TRUE(v) << text;
    EXPECT_EQ(*v, value) << text;
  }

  for (const char* bad : {R"("\x80")", R"("\u{110000}")", R"("\u{}")", R"("\u{1234567}")", R"("\u{_1}")", R"("\q")",
                          "\"a\rb\"", "\"a\"1x", "'a'", "b\"a\"", "r\"a", "\"a\\"})
    EXPECT_FALSE(string_literal_value(bad)) << bad;

  EXPECT_EQ(literal_suffix(R"("a"suffix)"), "suffix");
  EXPECT_EQ(literal_suffix(R"(r#"a"#s)"), "s");
  // Both letters f are digits here, so the suffix starts at `u`.
  EXPECT_EQ(literal_suffix("0xffu8"), "u8");
  EXPECT_EQ(literal_suffix("1e5_f32"), "f32");
  EXPECT_EQ(literal_suffix("b'a'x"), "x");
  EXPECT_EQ(literal_suffix("1.0"), "");

  EXPECT_EQ(byte_string_literal_value(R"(b"\xff\n")"), std::string("\xff\n"));
  EXPECT_FALSE(byte_string_literal_value(R"(b"\u{41}")"));
  EXPECT_EQ(byte_string_literal_value(R"(br"\x")"), std::string("\\x"));
  EXPECT_EQ(c_string_literal_value(R"(c"\xff\u{e9}")"), std::string("\xff\xC3\xA9"));
  EXPECT_FALSE(c_string_literal_value(R"(c"\x00")"));
  EXPECT_EQ(char_literal_value(R"('\u{1F600}')"), U'\U0001F600');
  EXPECT_EQ(char_literal_value("'\xC3\xA9'"), U'\u00E9');
  EXPECT_FALSE(char_literal_value("'ab'"));
  EXPECT_FALSE(char_literal_value("'\t'"));
  EXPECT_EQ(byte_literal_value(R"(b'\xff')"), 0xFF);
  EXPECT_FALSE(byte_literal_value("b'\xC3\xA9'"));

  EXPECT_EQ(int_literal_value("0xffu8"), 255u);
  EXPECT_EQ(int_literal_value("0b1010_u8"), 10u);
  EXPECT_EQ(int_literal_value("0o17"), 15u);
  // The largest 64-bit value; one more gives no value. int_literal_digits goes beyond that: twenty
  // hexadecimal f digits are 2^80 - 1, written out in decimal.
  EXPECT_EQ(int_literal_value("18446744073709551615"), UINT64_MAX);
  EXPECT_FALSE(int_literal_value("18446744073709551616"));
  EXPECT_FALSE(int_literal_value("1.0"));
  EXPECT_EQ(int_literal_digits("0x_ff_u8"), "255");
  EXPECT_EQ(int_literal_digits("0xffffffffffffffffffff"), "1208925819614629174706175");
  // Underscores and suffix are dropped, but the exponent stays as text and is not multiplied in.
  EXPECT_EQ(float_literal_digits("1_0.5e3f64"), "10.5e3");
  EXPECT_EQ(float_literal_digits("1f32"), "1");
  EXPECT_FALSE(float_literal_digits("1u8"));
}

TEST(Lexer, LinearOnLargeAndDeepInput) {
  std::string big;
  while (big.size() < (1u << 20))
    big += "/// Doc.\npub fn f<'a, T: Clone>(x: &'a [u8], s: \"str\\n\", n: 0x1f_u32) -> Vec<T> { x.0.1 }\n";
  const auto start = std::chrono::steady_clock::now();
  SourceMap map;
  TokenStream ts = lex(big, &map);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Guards the timing below, since a lexer that stopped early would be fast as well.
  EXPECT_GT(ts.size(), 100000u);
  EXPECT_LT(seconds, 2.0);

  // Ten thousand groups inside one another; a lexer that called itself once per level would need
  // stack in proportion to that depth.
  std::string deep(10000, '(');
  deep += std::string(10000, ')');
  TokenStream nested = lex(deep, &map);
  ASSERT_EQ(nested.size(), 20000u);
  EXPECT_EQ(nested[0].a, 19999u);
  EXPECT_EQ(error_at(std::string(10000, '[')), "[");
}

// The buffer format between the Rust shell and the core, read and written the
// way the shell does it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bridge.hpp"
#include "syntax/parse/error.hpp"
#include "syntax/tokens/lexer.hpp"
#include "tests/cpp/framework_crate.hpp"

using namespace zent::syntax;

namespace {

// Writes input records as the shell does.
struct InputWriter {
  std::vector<uint8_t> buf;
  uint32_t next_span = 0;

  void u32(uint32_t v) {
    uint8_t b[4];
    std::memcpy(b, &v, 4);
    buf.insert(buf.end(), b, b + 4);
  }
  void text(std::string_view s) {
    u32(static_cast<uint32_t>(s.size()));
    buf.insert(buf.end(), s.begin(), s.end());
  }
  void ident(std::string_view s) {
    buf.push_back(0);
    u32(next_span++);
    text(s);
  }
  void punct(char c, bool joint) {
    buf.push_back(1);
    buf.push_back(static_cast<uint8_t>(c));
    buf.push_back(joint);
    u32(next_span++);
  }
  void literal(std::string_view s) {
    buf.push_back(2);
    u32(next_span++);
    text(s);
  }
  void open(uint8_t delimiter) {
    buf.push_back(3);
    buf.push_back(delimiter);
    u32(next_span++);
    u32(next_span++);
  }
  void close() {
    buf.push_back(4);
    u32(next_span++);
  }
  void end() { buf.push_back(5); }
};

// Reads an output buffer back into a stream: token records keep their span
// bits, Text records are lexed (so they come back at the call site), Group
// records are the input group of their span, copied from `input`.
struct Decoded {
  bool panic = false;
  std::string message;
  TokenStream tokens;
  int text_records = 0;
  int group_records = 0;
};

Decoded read_output(ZentBuffer out, const TokenStream* input = nullptr) {
  Decoded d;
  const uint8_t* p = out.data;
  const uint8_t* end = out.data + out.len;
  auto u8 = [&] { return *p++; };
  auto u32 = [&] {
    uint32_t v;
    std::memcpy(&v, p, 4);
    p += 4;
    return v;
  };
  auto text = [&] {
    uint32_t n = u32();
    std::string_view s(reinterpret_cast<const char*>(p), n);
    p += n;
    return s;
  };
  if (u8() == 1) {
    d.panic = true;
    d.message = std::string(text());
    zent_free(out.data);
    return d;
  }
  std::vector<uint32_t> open;
  for (bool done = false; !done;) {
    EXPECT_LT(p, end);
    switch (u8()) {
      case 0: {
        Span s = Span::from_bits(u32());
        d.tokens.ident(text(), s);
        break;
      }
      case 1: {
        char c = static_cast<char>(u8());
        Spacing sp = u8() ? Spacing::Joint : Spacing::Alone;
        d.tokens.punct(c, sp, Span::from_bits(u32()));
        break;
      }
      case 2: {
        Span s = Span::from_bits(u32());
        d.tokens.literal(text(), s);
        break;
      }
      case 3: {
        auto delim = static_cast<Delimiter>(u8());
        Span s = Span::from_bits(u32());
        Span o = Span::from_bits(u32());
        open.push_back(d.tokens.open(delim, s, o));
        break;
      }
      case 4:
        d.tokens.close(open.back(), Span::from_bits(u32()));
        open.pop_back();
        break;
      case 5:
        done = true;
        break;
      case 6:
        d.tokens.append(lex(text()));
        ++d.text_records;
        break;
      case 7: {
        Span s = Span::from_bits(u32());
        ++d.group_records;
        for (uint32_t i = 0; input && i < input->size(); ++i)
          if ((*input)[i].kind == TokenKind::Open && (*input)[i].span == s) d.tokens.append(*input, i, (*input)[i].a + 1);
        break;
      }
      default:
        ADD_FAILURE() << "unknown record";
        done = true;
    }
  }
  EXPECT_EQ(p, end);
  zent_free(out.data);
  return d;
}

void expect_same_spans(const TokenStream& a, const TokenStream& b) {
  ASSERT_EQ(a.size(), b.size());
  for (uint32_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].span.bits(), b[i].span.bits()) << "token " << i << " `" << a.text(i) << "`";
    if (a[i].kind == TokenKind::Open) {
      EXPECT_EQ(a[i].open_span().bits(), b[i].open_span().bits()) << "token " << i;
    }
    // Spacing decides how puncts join, which only matters before a punct.
    if (a[i].kind == TokenKind::Punct && i + 1 < a.size() && a[i + 1].kind == TokenKind::Punct) {
      EXPECT_EQ(a[i].spacing(), b[i].spacing()) << "token " << i << " `" << a.text(i) << "`";
    }
  }
}

}  // namespace

TEST(BridgeInput, RecordsBecomeTokensWithInputSpans) {
  InputWriter w;
  w.ident("r#type");    // span 0
  w.punct(':', true);   // 1
  w.punct(':', false);  // 2
  w.open(0);            // 3 whole, 4 open
  w.literal("1u8");     // 5
  w.close();            // 6
  w.end();
  w.literal("\"x\"");  // second stream: 7
  w.end();

  TokenStream streams[2];
  zent::bridge::decode_input(w.buf.data(), w.buf.size(), streams, 2);
  const TokenStream& a = streams[0];
  ASSERT_EQ(a.size(), 6u);
  EXPECT_EQ(a.text(0), "r#type");
  EXPECT_EQ(a[0].span, Span::input(0));
  EXPECT_TRUE(a.begin().next().is_op("::"));
  EXPECT_EQ(a[2].span, Span::input(2));
  EXPECT_EQ(a[3].span, Span::input(3));
  EXPECT_EQ(a[3].open_span(), Span::input(4));
  EXPECT_EQ(a[3].a, 5u);
  EXPECT_EQ(a.text(4), "1u8");
  EXPECT_EQ(a[5].span, Span::input(6));
  ASSERT_EQ(streams[1].size(), 1u);
  EXPECT_EQ(streams[1][0].span, Span::input(7));
}

TEST(BridgeInput, MalformedBuffersAreRejected) {
  InputWriter unbalanced;
  unbalanced.open(1);
  unbalanced.end();
  InputWriter stray_close;
  stray_close.close();
  stray_close.end();
  InputWriter truncated;
  truncated.ident("name");
  truncated.buf.resize(truncated.buf.size() - 2);
  InputWriter bad_delimiter;
  bad_delimiter.open(9);
  InputWriter missing_second;
  missing_second.end();

  for (auto* w : {&unbalanced, &stray_close, &truncated, &bad_delimiter}) {
    TokenStream s;
    EXPECT_THROW(zent::bridge::decode_input(w->buf.data(), w->buf.size(), &s, 1), zent::bridge::MalformedInput);
  }
  TokenStream two[2];
  EXPECT_THROW(zent::bridge::decode_input(missing_second.buf.data(), missing_second.buf.size(), two, 2),
               zent::bridge::MalformedInput);
}

// Generated code: long runs at the call site with input tokens in between.
TEST(BridgeOutput, CallSiteRunsTravelAsTextAndEverythingComesBackAlike) {
  SourceMap map;
  TokenStream user = lex("Foo < T > value >", &map);
  TokenStream out;
  out.append(lex("impl < T : :: core :: clone :: Clone + 'static > :: zent_reflect :: Reflect for"));
  out.append(user, 0, 4);  // Foo<T> with input spans
  uint32_t g = out.open(Delimiter::Brace);
  out.append(lex("fn get ( & self , name : & str ) -> :: core :: option :: Option < & dyn :: core :: any :: Any > "
                 "{ match name { \"a\" => Some ( & self . a ) , _ => None } }"));
  out.append(user, 4, 5);  // value
  out.op("::");
  out.append(user, 4, 5);  // a joint punct before an input token stays a token
  out.punct('\'', Spacing::Joint);
  out.ident("a");  // a short run: tokens
  out.close(g);
  out.append(lex("const _ : ( ) = { let __x = r#type :: new ( 0usize , b'x' , r\"raw\" , 1.5e3f64 ) ; } ;"));
  // A group holding an input token goes token by token around it.
  uint32_t h = out.open(Delimiter::Parenthesis);
  out.append(lex("a b c d e f g h i j k l m n o p q r"));
  out.append(user, 4, 5);
  // A run that ends in a joint punct: `->` with its `>` from the input.
  out.append(lex("a b c d e f g h i j k l m n o p q r"));
  out.punct('-', Spacing::Joint);
  out.append(user, 5, 6);
  out.close(h);

  Decoded d = read_output(zent::bridge::encode_output(out));
  ASSERT_FALSE(d.panic);
  EXPECT_GE(d.text_records, 3);
  EXPECT_TRUE(same_tokens(out, d.tokens)) << to_string(d.tokens);
  expect_same_spans(out, d.tokens);
}

TEST(BridgeOutput, LocatedUndelimitedAndDollarTokensKeepTheirOwnRecords) {
  TokenStream out;
  out.append(lex("a b c d e f g h i j k l m n o p q r s t u v w x y z"));
  uint32_t g = out.open(Delimiter::None);
  out.append(lex("a b c d e f g h i j k l m n o p q r s t u v w x y z"));
  out.close(g);
  out.ident("$crate");  // no source form
  out.ident("checked", Span::input(3).located_call_site());
  out.append(lex("a b c d e f g h i j k l m n o p q r s t u v w x y z"));

  Decoded d = read_output(zent::bridge::encode_output(out));
  EXPECT_EQ(d.text_records, 3);
  EXPECT_TRUE(same_tokens(out, d.tokens)) << to_string(d.tokens);
  expect_same_spans(out, d.tokens);
  EXPECT_EQ(d.tokens[26].delimiter(), Delimiter::None);
}

// The compiler ignores the invisible groups a macro builds, so a copy of an
// input group that holds one goes back as the input's own group.
TEST(BridgeOutput, UnchangedCopiesOfInputGroupsWithInvisibleGroupsGoBackAsTheInputs) {
  // `{ ⟦a + b⟧ * 2 } ( ⟦c⟧ ) [ d ]`
  InputWriter w;
  w.open(1);
  w.open(3);
  w.ident("a");
  w.punct('+', false);
  w.ident("b");
  w.close();
  w.punct('*', false);
  w.literal("2");
  w.close();
  w.open(0);
  w.open(3);
  w.ident("c");
  w.close();
  w.close();
  w.open(2);
  w.ident("d");
  w.close();
  w.end();
  TokenStream in;
  zent::bridge::decode_input(w.buf.data(), w.buf.size(), &in, 1);
  ASSERT_EQ(in.size(), 17u);

  TokenStream out;
  out.append(lex("fn f ( ) -> u8"));
  out.append(in, 0, 9);  // the braces as they came
  // The parentheses with one more token; their invisible group holds no
  // group of its own, so it goes token by token too.
  uint32_t p = out.open(Delimiter::Parenthesis, in[9].span, in[9].open_span());
  out.append(in, 10, 13);
  out.ident("extra");
  out.close(p, in[13].span);
  out.append(in, 14, 17);  // holds no invisible group
  // The braces again with an identifier moved to the call site.
  uint32_t b = out.open(Delimiter::Brace, in[0].span, in[0].open_span());
  out.append(in, 1, 2);
  out.ident("a");
  out.append(in, 3, 8);
  out.close(b, in[8].span);
  // The braces with an operator printed with one span and its own spacing.
  b = out.open(Delimiter::Brace, in[0].span, in[0].open_span());
  out.append(in, 1, 6);
  out.punct('*', Spacing::Joint, in[0].span);
  out.append(in, 7, 8);
  out.close(b, in[8].span);

  Decoded d = read_output(zent::bridge::encode_output(out, &in, 1), &in);
  EXPECT_EQ(d.group_records, 2);
  EXPECT_TRUE(same_tokens(out, d.tokens)) << to_string(d.tokens);
  // Without the input, everything goes as tokens.
  EXPECT_EQ(read_output(zent::bridge::encode_output(out)).group_records, 0);
}

TEST(BridgeEntries, ResultsPanicsAndCompileErrors) {
  InputWriter nonsense;
  nonsense.punct('@', true);
  nonsense.punct('@', false);
  nonsense.ident("struct");
  nonsense.end();
  Decoded empty = read_output(zent_load_type_registrations(nonsense.buf.data(), nonsense.buf.size()));
  EXPECT_FALSE(empty.panic);
  EXPECT_TRUE(empty.tokens.empty());

  // An error over the whole item runs from its first token to its last tree.
  // The model resolves the framework path before it looks at the item kind.
  zent::testing::FrameworkCrate crate;
  InputWriter item;
  item.ident("union");
  item.ident("U");
  item.open(1);
  item.close();
  item.end();
  Decoded error = read_output(zent_derive_reflect(item.buf.data(), item.buf.size()));
  ASSERT_FALSE(error.panic);
  EXPECT_TRUE(same_tokens(error.tokens, lex("::core::compile_error! { \"reflection not supported for unions\" }")))
      << to_string(error.tokens);
  EXPECT_EQ(error.tokens[0].span, Span::input(0));
  EXPECT_EQ(error.tokens[error.tokens.size() - 2].span, Span::input(2));

  // An attribute macro reads two streams; one is a malformed call.
  Decoded malformed = read_output(zent_reflect_trait(nonsense.buf.data(), nonsense.buf.size()));
  EXPECT_TRUE(malformed.panic);
  EXPECT_EQ(malformed.message, "internal error: malformed macro input");
}

// Tokens that text cannot carry, each in the middle of a run long enough to
// travel as text otherwise: they and their groups keep their own records.
TEST(BridgeOutput, TokensTextCannotCarryKeepTheirOwnRecords) {
  const char* run = "a b c d e f g h i j k l m n o p q r s t";
  const std::pair<const char*, std::function<void(TokenStream&)>> cases[] = {
      {"$crate", [](TokenStream& ts) { ts.ident("$crate"); }},
      {"r#self", [](TokenStream& ts) { ts.ident("r#self"); }},
      {"r#Self", [](TokenStream& ts) { ts.ident("r#Self"); }},
      {"r#super", [](TokenStream& ts) { ts.ident("r#super"); }},
      {"r#crate", [](TokenStream& ts) { ts.ident("r#crate"); }},
      {"r#_", [](TokenStream& ts) { ts.ident("r#_"); }},
      {"a lone quote", [](TokenStream& ts) {
         ts.punct('\'', Spacing::Alone);
         ts.ident("a");
       }},
      {"slashes joint with a star, a slash and `=`", [](TokenStream& ts) {
         ts.punct('/', Spacing::Joint);
         ts.punct('*', Spacing::Alone);
         ts.ident("x");
         ts.punct('/', Spacing::Joint);
         ts.punct('/', Spacing::Alone);
         ts.ident("y");
         ts.append(lex("z /= 2"));
       }},
      {"an input opening delimiter", [](TokenStream& ts) {
         ts.close(ts.open(Delimiter::Bracket, Span::call_site(), Span::input(1)));
       }},
      {"an input closing delimiter", [](TokenStream& ts) { ts.close(ts.open(Delimiter::Brace), Span::input(2)); }},
      {"an input token two groups down", [](TokenStream& ts) {
         uint32_t outer = ts.open(Delimiter::Parenthesis);
         ts.append(lex("a b c d e f g h i j k l m n o p q r s t"));
         uint32_t inner = ts.open(Delimiter::Bracket);
         ts.ident("x", Span::input(3));
         ts.close(inner);
         ts.close(outer);
       }},
  };
  for (const auto& [name, special] : cases) {
    TokenStream out = lex(run);
    special(out);
    out.append(lex(run));
    Decoded d;
    try {
      d = read_output(zent::bridge::encode_output(out));
    } catch (const Error& e) {
      ADD_FAILURE() << name << ": the text does not lex: " << e.message();
      continue;
    }
    EXPECT_TRUE(same_tokens(out, d.tokens)) << name << ": " << to_string(d.tokens);
    expect_same_spans(out, d.tokens);
  }
}

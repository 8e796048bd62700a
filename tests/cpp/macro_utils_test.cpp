/*
 * Exercises small helpers for macro code: a comma list parser, a collector that carries on after
 * errors, standard paths and members written as tokens, and errors rendered as compile_error
 * calls. Expected tokens are written as source and lexed. Spans made with Span::input act as
 * markers that show where a generated token got its position.
 */
#include <gtest/gtest.h>

#include "macro_utils/fq_std.hpp"
#include "macro_utils/member.hpp"
#include "macro_utils/parser.hpp"
#include "macro_utils/result_sifter.hpp"
#include "syntax/tokens/lexer.hpp"

using namespace zent;
using namespace zent::syntax;
using macro_utils::ResultSifter;

namespace {

// Parses `source` as a comma list of identifiers; returns the items or the
// first error's message and the text it points at.
std::string parse_list(const char* source, int* calls = nullptr) {
  SourceMap map;
  TokenStream tokens = lex(source, &map);
  std::string items;
  try {
    parse_all(tokens, [&](ParseStream& s) {
      macro_utils::parse_terminated(s, ",", [&](ParseStream& in) {
        if (calls) ++*calls;
        // Names are joined without a separator, so `a, b,` gives `ab`. An error discards the names
        // read so far.
        items += in.parse_ident().text;
      });
    });
  } catch (const Error& e) {
    return e.message() + " at " + std::string(map.snippet(e.messages()[0].start));
  }
  return items;
}

Error error_with(const char* message) { return Error(Span::call_site(), message); }

}  // namespace

TEST(TerminatedParser, AcceptsEmptyAndTrailingCommaAndStopsAtFirstError) {
  int calls = 0;
  EXPECT_EQ(parse_list("", &calls), "");
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(parse_list("a, b,"), "ab");
  EXPECT_EQ(parse_list("a b"), "expected `,` at b");
  // After the first comma the item parser runs again, meets the second comma and refuses it.
  EXPECT_EQ(parse_list("a,, b"), "expected identifier at ,");
  EXPECT_EQ(parse_list("1, 2"), "expected identifier at 1");
}

TEST(ResultSifter, KeepsValuesInOrderAndMergesEveryError) {
  // A callback that throws does not stop the later ones. finish then throws both errors as one,
  // and the values 1 and 2 are not returned.
  ResultSifter<int> sifter;
  sifter.sift([] { return 1; });
  sifter.sift([]() -> int { throw error_with("E1"); });
  sifter.sift([] { return 2; });
  sifter.sift([]() -> int { throw error_with("E2"); });
  try {
    (void)std::move(sifter).finish();
    FAIL() << "expected the merged error";
  } catch (const Error& e) {
    ASSERT_EQ(e.messages().size(), 2u);
    EXPECT_EQ(e.messages()[0].text, "E1");
    EXPECT_EQ(e.messages()[1].text, "E2");
  }

  ResultSifter<int> good;
  good.sift([] { return 1; });
  good.sift([] { return 2; });
  EXPECT_EQ(std::move(good).finish(), (zent::syntax::Vec<int>{1, 2}));
  EXPECT_TRUE(ResultSifter<int>().finish().empty());
}

TEST(GenerationUtilities, StandardPathsAndMembers) {
  TokenStream out;
  to_tokens(macro_utils::FQOption{}, out);
  EXPECT_TRUE(same_tokens(out, lex("::core::option::Option")));

  Ident x{"x", Span::input(7)};
  TokenStream named, unnamed;
  // Given an identifier, the member keeps its name and span and the index 3 is ignored; given
  // null, the index itself is the member.
  to_tokens(macro_utils::as_member(&x, 3), named);
  to_tokens(macro_utils::as_member(nullptr, 3), unnamed);
  EXPECT_EQ(to_string(named), "x");
  EXPECT_EQ(named[0].span, Span::input(7));
  EXPECT_EQ(to_string(unnamed), "3");
  EXPECT_TRUE(unnamed[0].span.is_call_site());
}

TEST(CompileError, PathAtStartSpanGroupAndLiteralAtEndSpan) {
  Error e(Span::input(1), Span::input(2), "bad \"thing\"");
  e.combine(Error(Span::input(3), "second"));
  TokenStream out = e.to_compile_error();
  EXPECT_TRUE(same_tokens(out, lex(R"(::core::compile_error!{"bad \"thing\""} ::core::compile_error!{"second"})")));
  EXPECT_EQ(out[0].span, Span::input(1));
  // Indexes 0 to 5 hold the path: two colons, `core`, two colons, `compile_error`.
  EXPECT_EQ(out[6].span, Span::input(1));  // `!`
  EXPECT_EQ(out[7].span, Span::input(2));  // `{`
  EXPECT_EQ(out[8].span, Span::input(2));  // the message
}

// Round trips and spanned failures for syntax-tree parsers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "syntax/parse/parse_stream.hpp"
#include "syntax/tokens/lexer.hpp"
#include "tests/invisible_groups.hpp"

namespace zent::syntax::testing {

// A lexed source with its span map, so failures reduce to their message and
// the source text their span starts at.
struct Lexed {
  SourceMap map;
  TokenStream tokens;
  explicit Lexed(std::string_view text) : tokens(lex(text, &map)) {}

  // Where a span starts in the source, "<call site>" when it has no place.
  std::string at(Span span) const { return map.knows(span) ? std::string(map.snippet(span)) : "<call site>"; }

  // Each message of `e` with the text its span starts at.
  std::vector<std::pair<std::string, std::string>> messages(const Error& e) const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const ErrorMessage& m : e.messages()) out.emplace_back(m.text, at(m.start));
    return out;
  }

  // The first message of the failure of `parse` over the whole stream.
  template <class F>
  std::pair<std::string, std::string> fail(F&& parse) const {
    try {
      parse_all(tokens, parse);
    } catch (const Error& e) {
      return messages(e)[0];
    }
    return {"<no error>", ""};
  }
};

// A source where `$( .. )` marks a fragment a macro substituted: an
// invisible group at the span of its `$`.
struct Marked : Lexed {
  explicit Marked(std::string_view text) : Lexed(text) { tokens = with_invisible_groups(tokens); }
};

// Parses all of `source` with `parse` (which returns a node) and prints the
// node back; the tokens must be the source's. Returns the printed text.
template <class F>
std::string round_trip(std::string_view source, F&& parse) {
  Lexed lexed(source);
  TokenStream printed;
  try {
    auto node = parse_all(lexed.tokens, parse);
    to_tokens(node, printed);
  } catch (const Error& e) {
    ADD_FAILURE() << source << ": " << e.message();
    return {};
  }
  EXPECT_TRUE(same_tokens(printed, lexed.tokens)) << source << "\n printed: " << to_string(printed);
  return to_string(printed);
}

// "snippet: message" of the first error of parsing `source` whole.
template <class F>
std::string failure(std::string_view source, F&& parse) {
  Lexed lexed(source);
  try {
    parse_all(lexed.tokens, parse);
  } catch (const Error& e) {
    return std::string(lexed.map.snippet(e.messages()[0].start)) + ": " + e.message();
  }
  return "(no error)";
}

// Appends `inner` inside an invisible group, as a declarative macro hands
// over a fragment it substituted.
inline void append_invisible(TokenStream& ts, std::string_view inner) {
  uint32_t g = ts.open(Delimiter::None);
  ts.append(lex(inner));
  ts.close(g);
}

template <class Node>
std::string print(const Node& node) {
  TokenStream out;
  to_tokens(node, out);
  return to_string(out);
}

}  // namespace zent::syntax::testing

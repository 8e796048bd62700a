// Round trips and spanned failures for syntax-tree parsers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "syntax/lexer.hpp"
#include "syntax/parse_stream.hpp"

namespace zent::syntax::testing {

struct Lexed {
  SourceMap map;
  TokenStream tokens;
  explicit Lexed(std::string_view text) : tokens(lex(text, &map)) {}

  // The first message of the failure of `parse` over the whole stream, and
  // the text its span starts at ("<call site>" when it has no place).
  template <class F>
  std::pair<std::string, std::string> fail(F&& parse) {
    try {
      parse_all(tokens, parse);
    } catch (const Error& e) {
      Span at = e.messages()[0].start;
      return {e.message(), map.knows(at) ? std::string(map.snippet(at)) : "<call site>"};
    }
    return {"<no error>", ""};
  }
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

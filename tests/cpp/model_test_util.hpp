// Lexed sources with a span map, failures reduced to their message and the
// source text their span starts at, and nodes printed back to text: what the
// tests of the derive model and the macro grammars compare.
#pragma once

#include <string>
#include <utility>

#include "syntax/error.hpp"
#include "syntax/lexer.hpp"
#include "syntax/parse_stream.hpp"

namespace zent::derive::testing {

using syntax::Error;
using syntax::SourceMap;
using syntax::Span;
using syntax::TokenStream;

struct Source {
  SourceMap map;
  TokenStream tokens;
  explicit Source(std::string_view text) : tokens(syntax::lex(text, &map)) {}

  // Where a span starts in the source, "<call site>" when it has no place.
  std::string at(Span span) const { return map.knows(span) ? std::string(map.snippet(span)) : "<call site>"; }

  // Each message of `e` with the text its span starts at.
  std::vector<std::pair<std::string, std::string>> messages(const Error& e) const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const syntax::ErrorMessage& m : e.messages()) out.emplace_back(m.text, at(m.start));
    return out;
  }

  // The first message of the failure of `parse` over the whole stream.
  template <class F>
  std::pair<std::string, std::string> fail(F&& parse) const {
    try {
      syntax::parse_all(tokens, parse);
    } catch (const Error& e) {
      return messages(e)[0];
    }
    return {"<no error>", ""};
  }
};

inline std::string print(const TokenStream& tokens) { return syntax::to_string(tokens); }

template <class Node>
std::string print(const Node& node) {
  TokenStream out;
  to_tokens(node, out);
  return syntax::to_string(out);
}

inline bool same_as_source(const TokenStream& got, std::string_view expected) {
  return syntax::same_tokens(got, syntax::lex(expected));
}

}  // namespace zent::derive::testing

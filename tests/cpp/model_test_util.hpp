// Lexed sources with a span map, failures reduced to their message and the
// source text their span starts at, and nodes printed back to text: what the
// tests of the derive model and the macro grammars compare.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "syntax/attr.hpp"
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

// As same_as_source, with both sides shown when they differ.
inline ::testing::AssertionResult tokens_are(const TokenStream& got, std::string_view expected) {
  if (same_as_source(got, expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got      " << syntax::to_string(got) << "\nexpected " << expected;
}

// Attribute text for the reflect attribute parsers, and errors shown in place:
// an error prints as the source with its span between « and », then the
// message, so a table row says both what failed and where.
struct AttrSource {
  std::string text;
  SourceMap map;
  TokenStream tokens;
  std::vector<syntax::Attribute> attrs;

  explicit AttrSource(std::string_view source) : text(source), tokens(syntax::lex(source, &map)) {
    attrs = syntax::parse_all(tokens, syntax::parse_outer_attributes);
  }

  // "#[reflect(Hash, «Hash»(f))]: message" per message, joined by " | ".
  // A message at the call site is marked "«call site»".
  std::string show(const Error& e) const {
    std::string out;
    for (const syntax::ErrorMessage& m : e.messages()) {
      if (!out.empty()) out += " | ";
      if (!map.knows(m.start)) {
        out += "«call site»";
      } else {
        uint32_t begin = map.range(m.start).begin;
        uint32_t end = map.knows(m.end) ? map.range(m.end).end : map.range(m.start).end;
        out += text.substr(0, begin) + "«" + text.substr(begin, end - begin) + "»" + text.substr(end);
      }
      out += ": " + m.text;
    }
    return out;
  }
};

}  // namespace zent::derive::testing

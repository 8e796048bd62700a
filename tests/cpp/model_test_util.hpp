// Lexed sources with a span map, failures reduced to their message and the
// source text their span starts at, and nodes printed back to text: what the
// tests of the derive model and the macro grammars compare.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "syntax/items/attr.hpp"
#include "syntax/parse/error.hpp"
#include "syntax/parse/parse_stream.hpp"
#include "syntax/tokens/lexer.hpp"
#include "tests/cpp/tree_test_util.hpp"

namespace zent::derive::testing {

using syntax::Error;
using syntax::SourceMap;
using syntax::Span;
using syntax::TokenStream;

using Source = syntax::testing::Lexed;

using syntax::testing::print;
inline std::string print(const TokenStream& tokens) { return syntax::to_string(tokens); }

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
struct AttrSource : Source {
  std::string text;
  syntax::Vec<syntax::Attribute> attrs;

  explicit AttrSource(std::string_view source) : Source(source), text(source) {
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

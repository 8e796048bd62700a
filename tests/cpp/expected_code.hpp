// Generated code compared with the Rust text a test expects. The text names
// the framework as `P` (`P::Reflect`), which the manifest of a FrameworkCrate
// resolves to `::zent::reflect`; spans are compared per token.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>

#include "syntax/tokens/lexer.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::testing {

// `text` with every `P::` that starts a word written as `::zent::reflect::`.
inline std::string with_framework(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    bool starts_word = i == 0 || !(std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_');
    if (starts_word && text.compare(i, 3, "P::") == 0) {
      out += "::zent::reflect::";
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The same tokens as `expected` (after with_framework), spans and spacing
// aside; both are shown when they differ.
inline ::testing::AssertionResult code_is(const syntax::TokenStream& got, const std::string& expected) {
  std::string full = with_framework(expected);
  if (syntax::same_tokens(got, syntax::lex(full))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got      " << syntax::to_string(got) << "\nexpected " << full;
}

// The tokens of `got` that carry `span`, in order and separated by spaces
// (joint punctuation kept together); a group shows as its two delimiters.
inline std::string tokens_at(const syntax::TokenStream& got, syntax::Span span) {
  static const char* const kOpen[] = {"(", "{", "[", ""};
  static const char* const kClose[] = {")", "}", "]", ""};
  std::string out;
  bool joint = false;
  for (uint32_t i = 0; i < got.size(); ++i) {
    const syntax::Token& t = got[i];
    if (t.span != span) {
      joint = false;
      continue;
    }
    std::string text;
    switch (t.kind) {
      case syntax::TokenKind::Open: text = kOpen[static_cast<int>(t.delimiter())]; break;
      case syntax::TokenKind::Close: text = kClose[static_cast<int>(t.delimiter())]; break;
      default: text = std::string(got.text(i));
    }
    if (text.empty()) continue;
    if (!out.empty() && !(joint && t.kind == syntax::TokenKind::Punct)) out += ' ';
    out += text;
    joint = t.kind == syntax::TokenKind::Punct && t.spacing() == syntax::Spacing::Joint;
  }
  return out;
}

}  // namespace zent::testing

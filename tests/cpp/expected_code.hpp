// Generated code compared with the Rust text a test expects. The text names
// the framework as `P` (`P::Reflect`), which the manifest of a FrameworkCrate
// resolves to `::zent::reflect`, and the standard library by the `FQ*`
// markers; spans are checked per token.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>

#include "syntax/tokens/lexer.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::testing {

// `text` with every `P::` that starts a word written as `::zent::reflect::`,
// the standard-library markers (`FQOption`, `FQResult`, ...) as their paths,
// the primitive types the generated code names itself as their paths
// (`FQstr`, `FQusize`, `FQu64`, `FQbool`: a user's type parameter may be
// called `str`), and the names of generated items and bindings that a
// user's names could meet as the generated code spells them, so that
// expected code reads as the notation it is specified in.
inline std::string with_framework(const std::string& text) {
  static const char* const kMarkers[][2] = {
      {"FQAny", "::core::any::Any"},
      {"FQClone", "::core::clone::Clone"},
      {"FQDefault", "::core::default::Default"},
      {"FQOption", "::core::option::Option"},
      {"FQResult", "::core::result::Result"},
      {"FQSend", "::core::marker::Send"},
      {"FQSync", "::core::marker::Sync"},
      {"FQInto", "::core::convert::Into"},
      {"FQIterator", "::core::iter::Iterator"},
      {"FQstr", "::core::primitive::str"},
      {"FQusize", "::core::primitive::usize"},
      {"FQu64", "::core::primitive::u64"},
      {"FQbool", "::core::primitive::bool"},
      // A const parameter, a function or a binding of the user's may have
      // these names.
      {"CELL", "__CELL"},
      {"registration", "__registration"},
      {"this", "__this"},
  };
  auto is_word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    bool starts_word = i == 0 || !is_word(text[i - 1]);
    if (starts_word && text.compare(i, 3, "P::") == 0) {
      out += "::zent::reflect::";
      i += 2;
      continue;
    }
    bool replaced = false;
    if (starts_word) {
      for (const auto& marker : kMarkers) {
        size_t n = std::char_traits<char>::length(marker[0]);
        if (text.compare(i, n, marker[0]) == 0 && (i + n == text.size() || !is_word(text[i + n]))) {
          out += marker[1];
          i += n - 1;
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out += text[i];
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

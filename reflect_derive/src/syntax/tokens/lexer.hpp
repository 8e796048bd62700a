// Rust source text to token trees, the way the compiler's string-to-token
// conversion does it: keywords are identifiers, operators are runs of
// single-character puncts, lifetimes are a joint `'` and an identifier, doc
// comments become `#[doc = "..."]` attributes and literals keep their source
// text verbatim.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "syntax/support/vec.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::syntax {

// Byte offsets [begin, end) into the lexed text.
struct SourceRange {
  uint32_t begin = 0;
  uint32_t end = 0;
};

// 1-based line and column (counted in characters). Line 0 means the span has
// no place in the text (the call site, or a span of another map).
struct SourcePosition {
  uint32_t line = 0;
  uint32_t column = 0;
};

// Gives the input spans made by lex() their meaning: each span id is one
// range of the text, which the map keeps. Lexing again into the same map
// replaces both, so spans of an earlier stream stop resolving.
class SourceMap {
 public:
  std::string_view text() const { return text_; }
  uint32_t span_count() const { return static_cast<uint32_t>(ranges_.size()); }

  // True when `span` is an input span of this map (located call sites count).
  bool knows(Span span) const { return !span.is_call_site() && span.input_id() < ranges_.size(); }
  SourceRange range(Span span) const { return knows(span) ? ranges_[span.input_id()] : SourceRange{}; }
  std::string_view snippet(Span span) const;
  // Where the span starts, and where it ends (the position just past its
  // last character).
  SourcePosition position(Span span) const { return knows(span) ? position_at(range(span).begin) : SourcePosition{}; }
  SourcePosition end_position(Span span) const { return knows(span) ? position_at(range(span).end) : SourcePosition{}; }

  // Forgets all spans and holds `text` from now on.
  void reset(std::string_view text);
  // A fresh span over [begin, end) of the text.
  Span add(uint32_t begin, uint32_t end);
  void set_range(Span span, uint32_t begin, uint32_t end) { ranges_[span.input_id()] = SourceRange{begin, end}; }
  void reserve(size_t spans) { ranges_.reserve(spans); }

 private:
  SourcePosition position_at(uint32_t offset) const;

  std::string text_;
  Vec<SourceRange> ranges_;
  Vec<uint32_t> line_starts_;
};

// Lexes `source` into token trees. With a map every token gets a fresh input
// span recorded there; without one every token gets the call site. A
// malformed input (unterminated literal or comment, unbalanced delimiters, a
// character that starts no token, an invalid escape...) throws Error with the
// compiler's message "cannot parse string into token stream", spanned at the
// offending text when a map is given.
TokenStream lex(std::string_view source, SourceMap* map = nullptr);

// True when `text` is exactly one identifier as the lexer reads it, raw
// identifiers included (`r#type`) and the raw forms the compiler forbids
// (`r#self`, `r#_`...) excluded.
bool is_ident_text(std::string_view text);

}  // namespace zent::syntax

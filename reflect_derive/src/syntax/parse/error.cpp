/*
 * Builds errors from spans or token ranges, gathers their messages and renders them as tokens that
 * make the compiler report them. The constructors put in one message each and combine() appends
 * more, so message() has a first one to return. to_compile_error() passes each text through
 * string_literal(), since a message may hold quotes or backslashes.
 */
#include "syntax/parse/error.hpp"

#include <cstdio>

namespace zent::syntax {

Error::Error(Span span, std::string message) { messages_.push_back({span, span, std::move(message)}); }

Error::Error(Span start, Span end, std::string message) { messages_.push_back({start, end, std::move(message)}); }

namespace {

bool is_invisible_delimiter(const Token& t) {
  return (t.kind == TokenKind::Open || t.kind == TokenKind::Close) && t.delimiter() == Delimiter::None;
}

}  // namespace

Error Error::spanned(Cursor begin, Cursor end, std::string message) {
  if (begin.pos() >= end.pos()) return Error(Span::call_site(), std::move(message));
  const TokenStream& tokens = begin.stream();
  // The first and last tokens of the range, inside invisible groups: their
  // own spans are where a macro named the fragment, not the fragment.
  Cursor first = begin.peel();
  // Peeling can run past the range, as when it holds just an empty invisible group; the span of
  // the token at `begin` then serves.
  Span start = first.pos() < end.pos() ? first.span() : begin.token().span;
  uint32_t last = end.pos() - 1;
  while (last > begin.pos() && is_invisible_delimiter(tokens[last])) --last;
  // The last token tree: step back over a whole group.
  if (tokens[last].kind == TokenKind::Close) last = tokens[last].a;
  // For `a (b)` the tokens sit at 0 to 3: `last` starts at 3, the `)`, and jumps to 1, the `(`,
  // whose span ends the error.
  return Error(start, tokens[last].span, std::move(message));
}

Error Error::spanned(const TokenStream& tokens, std::string message) {
  return spanned(tokens.begin(), Cursor(&tokens, tokens.size(), tokens.size()), std::move(message));
}

void Error::combine(Error other) {
  for (auto& m : other.messages_) messages_.push_back(std::move(m));
}

std::string string_literal(std::string_view value) {
  std::string out;
  out.reserve(value.size() + 2);
  out.push_back('"');
  // Bytes are read unsigned so that those from 0x80 up fail the control test below and UTF-8 text
  // passes through unchanged.
  for (unsigned char c : value) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\0': out += "\\0"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02x", c);
          out += buf;
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out.push_back('"');
  return out;
}

void Error::to_compile_error(TokenStream& out) const {
  for (const ErrorMessage& m : messages_) {
    out.punct(':', Spacing::Joint, m.start);
    out.punct(':', Spacing::Alone, m.start);
    out.ident("core", m.start);
    out.punct(':', Spacing::Joint, m.start);
    out.punct(':', Spacing::Alone, m.start);
    out.ident("compile_error", m.start);
    out.punct('!', Spacing::Alone, m.start);
    // A brace-delimited invocation needs no `;`, so several messages can follow one another as
    // items.
    uint32_t g = out.open(Delimiter::Brace, m.end);
    out.literal(string_literal(m.text), m.end);
    out.close(g, m.end);
  }
}

}  // namespace zent::syntax

// Spanned syntax errors. Parsers throw an Error; callers that collect several
// faults catch and combine them, and the macro entry renders the result as
// compile-error invocations so the compiler reports each message where it
// belongs.
#pragma once

#include <string>
#include <utility>

#include "syntax/support/vec.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::syntax {

struct ErrorMessage {
  Span start;
  Span end;
  std::string text;
};

class Error {
 public:
  // Out of line (docs/compile_cost.md): every parser throws one.
  Error(Span span, std::string message);
  Error(Span start, Span end, std::string message);

  // An error over the tokens of [begin, end): from the first token's span to
  // the last one's. An empty range points at the call site.
  static Error spanned(Cursor begin, Cursor end, std::string message);
  // An error spanning the given tokens as a whole.
  static Error spanned(const TokenStream& tokens, std::string message);

  // Appends the messages of `other` after ours, keeping their order.
  void combine(Error other);

  const Vec<ErrorMessage>& messages() const { return messages_; }
  // The first message, as syn's Display shows an error.
  const std::string& message() const { return messages_.front().text; }

  // One `::core::compile_error! { "message" }` per message: the path carries
  // the start span, the bang, braces and literal the end span, so the
  // compiler underlines the whole range.
  void to_compile_error(TokenStream& out) const;
  TokenStream to_compile_error() const {
    TokenStream out;
    to_compile_error(out);
    return out;
  }

 private:
  Vec<ErrorMessage> messages_;
};

// A Rust string literal (with quotes) whose value is `value`.
std::string string_literal(std::string_view value);

}  // namespace zent::syntax

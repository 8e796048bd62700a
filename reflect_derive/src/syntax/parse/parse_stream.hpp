// A parse stream over one level of a token stream, with the behaviour and the
// messages that Rust macro authors know from the ecosystem's parser: peeking,
// one-token lookahead with "expected X or Y" errors, forks, and errors at the
// end of input placed at the enclosing scope.
//
// Parsers throw syntax::Error. A stream never copies tokens: it is a cursor
// plus the span to blame at its end (the call site at top level, the closing
// delimiter inside a group).
//
// Every peek and parse of a token looks through invisible groups (see
// Cursor), so each grammar reads a macro's substituted fragment as if it were
// written out; peek_group(Delimiter::None) and parse_group(Delimiter::None)
// see such a group whole, for the grammars that take a fragment as one node.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "syntax/parse/error.hpp"
#include "syntax/support/vec.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::syntax {

// Words the parser never takes as a plain identifier.
bool is_keyword(std::string_view word);

// An identifier as the syntax tree keeps it: text (with `r#` when raw) and span.
struct Ident {
  std::string text;
  Span span;

  std::string_view unraw() const { return syntax::unraw(text); }
  bool is_raw() const { return is_raw_ident(text); }
  friend bool operator==(const Ident& a, const Ident& b) { return a.text == b.text; }
  friend bool operator!=(const Ident& a, const Ident& b) { return !(a == b); }
};

// `'name`: the span is the quote's; `ident` holds the name with its span.
struct Lifetime {
  Span apostrophe;
  Ident ident;
  friend bool operator==(const Lifetime& a, const Lifetime& b) { return a.ident == b.ident; }
  friend bool operator!=(const Lifetime& a, const Lifetime& b) { return !(a == b); }
};

// A literal kept verbatim (`"a\n"`, `0usize`, `b'x'`, `1.5f32`).
struct Literal {
  std::string text;
  Span span;
  friend bool operator==(const Literal& a, const Literal& b) { return a.text == b.text; }
  friend bool operator!=(const Literal& a, const Literal& b) { return !(a == b); }
};

void to_tokens(const Ident& ident, TokenStream& out);
void to_tokens(const Lifetime& lifetime, TokenStream& out);
void to_tokens(const Literal& literal, TokenStream& out);

// Where a stream reports tokens that a group's content left unparsed. Group
// contents share their parent's cell; the whole-stream parse reports the first
// recorded leftover once its parser has succeeded, as the ecosystem's parser
// does ("unexpected token, expected `)`").
struct Unexpected {
  bool set = false;
  Span span;
  Delimiter delimiter = Delimiter::None;
};

class ParseStream {
 public:
  // A top-level stream over `tokens`, blaming `scope` at its end.
  explicit ParseStream(const TokenStream& tokens, Span scope = Span::call_site());
  ParseStream(Cursor cursor, Span scope, Unexpected* unexpected, Delimiter delimiter);
  ~ParseStream();
  ParseStream(const ParseStream&) = delete;
  ParseStream& operator=(const ParseStream&) = delete;

  Cursor cursor() const { return cursor_; }
  // Moves the stream to `c`, a later position of the same level.
  void set_cursor(Cursor c) { cursor_ = c; }
  bool is_empty() const { return cursor_.eof(); }
  // Span of the next token (the opening delimiter of a group), seen through
  // invisible groups, or the scope's span at the end.
  Span span() const;
  Span scope() const { return scope_; }
  Delimiter delimiter() const { return delimiter_; }

  // An independent copy; advance this stream to it with advance_to().
  ParseStream fork() const;
  void advance_to(const ParseStream& fork) { cursor_ = fork.cursor_; }

  // An error at the next token tree, or at the scope with the prefix
  // "unexpected end of input, " when nothing is left.
  Error error(std::string_view message) const;
  Error error_at(Cursor at, std::string_view message) const;

  // Peeks. peek_ident() is true only for non-keywords, like the ecosystem's
  // `peek(Ident)`; peek_keyword() compares whole identifiers.
  bool peek_punct(std::string_view op) const { return cursor_.is_op(op); }
  bool peek_keyword(std::string_view word) const { return cursor_.is_ident(word); }
  bool peek_ident() const;
  bool peek_any_ident() const { return cursor_.is_ident(); }
  bool peek_lifetime() const { return cursor_.is_lifetime(); }
  bool peek_literal() const;  // a literal, or `-` joined to a numeric literal
  bool peek_lit_str() const;
  bool peek_group(Delimiter d) const { return cursor_.is_group(d); }

  // Parses. Each throws the ecosystem parser's message when it fails.
  Span parse_punct(std::string_view op);  // "expected `op`"
  Span parse_keyword(std::string_view word);  // "expected `word`"
  Ident parse_ident();  // "expected identifier[, found keyword `x`]"
  Ident parse_any_ident();  // keywords too
  Lifetime parse_lifetime();  // "expected lifetime"
  Literal parse_literal();  // "expected literal"
  Literal parse_lit_str();  // "expected string literal"
  // The content of a group with delimiter `d` ("expected parentheses",
  // "expected curly braces", "expected square brackets"). `group` receives
  // the position of the whole group.
  ParseStream parse_group(Delimiter d, Cursor* group = nullptr);
  // One token tree; "unexpected end of input" at the end.
  Cursor parse_token_tree();
  // Everything that is left, as a range of this level.
  void skip_rest() { cursor_ = Cursor(&cursor_.stream(), cursor_.end(), cursor_.end()); }

  // The first tokens left over, as the whole-stream parse reports them:
  // "unexpected token" at top level, "unexpected token, expected `)`" (or
  // `]`, `}`) inside a group.
  void check_unexpected() const;
  void require_empty() const;

 private:
  Cursor cursor_;
  Span scope_;
  Unexpected* unexpected_;
  Delimiter delimiter_;
  Unexpected own_;
};

// The error a parser gives for leftovers at `at` inside delimiter `d`.
Error unexpected_token(Span at, Delimiter d);

// One-token lookahead: each peek records what it looked for, and error()
// lists the alternatives in peek order: "expected X", "expected X or Y",
// "expected one of: X, Y, Z".
class Lookahead {
 public:
  explicit Lookahead(const ParseStream& stream) : stream_(stream) {}

  bool peek_punct(std::string_view op);
  bool peek_keyword(std::string_view word);
  bool peek_ident();  // "identifier"
  bool peek_lifetime();  // "lifetime"
  bool peek_literal();  // "literal"
  bool peek_lit_str();  // "string literal"
  bool peek_group(Delimiter d);  // "parentheses", "curly braces", "square brackets"
  // Records `display` (shown as is) and returns `matched`.
  bool peek(bool matched, std::string display);

  Error error() const;

 private:
  const ParseStream& stream_;
  Vec<std::string> expected_;
};

// Parses the whole stream with `parser`, then reports leftovers: what the
// ecosystem's `parse2` does. Returns the parser's result.
template <class F>
auto parse_all(const TokenStream& tokens, F&& parser, Span scope = Span::call_site()) {
  ParseStream stream(tokens, scope);
  if constexpr (std::is_void_v<decltype(parser(stream))>) {
    parser(stream);
    stream.check_unexpected();
    stream.require_empty();
  } else {
    auto result = parser(stream);
    stream.check_unexpected();
    stream.require_empty();
    return result;
  }
}

}  // namespace zent::syntax

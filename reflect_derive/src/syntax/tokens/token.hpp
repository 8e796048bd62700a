// Token trees as the compiler hands them to a procedural macro, stored flat.
//
// A stream is one vector of fixed-size tokens plus one text arena. A group is
// an Open token and a Close token that know each other's index, so walking a
// stream never allocates and skipping a group is one jump. Multi-character
// operators are runs of Punct tokens joined by Spacing::Joint, and a lifetime
// is a joint `'` followed by an identifier, exactly as the compiler gives them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "syntax/support/vec.hpp"

namespace zent::syntax {

// A span handle. The macro bridge (or the lexer, in tests) owns the table that
// gives input handles a meaning; the core only stores and compares them.
//   0                    the macro call site
//   id + 1               a span of the macro input
//   (id + 1) | kLocated  call-site resolution located at input span `id`
class Span {
 public:
  static constexpr uint32_t kLocated = 0x8000'0000u;

  constexpr Span() = default;
  static constexpr Span call_site() { return Span(); }
  static constexpr Span input(uint32_t id) { return Span(id + 1); }
  static constexpr Span from_bits(uint32_t bits) { return Span(bits); }

  // The call site, placed where this span points (used for compile-time
  // checks that must not resolve names at the user's site).
  constexpr Span located_call_site() const { return bits_ == 0 ? *this : Span(bits_ | kLocated); }

  constexpr bool is_call_site() const { return bits_ == 0; }
  constexpr bool is_located() const { return (bits_ & kLocated) != 0; }
  // The input span id this handle points at; only valid when not call site.
  constexpr uint32_t input_id() const { return (bits_ & ~kLocated) - 1; }
  constexpr uint32_t bits() const { return bits_; }

  friend constexpr bool operator==(Span a, Span b) { return a.bits_ == b.bits_; }
  friend constexpr bool operator!=(Span a, Span b) { return a.bits_ != b.bits_; }

 private:
  constexpr explicit Span(uint32_t bits) : bits_(bits) {}
  uint32_t bits_ = 0;
};

enum class Delimiter : uint8_t { Parenthesis, Brace, Bracket, None };
enum class Spacing : uint8_t { Alone, Joint };
enum class TokenKind : uint8_t { Ident, Punct, Literal, Open, Close };

// 16 bytes. For Ident and Literal, `a`/`b` are offset and length of the text
// in the stream's arena (an identifier's text keeps its `r#`; a literal is
// verbatim source, suffix included). For Open, `a` is the index of the
// matching Close and `b` the bits of the opening delimiter's span; for Close,
// `a` is the index of its Open.
// An Open token's span is the whole group's span; a Close token's span is the
// closing delimiter's.
struct Token {
  TokenKind kind;
  uint8_t flags;  // Spacing for Punct, Delimiter for Open/Close
  char punct;     // the character of a Punct
  uint8_t reserved = 0;
  Span span;
  uint32_t a;
  uint32_t b;

  Spacing spacing() const { return static_cast<Spacing>(flags); }
  Delimiter delimiter() const { return static_cast<Delimiter>(flags); }
  bool is_punct(char c) const { return kind == TokenKind::Punct && punct == c; }
  Span open_span() const { return Span::from_bits(b); }
};

class Cursor;

class TokenStream {
 public:
  TokenStream() = default;
  // Out of line (docs/compile_cost.md): every file copies and moves streams.
  TokenStream(const TokenStream&);
  TokenStream(TokenStream&&) noexcept;
  TokenStream& operator=(const TokenStream&);
  TokenStream& operator=(TokenStream&&) noexcept;
  ~TokenStream();

  uint32_t size() const { return static_cast<uint32_t>(tokens_.size()); }
  bool empty() const { return tokens_.empty(); }
  const Token& operator[](uint32_t i) const { return tokens_[i]; }
  const Vec<Token>& tokens() const { return tokens_; }

  // Text of an Ident or Literal; one character for a Punct; empty otherwise.
  std::string_view text(const Token& t) const;
  std::string_view text(uint32_t i) const { return text(tokens_[i]); }

  void ident(std::string_view text, Span span = {});
  void punct(char c, Spacing spacing, Span span = {});
  // Pushes the characters of an operator such as "::" or "..=" as joint puncts
  // (the last one alone).
  void op(std::string_view chars, Span span = {});
  void literal(std::string_view text, Span span = {});
  // Opens a group and returns the index to hand to close(). `span` is the
  // whole group's span; the opening delimiter's defaults to it.
  uint32_t open(Delimiter d, Span span = {}) { return open(d, span, span); }
  uint32_t open(Delimiter d, Span span, Span open_span);
  void close(uint32_t open_index, Span close_span = {});

  // Copies tokens [begin, end) of `other`. A parse can start or end inside
  // an invisible group, which it sees through: the delimiters of a group the
  // range cuts are left out, as the ecosystem's parser leaves them out.
  void append(const TokenStream& other, uint32_t begin, uint32_t end);
  void append(const TokenStream& other) { append(other, 0, other.size()); }

  Cursor begin() const;

  void reserve(uint32_t tokens, uint32_t text_bytes) {
    tokens_.reserve(tokens);
    text_.reserve(text_bytes);
  }

 private:
  Vec<Token> tokens_;
  std::string text_;
};

// A position inside one level of a stream: walks token trees between `pos`
// and the end of the enclosing group. Copying a cursor is free; advancing one
// never touches the stream.
//
// Invisible groups (Delimiter::None, what a declarative macro puts around a
// fragment it substituted) are transparent to every look at a token, as they
// are to the ecosystem's parser: the predicates, text(), span() and next()
// step into such groups where they start, and a cursor steps out of one at
// its end. Only is_group(Delimiter::None), is_group(), token(), inside() and
// next_tree() see the group itself, as one token tree.
class Cursor {
 public:
  Cursor() = default;
  Cursor(const TokenStream* ts, uint32_t pos, uint32_t end) : ts_(ts), pos_(pos), end_(end) { settle(); }

  bool eof() const { return pos_ >= end_; }
  const TokenStream& stream() const { return *ts_; }
  uint32_t pos() const { return pos_; }
  uint32_t end() const { return end_; }
  // The token at this position itself (an invisible group's Open included).
  const Token& token() const { return (*ts_)[pos_]; }

  // The position of the first token inside the invisible groups that start
  // here; this position when none does.
  Cursor peel() const {
    if (eof() || !opens_invisible()) return *this;
    return peel_groups();
  }

  // Text of the token the predicates see: an identifier's or literal's.
  std::string_view text() const { return ts_->text(peel().pos_); }
  // Span of the token tree the predicates see; for a group, the whole group.
  Span span() const { return peel().token().span; }

  // The position after the token the predicates see (a visible group whole).
  Cursor next() const { return peel().next_tree(); }
  // The cursor `n` such tokens ahead (stops at eof).
  Cursor advance(uint32_t n) const;
  // The position after the token tree at this position, an invisible group
  // taken whole.
  Cursor next_tree() const {
    if (eof()) return *this;
    const Token& t = token();
    return Cursor(ts_, t.kind == TokenKind::Open ? t.a + 1 : pos_ + 1, end_);
  }
  // Inside the group whose Open is at this position.
  Cursor inside() const { return Cursor(ts_, pos_ + 1, token().a); }

  bool is_ident() const { return peek(TokenKind::Ident); }
  bool is_ident(std::string_view name) const {
    Cursor p = peel();
    return !p.eof() && p.token().kind == TokenKind::Ident && ts_->text(p.token()) == name;
  }
  bool is_punct(char c) const {
    Cursor p = peel();
    return !p.eof() && p.token().is_punct(c);
  }
  // True when the puncts `chars` start here, joined (every one but the last
  // joint to the next).
  bool is_op(std::string_view chars) const;
  bool is_literal() const { return peek(TokenKind::Literal); }
  // A visible group looks through invisible ones; Delimiter::None asks for
  // an invisible group at this position itself.
  bool is_group(Delimiter d) const {
    Cursor p = d == Delimiter::None ? *this : peel();
    return !p.eof() && p.token().kind == TokenKind::Open && p.token().delimiter() == d;
  }
  // Any group at this position itself, an invisible one included.
  bool is_group() const { return !eof() && token().kind == TokenKind::Open; }
  // `'` joint with an identifier.
  bool is_lifetime() const;

  friend bool operator==(const Cursor& a, const Cursor& b) { return a.ts_ == b.ts_ && a.pos_ == b.pos_; }
  friend bool operator!=(const Cursor& a, const Cursor& b) { return !(a == b); }

 private:
  bool opens_invisible() const {
    const Token& t = token();
    return t.kind == TokenKind::Open && t.delimiter() == Delimiter::None;
  }
  bool peek(TokenKind kind) const {
    Cursor p = peel();
    return !p.eof() && p.token().kind == kind;
  }
  Cursor peel_groups() const;
  // Steps over the Close tokens of invisible groups this cursor walked into:
  // below the end of its level no other Close can be at the position.
  void settle() {
    while (pos_ < end_ && (*ts_)[pos_].kind == TokenKind::Close) ++pos_;
  }

  const TokenStream* ts_ = nullptr;
  uint32_t pos_ = 0;
  uint32_t end_ = 0;
};

inline Cursor TokenStream::begin() const { return Cursor(this, 0, size()); }

// True when an identifier text is a raw identifier (`r#name`).
inline bool is_raw_ident(std::string_view text) { return text.size() > 2 && text[0] == 'r' && text[1] == '#'; }

// Identifier text without a leading `r#`.
inline std::string_view unraw(std::string_view text) { return is_raw_ident(text) ? text.substr(2) : text; }

// Same token trees: kinds, texts and delimiters. Spans and the spacing of
// puncts are ignored, so text lexed from source compares equal to generated
// tokens however the source was laid out.
bool same_tokens(const TokenStream& a, const TokenStream& b);

// Source-like text of a stream, tokens separated by single spaces where the
// compiler would put a space; used for messages, tests and the driver.
std::string to_string(const TokenStream& ts);
std::string to_string(Cursor begin, Cursor end);

}  // namespace zent::syntax

/*
 * Turns source text into a TokenStream: a first pass checks the UTF-8, a second reads the tokens
 * from left to right. lex() resets the SourceMap, if there is one, and starts a Lexer, whose run()
 * picks a scanning method by the character at its position. That method appends its tokens and
 * returns the offset where reading goes on. Open delimiters wait on a stack for their closers.
 * With a map, a Span is an index into its table of byte ranges; without one, tokens carry
 * call_site(). Text that cannot be read as tokens throws an Error.
 */
#include "syntax/tokens/lexer.hpp"
#include "syntax/support/std_compat.hpp"
#include "syntax/tokens/unicode_ident.hpp"

#include "syntax/parse/error.hpp"
#include "syntax/tokens/literal.hpp"
#include "syntax/tokens/utf8.hpp"

namespace zent::syntax {

// The view points into the map's own copy of the text, so the next reset() invalidates it. A span
// the map does not know gives an empty view.
std::string_view SourceMap::snippet(Span span) const {
  if (!knows(span)) return {};
  const SourceRange r = range(span);
  return std::string_view(text_).substr(r.begin, r.end - r.begin);
}

void SourceMap::reset(std::string_view text) {
  text_.assign(text);
  ranges_.clear();
  // Offset 0 is there even for an empty text, so position_at() has a line to find. The text `a\nb`
  // gives the starts 0 and 2.
  line_starts_.assign(1, 0);
  for (size_t i = text_.find('\n'); i != std::string::npos; i = text_.find('\n', i + 1))
    line_starts_.push_back(static_cast<uint32_t>(i + 1));
}

Span SourceMap::add(uint32_t begin, uint32_t end) {
  ranges_.push_back(SourceRange{begin, end});
  return Span::input(static_cast<uint32_t>(ranges_.size() - 1));
}

SourcePosition SourceMap::position_at(uint32_t offset) const {
  // The last line starting at or before `offset`.
  size_t lo = 0, hi = line_starts_.size();
  while (hi - lo > 1) {
    const size_t mid = (lo + hi) / 2;
    if (line_starts_[mid] <= offset) lo = mid;
    else hi = mid;
  }
  uint32_t start = line_starts_[lo];
  // A byte order mark is not part of the first line's text.
  if (start == 0 && offset >= 3 && starts_with(text_, "\xEF\xBB\xBF")) start = 3;
  uint32_t column = 1;
  // Columns count characters, not bytes: UTF-8 continuation bytes (10xxxxxx) are passed over, so a
  // two-byte `é` moves the column by one. An offset past the end counts as the end.
  for (uint32_t i = start; i < offset && i < text_.size(); ++i)
    if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++column;
  return SourcePosition{static_cast<uint32_t>(lo + 1), column};
}

namespace {

constexpr const char* kLexError = "cannot parse string into token stream";

// Characters that make up operators. `'` is left out: it only ever starts a
// lifetime or a character literal, never joins an operator.
bool is_op_char(char c) {
  switch (c) {
    case '=': case '<': case '>': case '!': case '~': case '+': case '-': case '*': case '/': case '%':
    case '^': case '&': case '|': case '@': case '.': case ',': case ';': case ':': case '#': case '$':
    case '?':
      return true;
    default:
      return false;
  }
}

// Unicode's Pattern_White_Space, which is narrower than its White_Space: a no-break space (U+00A0)
// is not in it.
bool is_whitespace(char32_t c) {
  return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85 || c == 0x200E || c == 0x200F || c == 0x2028 ||
         c == 0x2029;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Names the compiler refuses as raw identifiers.
bool is_forbidden_raw(std::string_view name) {
  return name == "_" || name == "crate" || name == "self" || name == "super" || name == "Self";
}

void append_unicode_escape(std::string& out, char32_t c) {
  out += "\\u{";
  char digits[8];
  int n = 0;
  do {
    digits[n++] = "0123456789abcdef"[c & 0xF];
    c >>= 4;
  } while (c);
  while (n) out.push_back(digits[--n]);
  out.push_back('}');
}

// Code points the compiler escapes when it writes a doc comment's text into
// a string literal, besides ASCII controls: the invisible ones.
bool is_invisible(char32_t c) {
  return (c >= 0x80 && c <= 0x9F) || c == 0xAD || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF;
}

// The string literal the compiler makes of a doc comment's text: every
// character escaped as debug formatting escapes it, quotes of both kinds
// included.
std::string doc_literal(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      size_t len;
      const char32_t cp = decode_utf8(text, i, len);
      if (is_invisible(cp)) append_unicode_escape(out, cp);
      else out.append(text.substr(i, len));
      i += len;
      continue;
    }
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\'': out += "\\'"; break;
      case '\0': out += "\\0"; break;
      default:
        if (c < 0x20 || c == 0x7F) append_unicode_escape(out, c);
        else out.push_back(static_cast<char>(c));
    }
    ++i;
  }
  out.push_back('"');
  return out;
}

// Serves for one run(), which moves the tokens out at its end. It holds only a view of the source,
// which must outlive it. In the methods, `b` is where a token starts, prefix included, and `e` is
// one past its end.
class Lexer {
 public:
  Lexer(std::string_view s, SourceMap* map) : s_(s), n_(s.size()), map_(map) {}
  TokenStream run();

 private:
  // `index` names the group in `out_`, `begin` is the offset of its opening delimiter, and `close`
  // is the one character that may end it.
  struct OpenGroup {
    uint32_t index;
    uint32_t begin;
    Span group;
    char close;
  };

  // Past the end this gives NUL, so looking ahead needs no bounds check. A NUL byte in the text
  // reads the same, so the value alone does not prove that the text is over.
  char at(size_t i) const { return i < n_ ? s_[i] : '\0'; }
  bool ident_start_at(size_t i) const {
    if (i >= n_) return false;
    size_t len;
    return is_ident_start(decode_utf8(s_, i, len));
  }
  // End of the identifier whose first character is at `i`.
  size_t ident_end(size_t i) const {
    size_t len;
    // The first character is taken unchecked, since lifetime_or_char() also comes here with a
    // digit.
    decode_utf8(s_, i, len);
    for (i += len; i < n_; i += len)
      if (!is_ident_continue(decode_utf8(s_, i, len))) break;
    return i;
  }
  // An identifier written right against a literal is its suffix, as `u8` in `1u8`; with none, `i`
  // itself comes back.
  size_t suffix_end(size_t i) const { return ident_start_at(i) ? ident_end(i) : i; }

  // With a map, each call adds a new range, so tokens that are to share a span must be given the
  // same Span value.
  Span span(size_t b, size_t e) {
    return map_ ? map_->add(static_cast<uint32_t>(b), static_cast<uint32_t>(e)) : Span::call_site();
  }
  // The end is clipped because callers pass ends such as `p + 1` that can lie beyond the text.
  [[noreturn]] void fail(size_t b, size_t e) { throw Error(span(b, e < n_ ? e : n_), kLexError); }

  size_t skip_shebang(size_t p) const;
  size_t line_comment(size_t b);
  size_t block_comment(size_t b);
  void doc_comment(size_t b, size_t e, std::string_view text, bool inner);
  size_t word(size_t b);
  size_t number(size_t b);
  size_t lifetime_or_char(size_t b);
  size_t quoted(size_t b, size_t quote);
  size_t single_quoted(size_t b, size_t quote);
  size_t raw_string(size_t b, size_t r);
  size_t literal(size_t b, size_t e, bool check);
  void open(size_t p, Delimiter d, char close);
  void close(size_t p);
  Spacing spacing_before(size_t next) const;

  std::string_view s_;
  size_t n_;
  SourceMap* map_;
  TokenStream out_;
  Vec<OpenGroup> stack_;
};

TokenStream Lexer::run() {
  if (n_ >= Span::kLocated - 1) throw Error(Span::call_site(), kLexError);
  // The whole text is checked here, comments and strings too, so the later decode_utf8() calls do
  // not test for kBadCodePoint.
  for (size_t i = 0, len; i < n_; i += len) {
    if (static_cast<unsigned char>(s_[i]) < 0x80) {
      len = 1;
    } else if (decode_utf8(s_, i, len) == kBadCodePoint) {
      fail(i, i + 1);
    }
  }
  // Roughly one token per four bytes of typical source.
  out_.reserve(static_cast<uint32_t>(n_ / 4 + 8), static_cast<uint32_t>(n_ / 2 + 8));
  if (map_) map_->reserve(n_ / 4 + 8);

  // The byte order mark is skipped but not cut off: offsets still count its three bytes, which
  // position_at() allows for.
  size_t p = starts_with(s_, "\xEF\xBB\xBF") ? 3 : 0;
  p = skip_shebang(p);
  while (p < n_) {
    const char c = s_[p];
    // `continue` goes on to the next token, while `break` falls to the tests below the switch.
    // That is how a `/` that opens no comment becomes an operator.
    switch (c) {
      case ' ': case '\t': case '\n': case '\v': case '\f': case '\r':
        ++p;
        continue;
      case '/':
        if (at(p + 1) == '/') {
          p = line_comment(p);
          continue;
        }
        if (at(p + 1) == '*') {
          p = block_comment(p);
          continue;
        }
        break;
      case '(': open(p++, Delimiter::Parenthesis, ')'); continue;
      case '[': open(p++, Delimiter::Bracket, ']'); continue;
      case '{': open(p++, Delimiter::Brace, '}'); continue;
      case ')': case ']': case '}': close(p++); continue;
      case '"': p = quoted(p, p); continue;
      case '\'': p = lifetime_or_char(p); continue;
      default:
        break;
    }
    if (is_op_char(c)) {
      out_.punct(c, spacing_before(p + 1), span(p, p + 1));
      ++p;
    } else if (is_digit(c)) {
      p = number(p);
    } else {
      size_t len;
      const char32_t cp = decode_utf8(s_, p, len);
      if (is_ident_start(cp)) p = word(p);
      else if (is_whitespace(cp)) p += len;
      else fail(p, p + len);
    }
  }
  // Reports the innermost group left open, at its opening character.
  if (!stack_.empty()) fail(stack_.back().begin, stack_.back().begin + 1);
  return std::move(out_);
}

// A punct joins the next token when that token is an operator character
// written right after it; comments, lifetimes and literals end the operator.
Spacing Lexer::spacing_before(size_t next) const {
  const char c = at(next);
  // In `a += 1` the `+` is Joint and the `=` Alone. In `&'a` the `&` is Alone, as a quote is no
  // operator character.
  if (!is_op_char(c)) return Spacing::Alone;
  if (c == '/' && (at(next + 1) == '/' || at(next + 1) == '*')) return Spacing::Alone;
  return Spacing::Joint;
}

void Lexer::open(size_t p, Delimiter d, char close) {
  // The group's span is known at its close; reserve its id now.
  const Span group = span(p, p + 1);
  // A second id for what is, so far, the same range: close() widens the group's and leaves this
  // one on the opening character.
  const Span open_span = span(p, p + 1);
  const uint32_t index = out_.open(d, group, open_span);
  stack_.push_back(OpenGroup{index, static_cast<uint32_t>(p), group, close});
}

void Lexer::close(size_t p) {
  if (stack_.empty() || stack_.back().close != s_[p]) fail(p, p + 1);
  const OpenGroup g = stack_.back();
  stack_.pop_back();
  out_.close(g.index, span(p, p + 1));
  // For `(a)` at offset 0, the group's range goes from 0..1 to 0..3.
  if (map_) map_->set_range(g.group, g.begin, static_cast<uint32_t>(p + 1));
}

// A leading `#!` line is an interpreter line unless it starts an inner
// attribute (`#![...]`, possibly with whitespace and comments before the `[`).
size_t Lexer::skip_shebang(size_t p) const {
  if (s_.substr(p, 2) != "#!") return p;
  size_t q = p + 2;
  while (q < n_) {
    const char c = s_[q];
    size_t len;
    // Only plain comments are skipped. A doc comment (`///` or `//!`, but not `////`) ends the
    // search, and the line then counts as an interpreter line.
    if (c == '/' && at(q + 1) == '/' && !(at(q + 2) == '/' && at(q + 3) != '/') && at(q + 2) != '!') {
      q = s_.find('\n', q);
      if (q == std::string_view::npos) q = n_;
    } else if (c == '/' && at(q + 1) == '*' && !(at(q + 2) == '*' && at(q + 3) != '*' && at(q + 3) != '/') &&
               at(q + 2) != '!') {
      int depth = 1;
      // Comments nest. One that is never closed runs to the end of the text, where no `[` can
      // follow.
      for (q += 2; q < n_ && depth > 0;) {
        if (s_[q] == '/' && at(q + 1) == '*') ++depth, q += 2;
        else if (s_[q] == '*' && at(q + 1) == '/') --depth, q += 2;
        else ++q;
      }
    } else if (is_whitespace(decode_utf8(s_, q, len))) {
      q += len;
    } else {
      break;
    }
  }
  // An inner attribute: nothing is skipped, and run() reads its `#` and `!` as tokens.
  if (at(q) == '[') return p;
  const size_t eol = s_.find('\n', p);
  return eol == std::string_view::npos ? n_ : eol;
}

size_t Lexer::line_comment(size_t b) {
  size_t e = s_.find('\n', b);
  if (e == std::string_view::npos) e = n_;
  // Three slashes make a doc comment, four or more a plain one, which leaves no token.
  const bool outer = at(b + 2) == '/' && at(b + 3) != '/';
  const bool inner = at(b + 2) == '!';
  if (outer || inner) {
    size_t text_end = e;
    // The carriage return of a CRLF line end is not part of the text; one further inside is
    // refused, though only in doc comments.
    if (text_end > b + 3 && s_[text_end - 1] == '\r') --text_end;
    const std::string_view text = s_.substr(b + 3, text_end - (b + 3));
    if (text.find('\r') != std::string_view::npos) fail(b, text_end);
    doc_comment(b, text_end, text, inner);
  }
  return e;
}

size_t Lexer::block_comment(size_t b) {
  size_t p = b + 2;
  int depth = 1;
  while (p < n_) {
    if (s_[p] == '/' && at(p + 1) == '*') {
      ++depth, p += 2;
    } else if (s_[p] == '*' && at(p + 1) == '/') {
      p += 2;
      if (--depth == 0) break;
    } else {
      ++p;
    }
  }
  if (depth > 0) fail(b, b + 2);
  const bool outer = at(b + 2) == '*' && at(b + 3) != '*' && at(b + 3) != '/';
  const bool inner = at(b + 2) == '!';
  if (outer || inner) {
    std::string_view text = s_.substr(b + 3, p - 2 - (b + 3));
    if (text.find('\r') == std::string_view::npos) {
      doc_comment(b, p, text, inner);
    } else {
      // CRLF reads as LF; a bare CR is refused.
      std::string normal;
      for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
          if (i + 1 >= text.size() || text[i + 1] != '\n') fail(b, p);
          continue;
        }
        normal.push_back(text[i]);
      }
      doc_comment(b, p, normal, inner);
    }
  }
  return p;
}

// `#[doc = "text"]`, or `#![doc = "text"]` for an inner doc comment, every
// token carrying the comment's span.
void Lexer::doc_comment(size_t b, size_t e, std::string_view text, bool inner) {
  const Span sp = span(b, e);
  out_.punct('#', Spacing::Alone, sp);
  if (inner) out_.punct('!', Spacing::Alone, sp);
  const uint32_t g = out_.open(Delimiter::Bracket, sp, sp);
  out_.ident("doc", sp);
  out_.punct('=', Spacing::Alone, sp);
  out_.literal(doc_literal(text), sp);
  out_.close(g, sp);
}

// An identifier, a raw identifier, or a literal with a prefix letter.
size_t Lexer::word(size_t b) {
  const char c = s_[b];
  const char d = at(b + 1);
  // Prefixes are tried before plain identifiers: `r#fn` is one identifier that keeps its `r#`,
  // `b'a'` and `br"a"` are literals, and `bar` matches none and falls through.
  if (c == 'r') {
    if (d == '#' && ident_start_at(b + 2)) {
      const size_t e = ident_end(b + 2);
      if (is_forbidden_raw(s_.substr(b + 2, e - (b + 2)))) fail(b, e);
      out_.ident(s_.substr(b, e - b), span(b, e));
      return e;
    }
    // `r#1` comes here as well, and raw_string() refuses it for want of a quote.
    if (d == '#' || d == '"') return raw_string(b, b);
  } else if (c == 'b' || c == 'c') {
    if (c == 'b' && d == '\'') return single_quoted(b, b + 1);
    if (d == '"') return quoted(b, b + 1);
    if (d == 'r' && (at(b + 2) == '"' || at(b + 2) == '#')) return raw_string(b, b + 1);
  }
  const size_t e = ident_end(b);
  out_.ident(s_.substr(b, e - b), span(b, e));
  return e;
}

// Numbers end where the compiler's lexer ends them: `1..2` and `1.foo` are
// an integer and a dot, `1.` and `1.0` are floats, `1.0.0` is `1.0`, `.`, `0`.
size_t Lexer::number(size_t b) {
  size_t p = b;
  unsigned base = 10;
  const auto eat_digits = [&](bool hex) {
    bool any = false;
    // Underscores are passed over but are not digits, so `0x_` gives false and is refused.
    for (; p < n_ && (s_[p] == '_' || (hex ? is_hex_digit(s_[p]) : is_digit(s_[p]))); ++p) any |= s_[p] != '_';
    return any;
  };
  bool just_zero = false;
  size_t digits = b;
  if (s_[p] == '0') {
    ++p;
    const char c = at(p);
    if (c == 'b' || c == 'o' || c == 'x') {
      base = c == 'b' ? 2 : c == 'o' ? 8 : 16;
      digits = ++p;
      if (!eat_digits(base == 16)) fail(b, p);
    } else if (is_digit(c) || c == '_') {
      eat_digits(false);
    } else if (c != '.' && c != 'e' && c != 'E') {
      // A `0` that no digit, underscore, dot or exponent follows is complete, and the float part
      // below is skipped.
      just_zero = true;
    }
  } else {
    eat_digits(false);
  }
  // Binary and octal numbers were read with all decimal digits, so `0b12` is refused whole here
  // instead of splitting into `0b1` and `2`.
  if (base < 10)
    for (size_t i = digits; i < p; ++i)
      if (s_[i] != '_' && static_cast<unsigned>(s_[i] - '0') >= base) fail(b, p);
  if (!just_zero) {
    bool is_float = false;
    bool exponent = false;
    const char c = at(p);
    if (c == '.' && at(p + 1) != '.' && !ident_start_at(p + 1)) {
      is_float = true;
      ++p;
      if (is_digit(at(p))) {
        eat_digits(false);
        exponent = at(p) == 'e' || at(p) == 'E';
      }
    } else {
      exponent = c == 'e' || c == 'E';
    }
    if (exponent) {
      is_float = true;
      ++p;
      if (at(p) == '+' || at(p) == '-') ++p;
      // An exponent needs a digit: `1e+` is refused.
      if (!eat_digits(false)) fail(b, p);
    }
    // `0x1.0` and `0b1e3` are refused. `0x1e3` is an integer, since its `e` was already read as a
    // hex digit.
    if (is_float && base != 10) fail(b, p);
  }
  return literal(b, suffix_end(p), false);
}

// After `'`: a lifetime (`'a`, `'static`) or a character literal (`'a'`,
// `'\n'`), told apart the way the compiler does it.
size_t Lexer::lifetime_or_char(size_t b) {
  const size_t p = b + 1;
  size_t len = 0;
  const char32_t c = p < n_ ? decode_utf8(s_, p, len) : 0;
  const bool digit = c >= '0' && c <= '9';
  // One character and then a quote is a character literal, even where the character could start a
  // name: `'a'`. What can start no name goes the same way, as the backslash of `'\n'` does. A
  // digit without the quote stays, to be refused below.
  if (p >= n_ || at(p + len) == '\'' || !(is_ident_start(c) || digit)) return single_quoted(b, b);
  const size_t e = ident_end(p);
  if (at(e) == '\'') return literal(b, suffix_end(e + 1), true);  // `'ab'`: refused as a literal
  // `'r#name` and `'a#` are reserved; lifetimes cannot start with a digit.
  if (at(e) == '#' || digit) fail(b, e);
  const Span sp = span(b, e);
  // A lifetime is two tokens with one span: a Joint quote, then the name without it.
  out_.punct('\'', Spacing::Joint, sp);
  out_.ident(s_.substr(p, e - p), sp);
  return e;
}

size_t Lexer::quoted(size_t b, size_t quote) {
  // A backslash takes the next byte along, so `\"` does not end the string. After a backslash at
  // the very end `p` is `n_ + 1`, hence the `>=` below.
  size_t p = quote + 1;
  while (p < n_ && s_[p] != '"') p += s_[p] == '\\' ? 2 : 1;
  if (p >= n_) fail(b, quote + 1);
  return literal(b, suffix_end(p + 1), true);
}

size_t Lexer::single_quoted(size_t b, size_t quote) {
  size_t p = quote + 1;
  size_t len = 0;
  // The comma sets `len` before `at(p + len)` reads it, so a character of several bytes, as in
  // `'é'`, is recognized too.
  if (p < n_ && s_[p] != '\\' && (decode_utf8(s_, p, len), at(p + len) == '\'')) {
    p += len + 1;
  } else {
    // Scan as the compiler does, stopping early at what is likely the end of
    // an unclosed quote.
    bool closed = false;
    while (p < n_) {
      const char c = s_[p];
      if (c == '\'') {
        ++p, closed = true;
        break;
      }
      // `'/'` was taken by the branch above, so a slash met here lies in longer text. A newline is
      // passed over only when the closing quote comes right after it.
      if (c == '/' || (c == '\n' && at(p + 1) != '\'')) break;
      p += c == '\\' ? 2 : 1;
    }
    if (!closed) fail(b, quote + 1);
  }
  return literal(b, suffix_end(p), true);
}

// `r` is the offset of the letter `r`, which for `br"a"` is one past `b`.
size_t Lexer::raw_string(size_t b, size_t r) {
  size_t p = r + 1;
  size_t hashes = 0;
  while (at(p) == '#') ++hashes, ++p;
  if (at(p) != '"' || hashes > 255) fail(b, p + 1);
  // Tries each quote until one has enough hashes after it. In `r#"a"b"#` the quote after `a` has
  // none and the search goes on; the one after `b` has its one. Hashes beyond the number needed
  // are left for run().
  for (size_t q = p + 1;; ++q) {
    q = s_.find('"', q);
    if (q == std::string_view::npos) fail(b, p + 1);
    size_t h = 0;
    while (h < hashes && at(q + 1 + h) == '#') ++h;
    if (h == hashes) return literal(b, suffix_end(q + 1 + hashes), true);
  }
}

size_t Lexer::literal(size_t b, size_t e, bool check) {
  const std::string_view text = s_.substr(b, e - b);
  // The scanners find only where a quoted literal ends; its content is judged here. number()
  // passes false, having tested its digits itself.
  if (check && !is_valid_literal(text)) fail(b, e);
  out_.literal(text, span(b, e));
  return e;
}

}  // namespace

// `map` may be null. One that is given loses its earlier ranges and counts from 0 again, so Spans
// of an earlier lex() no longer fit it.
TokenStream lex(std::string_view source, SourceMap* map) {
  if (map) map->reset(source);
  return Lexer(source, map).run();
}

// True when the whole text is one identifier. Keywords are not singled out: `self` passes, and
// only the raw `r#self` is refused.
bool is_ident_text(std::string_view text) {
  std::string_view name = text;
  if (is_raw_ident(text)) {
    name = text.substr(2);
    if (is_forbidden_raw(name)) return false;
  }
  if (name.empty()) return false;
  size_t len;
  if (!is_ident_start(decode_utf8(name, 0, len))) return false;
  for (size_t i = len; i < name.size(); i += len)
    if (!is_ident_continue(decode_utf8(name, i, len))) return false;
  return true;
}

}  // namespace zent::syntax

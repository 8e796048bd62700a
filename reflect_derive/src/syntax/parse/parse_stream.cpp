/*
 * Implements the token-level parser that the grammars are built on: a cursor over one level of
 * tokens, which peeks test and parses advance. A parse that fails throws before it moves the
 * cursor, so the stream still stands at the offending token. Streams made by parse_group() share
 * their parent's leftover cell; the destructor fills it, and check_unexpected() turns it into an
 * error once the outer parser is done. Lookahead sits on top, collecting the names of failed peeks
 * for a single message.
 */
#include "syntax/parse/parse_stream.hpp"

#include <algorithm>
#include <array>

namespace zent::syntax {

namespace {

// Sorted, for binary search.
constexpr std::array<std::string_view, 52> kKeywords = {
    "Self",   "_",     "abstract", "as",      "async",   "await",  "become", "box",   "break",
    "const",  "continue", "crate", "do",      "dyn",     "else",   "enum",   "extern", "false",
    "final",  "fn",    "for",      "if",      "impl",    "in",     "let",    "loop",  "macro",
    "match",  "mod",   "move",     "mut",     "override", "priv",  "pub",    "ref",   "return",
    "self",   "static", "struct",  "super",   "trait",   "true",   "try",    "type",  "typeof",
    "unsafe", "unsized", "use",    "virtual", "where",   "while",  "yield",
};

const char* closing(Delimiter d) {
  switch (d) {
    case Delimiter::Parenthesis: return "unexpected token, expected `)`";
    case Delimiter::Brace: return "unexpected token, expected `}`";
    case Delimiter::Bracket: return "unexpected token, expected `]`";
    case Delimiter::None: break;
  }
  // Reached for Delimiter::None, at top level or in an invisible group, where there is no closing
  // character to name.
  return "unexpected token";
}

// The first token tree at or after `c` that is not inside an invisible
// group, looking through such groups.
bool first_visible(Cursor c, Cursor* found) {
  // Empty invisible groups are stepped over, so a level holding nothing else counts as finished.
  // `found` is written only when the result is true.
  while (!c.eof()) {
    if (c.is_group(Delimiter::None)) {
      if (first_visible(c.inside(), found)) return true;
      c = c.next_tree();
      continue;
    }
    *found = c;
    return true;
  }
  return false;
}

// Where an error at `c` points: the token there, or a group's opening
// delimiter. An invisible group's span is where the macro that substituted
// it wrote the fragment's name, so the error goes to the fragment's own first
// token instead, as the compiler's errors do; to the group only when it holds
// nothing.
Span open_span_of(Cursor c) {
  // `c` must not be at the end: the fallback below would then read a token that is not there.
  // Callers test eof() first or pass a cursor from first_visible().
  Cursor p = c.peel();
  if (p.eof()) p = c;
  return p.is_group() ? p.token().open_span() : p.token().span;
}

}  // namespace

bool is_keyword(std::string_view word) {
  // The search needs byte order, which puts `Self` and `_` before the lowercase words. A new word
  // goes in its sorted place and raises the array's size. Raw identifiers keep their `r#` in the
  // text, so `r#type` is not a keyword here.
  return std::binary_search(kKeywords.begin(), kKeywords.end(), word);
}

void to_tokens(const Ident& ident, TokenStream& out) { out.ident(ident.text, ident.span); }

void to_tokens(const Lifetime& lifetime, TokenStream& out) {
  out.punct('\'', Spacing::Joint, lifetime.apostrophe);
  out.ident(lifetime.ident.text, lifetime.ident.span);
}

void to_tokens(const Literal& literal, TokenStream& out) {
  // A negative literal is two tokens, as the compiler hands them over.
  if (!literal.text.empty() && literal.text[0] == '-') {
    // Text `-1` prints as `-` and then `1`, both with the one span the literal keeps;
    // parse_literal() joins them again.
    out.punct('-', Spacing::Alone, literal.span);
    out.literal(std::string_view(literal.text).substr(1), literal.span);
  } else if (literal.text == "true" || literal.text == "false") {
    // The booleans are identifier tokens in a token stream, which is also how peek_literal()
    // recognises them.
    out.ident(literal.text, literal.span);
  } else {
    out.literal(literal.text, literal.span);
  }
}

ParseStream::ParseStream(const TokenStream& tokens, Span scope)
    : cursor_(tokens.begin()), scope_(scope), unexpected_(&own_), delimiter_(Delimiter::None) {}

ParseStream::ParseStream(Cursor cursor, Span scope, Unexpected* unexpected, Delimiter delimiter)
    : cursor_(cursor), scope_(scope), unexpected_(unexpected ? unexpected : &own_), delimiter_(delimiter) {}

ParseStream::~ParseStream() {
  // A stream with its own cell has nobody to tell, and a cell already set keeps its first
  // leftover. Content that is left unread on purpose needs skip_rest() before the stream goes
  // away.
  if (unexpected_ == &own_ || unexpected_->set) return;
  Cursor left;
  if (first_visible(cursor_, &left)) *unexpected_ = Unexpected{true, open_span_of(left), delimiter_};
}

Span ParseStream::span() const { return cursor_.eof() ? scope_ : open_span_of(cursor_); }

// The null cell keeps an abandoned fork from reporting leftovers. The result is built in place,
// with no copy, so its pointer to its own cell stays valid.
ParseStream ParseStream::fork() const { return ParseStream(cursor_, scope_, nullptr, delimiter_); }

Error ParseStream::error(std::string_view message) const { return error_at(cursor_, message); }

Error ParseStream::error_at(Cursor at, std::string_view message) const {
  if (at.eof()) {
    // At the end of a group's content, "expected identifier" becomes "unexpected end of input,
    // expected identifier", placed at the closing delimiter.
    std::string text = "unexpected end of input, ";
    text.append(message);
    return Error(scope_, std::move(text));
  }
  return Error(open_span_of(at), std::string(message));
}

// The parsers below peel once and then read the token where it lies: they
// run for every token of every parse.
namespace {

bool is_kind(Cursor seen, TokenKind kind) { return !seen.eof() && seen.token().kind == kind; }
std::string_view text_of(Cursor seen) { return seen.stream().text(seen.token()); }
// Accepts `"a"`, `r"a"` and `r#"a"#`; byte and C strings start with another letter and fail. The
// text must not be empty, and callers check first that the token is a literal.
bool is_str(std::string_view t) { return t[0] == '"' || (t[0] == 'r' && t.size() > 1 && (t[1] == '"' || t[1] == '#')); }

}  // namespace

bool ParseStream::peek_ident() const {
  Cursor seen = cursor_.peel();
  return is_kind(seen, TokenKind::Ident) && !is_keyword(text_of(seen));
}

bool ParseStream::peek_literal() const {
  Cursor seen = cursor_.peel();
  if (seen.eof()) return false;
  const Token& t = seen.token();
  if (t.kind == TokenKind::Literal) return true;
  if (t.kind == TokenKind::Ident) {
    std::string_view text = text_of(seen);
    return text == "true" || text == "false";
  }
  if (t.is_punct('-')) {
    Cursor n = seen.next_tree().peel();
    if (is_kind(n, TokenKind::Literal)) {
      // Numeric literals start with a digit, so `-1` is a literal while `-"a"` is not.
      char c = text_of(n)[0];
      return c >= '0' && c <= '9';
    }
  }
  return false;
}

bool ParseStream::peek_lit_str() const {
  Cursor seen = cursor_.peel();
  return is_kind(seen, TokenKind::Literal) && is_str(text_of(seen));
}

Span ParseStream::parse_punct(std::string_view op) {
  // `c` runs ahead and cursor_ follows only once the whole operator has matched. For `->`, the `-`
  // must be Joint and the `>` next; `- >` stops at the spacing test.
  Cursor c = cursor_;
  Span first;
  for (size_t i = 0; i < op.size(); ++i) {
    Cursor p = c.peel();
    if (p.eof() || !p.token().is_punct(op[i])) break;
    if (i == 0) first = p.token().span;
    // The spacing of the last character is not tested, so asking for `=` also takes the first half
    // of `==`. Where that matters, the caller must try the longer operator first.
    if (i + 1 == op.size()) {
      cursor_ = p.next_tree();
      return first;
    }
    if (p.token().spacing() != Spacing::Joint) break;
    c = p.next_tree();
  }
  std::string message = "expected `";
  message.append(op);
  message.push_back('`');
  // Built directly rather than through error(), so the message has no "unexpected end of input"
  // prefix even at the end.
  throw Error(span(), std::move(message));
}

Span ParseStream::parse_keyword(std::string_view word) {
  Cursor seen = cursor_.peel();
  // The word is compared as it stands, without the keyword table, so contextual words such as
  // `auto` work too, and `r#type` does not match `type`.
  if (is_kind(seen, TokenKind::Ident) && text_of(seen) == word) {
    cursor_ = seen.next_tree();
    return seen.token().span;
  }
  std::string message = "expected `";
  message.append(word);
  message.push_back('`');
  throw error(message);
}

Ident ParseStream::parse_ident() {
  Cursor seen = cursor_.peel();
  if (!is_kind(seen, TokenKind::Ident)) throw error("expected identifier");
  std::string_view text = text_of(seen);
  // `_` is in the table as well, so a place that allows it has to use parse_any_ident().
  if (is_keyword(text)) {
    std::string message = "expected identifier, found keyword `";
    message.append(text);
    message.push_back('`');
    throw error(message);
  }
  cursor_ = seen.next_tree();
  return Ident{std::string(text), seen.token().span};
}

Ident ParseStream::parse_any_ident() {
  Cursor seen = cursor_.peel();
  if (!is_kind(seen, TokenKind::Ident)) throw error("expected identifier");
  cursor_ = seen.next_tree();
  return Ident{std::string(text_of(seen)), seen.token().span};
}

Lifetime ParseStream::parse_lifetime() {
  if (!cursor_.is_lifetime()) throw error("expected lifetime");
  // is_lifetime() has already matched both the quote and the name, so neither is tested again.
  Cursor quote = cursor_.peel();
  Cursor name = quote.next_tree().peel();
  cursor_ = name.next_tree();
  return Lifetime{quote.token().span, Ident{std::string(text_of(name)), name.token().span}};
}

Literal ParseStream::parse_literal() {
  if (!peek_literal()) throw error("expected literal");
  Cursor seen = cursor_.peel();
  // After peek_literal() a punctuation token can only be the `-` of a negative number. `-5`
  // becomes one literal with the text `-5` and the span of the `-`.
  if (seen.token().kind == TokenKind::Punct) {
    Cursor n = seen.next_tree().peel();
    std::string text = "-";
    text.append(text_of(n));
    cursor_ = n.next_tree();
    return Literal{std::move(text), seen.token().span};
  }
  cursor_ = seen.next_tree();
  return Literal{std::string(text_of(seen)), seen.token().span};
}

Literal ParseStream::parse_lit_str() {
  if (!peek_lit_str()) throw error("expected string literal");
  Cursor seen = cursor_.peel();
  cursor_ = seen.next_tree();
  return Literal{std::string(text_of(seen)), seen.token().span};
}

ParseStream ParseStream::parse_group(Delimiter d, Cursor* group) {
  // A visible group is looked for through invisible ones; an invisible one
  // is asked for where it starts.
  Cursor g = d == Delimiter::None ? cursor_ : cursor_.peel();
  if (g.eof() || g.token().kind != TokenKind::Open || g.token().delimiter() != d) {
    switch (d) {
      case Delimiter::Parenthesis: throw error("expected parentheses");
      case Delimiter::Brace: throw error("expected curly braces");
      case Delimiter::Bracket: throw error("expected square brackets");
      case Delimiter::None: throw error("expected invisible group");
    }
  }
  if (group) *group = g;
  // The parent moves past the whole group before its content is parsed; what the content leaves
  // behind is noticed only through the shared cell.
  cursor_ = g.next_tree();
  const Token& close = g.stream()[g.token().a];
  // The content holds a pointer to the cell of an enclosing stream, so it must not outlive that
  // stream.
  return ParseStream(g.inside(), close.span, unexpected_, d);
}

Cursor ParseStream::parse_token_tree() {
  if (cursor_.eof()) throw Error(scope_, "unexpected end of input");
  // No peeling here: an invisible group comes back as one tree.
  Cursor c = cursor_;
  cursor_ = c.next_tree();
  return c;
}

Error unexpected_token(Span at, Delimiter d) { return Error(at, closing(d)); }

void ParseStream::check_unexpected() const {
  // parse_all() calls this before require_empty(), so a leftover inside a group is reported ahead
  // of one at the top level.
  if (unexpected_->set) throw unexpected_token(unexpected_->span, unexpected_->delimiter);
}

void ParseStream::require_empty() const {
  Cursor left;
  // Trailing invisible groups with nothing in them are accepted.
  if (first_visible(cursor_, &left)) throw unexpected_token(open_span_of(left), delimiter_);
}

bool Lookahead::peek_punct(std::string_view op) {
  std::string display = "`";
  display.append(op);
  display.push_back('`');
  return peek(stream_.peek_punct(op), std::move(display));
}

bool Lookahead::peek_keyword(std::string_view word) {
  std::string display = "`";
  display.append(word);
  display.push_back('`');
  return peek(stream_.peek_keyword(word), std::move(display));
}

bool Lookahead::peek_ident() { return peek(stream_.peek_ident(), "identifier"); }
bool Lookahead::peek_lifetime() { return peek(stream_.peek_lifetime(), "lifetime"); }
bool Lookahead::peek_literal() { return peek(stream_.peek_literal(), "literal"); }
bool Lookahead::peek_lit_str() { return peek(stream_.peek_lit_str(), "string literal"); }

bool Lookahead::peek_group(Delimiter d) {
  const char* name = d == Delimiter::Parenthesis ? "parentheses"
                     : d == Delimiter::Brace     ? "curly braces"
                     : d == Delimiter::Bracket   ? "square brackets"
                                                 : "invisible group";
  return peek(stream_.peek_group(d), name);
}

bool Lookahead::peek(bool matched, std::string display) {
  if (matched) return true;
  // Only failed peeks are recorded, in the order they were tried, and that order is the one the
  // message shows.
  expected_.push_back(std::move(display));
  return false;
}

Error Lookahead::error() const {
  // The position is read now, not when the peeks ran, so the stream must not have moved since, and
  // it must outlive the lookahead.
  Cursor at = stream_.cursor();
  std::string message;
  switch (expected_.size()) {
    case 0:
      // With no alternatives recorded there is nothing to append, so the end of input gets its own
      // text without the trailing comma that error_at() would add.
      if (at.eof()) return Error(stream_.scope(), "unexpected end of input");
      return Error(open_span_of(at), "unexpected token");
    case 1:
      message = "expected " + expected_[0];
      break;
    case 2:
      message = "expected " + expected_[0] + " or " + expected_[1];
      break;
    default:
      message = "expected one of: ";
      for (size_t i = 0; i < expected_.size(); ++i) {
        if (i) message += ", ";
        message += expected_[i];
      }
  }
  return stream_.error_at(at, message);
}

}  // namespace zent::syntax

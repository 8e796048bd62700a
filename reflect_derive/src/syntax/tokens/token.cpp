/*
 * Builds, copies, compares and prints flat token streams, and implements the cursor steps that see
 * through invisible groups. The pushing methods add tokens to one vector and their text to one
 * arena; open and close link the two ends of a group by index, and append has to rewrite both
 * kinds of reference when it copies a range. A group opened with open must be closed before its
 * tokens are walked, because skipping a group follows that link. same_tokens and hash_tokens look
 * at the same parts of a token, so equal streams hash alike.
 */
#include "syntax/tokens/token.hpp"

#include "syntax/tree/tree_eq.hpp"

namespace zent::syntax {

// Tokens refer to text and to each other by offset and index, not by pointer, so copying the
// members gives a complete stream. A Cursor does hold the stream's address and keeps referring to
// the stream it was made from.
TokenStream::TokenStream(const TokenStream&) = default;
TokenStream::TokenStream(TokenStream&&) noexcept = default;
TokenStream& TokenStream::operator=(const TokenStream&) = default;
TokenStream& TokenStream::operator=(TokenStream&&) noexcept = default;
TokenStream::~TokenStream() = default;

std::string_view TokenStream::text(const Token& t) const {
  switch (t.kind) {
    case TokenKind::Ident:
    case TokenKind::Literal:
      return std::string_view(text_).substr(t.a, t.b);
    case TokenKind::Punct:
      // This view points into the token itself, so it lasts no longer than the Token passed in.
      // The identifier and literal views above point into the arena and can dangle once more text
      // is added.
      return std::string_view(&t.punct, 1);
    default:
      return {};
  }
}

void TokenStream::ident(std::string_view text, Span span) {
  tokens_.push_back(Token{TokenKind::Ident, 0, 0, 0, span, static_cast<uint32_t>(text_.size()),
                          static_cast<uint32_t>(text.size())});
  text_.append(text);
}

void TokenStream::literal(std::string_view text, Span span) {
  tokens_.push_back(Token{TokenKind::Literal, 0, 0, 0, span, static_cast<uint32_t>(text_.size()),
                          static_cast<uint32_t>(text.size())});
  text_.append(text);
}

void TokenStream::punct(char c, Spacing spacing, Span span) {
  tokens_.push_back(Token{TokenKind::Punct, static_cast<uint8_t>(spacing), c, 0, span, 0, 0});
}

void TokenStream::op(std::string_view chars, Span span) {
  for (size_t i = 0; i < chars.size(); ++i)
    punct(chars[i], i + 1 < chars.size() ? Spacing::Joint : Spacing::Alone, span);
}

uint32_t TokenStream::open(Delimiter d, Span span, Span open_span) {
  uint32_t index = size();
  // The matching index stays 0 until close() fills it in.
  tokens_.push_back(Token{TokenKind::Open, static_cast<uint8_t>(d), 0, 0, span, 0, open_span.bits()});
  return index;
}

void TokenStream::close(uint32_t open_index, Span close_span) {
  Token& o = tokens_[open_index];
  // Must run before the push: the current size is the index the Close token is about to get.
  o.a = size();
  tokens_.push_back(Token{TokenKind::Close, o.flags, 0, 0, close_span, open_index, 0});
}

void TokenStream::append(const TokenStream& other, uint32_t begin, uint32_t end) {
  if (begin >= end) return;
  // Room for the whole run at once, but never less than doubling: growing to
  // the exact size would copy the stream again on the next append.
  const size_t need = tokens_.size() + (end - begin);
  if (need > tokens_.capacity()) tokens_.reserve(need > 2 * tokens_.capacity() ? need : 2 * tokens_.capacity());
  // Groups nest, so nothing is left out between a kept group's two
  // delimiters: both move by the same amount.
  const uint32_t shift = size() - begin;  // modulo 2^32, as the sums below
  uint32_t dropped = 0;
  for (uint32_t i = begin; i < end; ++i) {
    Token t = other.tokens_[i];
    switch (t.kind) {
      case TokenKind::Ident:
      case TokenKind::Literal: {
        // The text moves to the end of this stream's arena, so its offset has to be taken before
        // the append.
        uint32_t off = static_cast<uint32_t>(text_.size());
        text_.append(other.text_, t.a, t.b);
        t.a = off;
        break;
      }
      case TokenKind::Open:
        // The group closes beyond the range, so its Open would have no partner here. Each token
        // left out moves the later ones down by one, which `dropped` makes up for.
        if (t.a >= end) {
          ++dropped;
          continue;
        }
        // Copying [0, 5) into a stream of 10 tokens gives a shift of 10. If token 0 opens a group
        // that is cut, `dropped` is 1. An Open at 2 with its Close at 3 then land at 11 and 12,
        // and its link becomes 3 + 10 - 1 = 12.
        t.a += shift - dropped;
        break;
      case TokenKind::Close:
        if (t.a < begin) {
          ++dropped;
          continue;
        }
        t.a += shift - dropped;
        break;
      case TokenKind::Punct:
        break;
    }
    tokens_.push_back(t);
  }
}

// Leaves `end_` alone, so the cursor can walk out of the group again and on through the enclosing
// level.
Cursor Cursor::peel_groups() const {
  Cursor c = *this;
  while (!c.eof() && c.opens_invisible()) {
    ++c.pos_;
    // An empty invisible group puts its own Close at this position; stepping over it lets the loop
    // go on to whatever follows, perhaps another invisible group or the end.
    c.settle();
  }
  return c;
}

Cursor Cursor::advance(uint32_t n) const {
  Cursor c = *this;
  while (n-- > 0 && !c.eof()) c = c.next();
  return c;
}

bool Cursor::is_op(std::string_view chars) const {
  // On raw indices: every parser asks this of most tokens it sees.
  if (chars.empty()) return true;
  const Token* tokens = ts_->tokens().data();
  uint32_t p = pos_;
  for (size_t i = 0;;) {
    while (p < end_ && tokens[p].kind == TokenKind::Open && tokens[p].delimiter() == Delimiter::None) {
      ++p;
      while (p < end_ && tokens[p].kind == TokenKind::Close) ++p;
    }
    // The spacing of the last punct is not looked at, so asking for `<` also succeeds at the start
    // of `<=`. Code that tells the two apart must ask for the longer operator first.
    if (p >= end_ || !tokens[p].is_punct(chars[i])) return false;
    if (++i == chars.size()) return true;
    if (tokens[p].spacing() != Spacing::Joint) return false;
    // The next punct may lie outside an invisible group that ends here, so the Close tokens are
    // stepped over just as settle() does.
    ++p;
    while (p < end_ && tokens[p].kind == TokenKind::Close) ++p;
  }
}

bool Cursor::is_lifetime() const {
  Cursor p = peel();
  if (p.eof() || !p.token().is_punct('\'') || p.token().spacing() != Spacing::Joint) return false;
  return p.next_tree().is_ident();
}

bool same_tokens(const TokenStream& a, const TokenStream& b) {
  if (a.size() != b.size()) return false;
  for (uint32_t i = 0; i < a.size(); ++i) {
    const Token& x = a[i];
    const Token& y = b[i];
    if (x.kind != y.kind) return false;
    switch (x.kind) {
      case TokenKind::Open:
      case TokenKind::Close:
        // The linked indices need no comparison: when kinds and delimiters agree all along, the
        // groups pair up the same way. Invisible delimiters do count, so a wrapped fragment
        // differs from a bare one.
        if (x.flags != y.flags) return false;
        break;
      default:
        if (a.text(x) != b.text(y)) return false;
    }
  }
  return true;
}

size_t hash_tokens(const TokenStream& tokens) {
  // FNV-1a over kinds, delimiters and texts: the same parts same_tokens compares.
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](unsigned char c) {
    h ^= c;
    h *= 1099511628211ull;
  };
  for (const Token& t : tokens.tokens()) {
    mix(static_cast<unsigned char>(t.kind));
    if (t.kind == TokenKind::Open || t.kind == TokenKind::Close) {
      mix(t.flags);
    } else {
      for (char c : tokens.text(t)) mix(static_cast<unsigned char>(c));
      // Marks the end of the text with a byte that does not occur in UTF-8, so the bytes of one
      // token cannot run into those of the next.
      mix(0xff);
    }
  }
  return static_cast<size_t>(h);
}

namespace {

// to_string skips invisible delimiters before it gets here, so the 0 never reaches the output.
char open_char(Delimiter d) {
  switch (d) {
    case Delimiter::Parenthesis: return '(';
    case Delimiter::Brace: return '{';
    case Delimiter::Bracket: return '[';
    case Delimiter::None: return 0;
  }
  return 0;
}

char close_char(Delimiter d) {
  switch (d) {
    case Delimiter::Parenthesis: return ')';
    case Delimiter::Brace: return '}';
    case Delimiter::Bracket: return ']';
    case Delimiter::None: return 0;
  }
  return 0;
}

}  // namespace

// Both cursors must belong to the same stream, since only the position of `end` is used. Tokens
// are visited by raw index, so groups are printed without recursion. `fn f(x: u8) {}` comes out as
// `fn f(x : u8) {}`.
std::string to_string(Cursor begin, Cursor end) {
  const TokenStream& ts = begin.stream();
  std::string out;
  const Token* prev = nullptr;
  for (uint32_t i = begin.pos(); i < end.pos(); ++i) {
    const Token& t = ts[i];
    // Invisible delimiters have no text and leave the spacing alone.
    if ((t.kind == TokenKind::Open || t.kind == TokenKind::Close) && t.delimiter() == Delimiter::None) continue;
    // A space everywhere except after a joint punct, inside delimiters and
    // between a lifetime's quote and its name.
    bool space = prev != nullptr;
    if (prev) {
      if (prev->kind == TokenKind::Punct && prev->spacing() == Spacing::Joint) space = false;
      if (prev->kind == TokenKind::Open) space = false;
      if (t.kind == TokenKind::Close) space = false;
      // Keeps calls and indexing tight, as in `f(` and `a[`, while a brace after an identifier
      // keeps its space.
      if (t.kind == TokenKind::Open && prev->kind == TokenKind::Ident && t.delimiter() != Delimiter::Brace)
        space = false;
      if (t.kind == TokenKind::Punct && (t.punct == ',' || t.punct == ';')) space = false;
    }
    if (space) out.push_back(' ');
    switch (t.kind) {
      case TokenKind::Open:
        out.push_back(open_char(t.delimiter()));
        break;
      case TokenKind::Close:
        out.push_back(close_char(t.delimiter()));
        break;
      default:
        out.append(ts.text(t));
    }
    // Invisible delimiters never get this far, so the spacing is judged between the tokens that
    // are actually printed.
    prev = &t;
  }
  return out;
}

std::string to_string(const TokenStream& ts) { return to_string(ts.begin(), Cursor(&ts, ts.size(), ts.size())); }

}  // namespace zent::syntax

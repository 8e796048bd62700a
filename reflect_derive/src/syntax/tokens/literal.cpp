/*
 * Works out the kind, suffix and value of a literal from its verbatim text. Quoted forms are cut
 * by split_quoted, checked against the wanted flavor in decode_quoted, and then fed character by
 * character through unescape or plain_char into a Sink, which collects the output and counts
 * units. Numbers go through split_number, and the value functions read the digit run it leaves.
 * The functions keep no state between calls, and malformed text comes back as an empty optional or
 * false. The parts and suffixes are views into the caller's text, so that text must outlive them.
 */
#include "syntax/tokens/literal.hpp"
#include "syntax/support/std_compat.hpp"
#include "syntax/tokens/unicode_ident.hpp"

#include "syntax/tokens/lexer.hpp"
#include "syntax/tokens/utf8.hpp"

namespace zent::syntax {

namespace {

// What a quoted literal's escapes and characters may produce.
enum class Flavor : uint8_t { Str, Bytes, CStr, Char, Byte };

// A quoted literal cut into its parts.
struct Quoted {
  Flavor flavor = Flavor::Str;
  bool raw = false;
  // The text between the quotes, with its escapes still undecoded.
  std::string_view body;
  std::string_view suffix;
};

// An empty suffix counts as valid because it means there is none. Otherwise the whole rest must
// read as one identifier, which is how stray text after a closing quote, as in `"a"+`, makes a
// literal invalid.
bool is_suffix(std::string_view s) {
  if (s.empty()) return true;
  size_t len;
  if (!is_ident_start(decode_utf8(s, 0, len))) return false;
  for (size_t i = len; i < s.size(); i += len)
    if (!is_ident_continue(decode_utf8(s, i, len))) return false;
  return true;
}

// Splits the text of a string, byte string, C string, char or byte literal.
std::optional<Quoted> split_quoted(std::string_view t) {
  Quoted q;
  size_t i = 0;
  if (starts_with(t, 'b')) {
    q.flavor = Flavor::Bytes, i = 1;
  } else if (starts_with(t, 'c')) {
    q.flavor = Flavor::CStr, i = 1;
  }
  // From here a raw form either matches completely or fails. There is no raw char or byte, so
  // anything but a double quote after the hashes is rejected.
  if (i < t.size() && t[i] == 'r') {
    q.raw = true;
    ++i;
    size_t hashes = 0;
    while (i < t.size() && t[i] == '#') ++hashes, ++i;
    if (i >= t.size() || t[i] != '"') return std::nullopt;
    const size_t body = ++i;
    // A quote closes the body only when as many hashes follow it as were opened. In `r#"a"b"#` the
    // quote before `b` has none after it, so the search goes on and the body is `a"b`. Surplus
    // hashes end up in the suffix, which is_suffix then refuses.
    for (;; ++i) {
      i = t.find('"', i);
      if (i == std::string_view::npos) return std::nullopt;
      size_t h = 0;
      while (h < hashes && i + 1 + h < t.size() && t[i + 1 + h] == '#') ++h;
      if (h == hashes) break;
    }
    q.body = t.substr(body, i - body);
    q.suffix = t.substr(i + 1 + hashes);
    return q;
  }
  if (i >= t.size()) return std::nullopt;
  const char quote = t[i];
  if (quote == '\'') {
    if (q.flavor == Flavor::CStr) return std::nullopt;
    // The quote character settles the flavor: `b` was taken as Bytes above and becomes Byte once a
    // single quote follows.
    q.flavor = q.flavor == Flavor::Bytes ? Flavor::Byte : Flavor::Char;
  } else if (quote != '"') {
    return std::nullopt;
  }
  // The scan below takes a backslash together with the character after it, so `\"` does not end
  // the body. A backslash as the last character moves `i` past the end, which is why the check
  // after the loop uses >= rather than ==.
  const size_t body = ++i;
  while (i < t.size() && t[i] != quote) i += t[i] == '\\' ? 2 : 1;
  if (i >= t.size()) return std::nullopt;
  q.body = t.substr(body, i - body);
  q.suffix = t.substr(i + 1);
  return q;
}

// Collects decoded units; `out` may be null when only validity matters.
struct Sink {
  std::string* out;
  // Counts decoded units, not output bytes: a character that takes three bytes of UTF-8 still
  // counts as one. decode_quoted relies on this to hold char and byte literals to a single unit.
  size_t count = 0;
  // The latest unit; it is the value of a char or byte literal once `count` is known to be 1.
  char32_t last = 0;

  void code_point(char32_t c) {
    if (out) append_utf8(*out, c);
    ++count, last = c;
  }
  void byte(unsigned char b) {
    if (out) out->push_back(static_cast<char>(b));
    ++count, last = b;
  }
};

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One character of a body that is not an escape. Advances `i`.
bool plain_char(std::string_view s, size_t& i, Flavor f, Sink& sink) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  const bool single = f == Flavor::Char || f == Flavor::Byte;
  if (c == '\r') {
    // CRLF reads as LF; a bare CR is not allowed anywhere.
    if (single || i + 1 >= s.size() || s[i + 1] != '\n') return false;
    sink.byte('\n');
    i += 2;
    return true;
  }
  if (single && (c == '\n' || c == '\t' || c == '\'')) return false;
  if (c == 0 && f == Flavor::CStr) return false;
  if (c < 0x80) {
    sink.byte(c);
    ++i;
    return true;
  }
  if (f == Flavor::Bytes || f == Flavor::Byte) return false;
  size_t len;
  const char32_t cp = decode_utf8(s, i, len);
  if (cp == kBadCodePoint) return false;
  // The source bytes are already valid UTF-8 at this point, so they are copied as they stand
  // instead of being encoded again.
  if (sink.out) sink.out->append(s.substr(i, len));
  ++sink.count, sink.last = cp;
  i += len;
  return true;
}

// Decodes a non-raw body and stops at the first invalid escape or character. The sink may already
// hold part of the output by then, so callers must drop it when this returns false.
bool unescape(std::string_view s, Flavor f, Sink& sink) {
  const bool bytes = f == Flavor::Bytes || f == Flavor::Byte;
  const bool single = f == Flavor::Char || f == Flavor::Byte;
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '\\') {
      if (!plain_char(s, i, f, sink)) return false;
      continue;
    }
    if (++i >= s.size()) return false;
    const char e = s[i++];
    switch (e) {
      case 'n': sink.byte('\n'); break;
      case 'r': sink.byte('\r'); break;
      case 't': sink.byte('\t'); break;
      case '\\': sink.byte('\\'); break;
      case '\'': sink.byte('\''); break;
      case '"': sink.byte('"'); break;
      case '0':
        if (f == Flavor::CStr) return false;
        sink.byte(0);
        break;
      case 'x': {
        if (i + 2 > s.size()) return false;
        const int hi = hex_value(s[i]), lo = hex_value(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        const int v = hi * 16 + lo;
        i += 2;
        // In text, `\x` is limited to ASCII, since a lone byte such as 0x80 would not be valid
        // UTF-8. Byte and C strings hold bytes and take the full range up to 0xFF.
        if (v > 0x7F && !bytes && f != Flavor::CStr) return false;
        if (v == 0 && f == Flavor::CStr) return false;
        sink.byte(static_cast<unsigned char>(v));
        break;
      }
      case 'u': {
        if (bytes || i >= s.size() || s[i] != '{') return false;
        ++i;
        char32_t v = 0;
        int digits = 0;
        if (i >= s.size() || hex_value(s[i]) < 0) return false;
        for (; i < s.size() && s[i] != '}'; ++i) {
          if (s[i] == '_') continue;
          const int d = hex_value(s[i]);
          // Six hex digits give at most 0xFFFFFF, so `v` cannot overflow before the range check
          // below.
          if (d < 0 || ++digits > 6) return false;
          v = v * 16 + static_cast<char32_t>(d);
        }
        if (i >= s.size()) return false;
        ++i;
        // Surrogates are not characters and have no UTF-8 form, so they are refused along with
        // values past the last code point.
        if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
        if (v == 0 && f == Flavor::CStr) return false;
        sink.code_point(v);
        break;
      }
      case '\r':
      case '\n':
        // A line continuation: the newline and the whitespace after it go.
        if (single || (e == '\r' && (i >= s.size() || s[i] != '\n'))) return false;
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
        break;
      default:
        return false;
    }
  }
  return true;
}

// Decodes a quoted literal of one of the given flavors.
bool decode_quoted(std::string_view text, Flavor want, Sink& sink) {
  auto q = split_quoted(text);
  if (!q || q->flavor != want || !is_suffix(q->suffix)) return false;
  if (q->raw) {
    // A raw body takes every character as written: no escapes.
    for (size_t i = 0; i < q->body.size();)
      if (!plain_char(q->body, i, want, sink)) return false;
    return true;
  }
  if (!unescape(q->body, want, sink)) return false;
  // `''` gives a count of 0 and `'ab'` a count of 2; both are refused.
  return want == Flavor::Char || want == Flavor::Byte ? sink.count == 1 : true;
}

std::optional<std::string> decode_string(std::string_view text, Flavor want) {
  std::string out;
  Sink sink{&out};
  if (!decode_quoted(text, want, sink)) return std::nullopt;
  return out;
}

// A number literal cut into its parts, following the lexer's reading.
struct Number {
  unsigned base = 10;
  bool is_float = false;
  std::string_view digits;  // after any base prefix, up to the suffix
  std::string_view suffix;
};

// The check for a negative value must come before the cast, or -1 would turn into a huge unsigned
// number.
bool is_digit_of(char c, unsigned base) {
  const int v = hex_value(c);
  return v >= 0 && static_cast<unsigned>(v) < base;
}

// Drops a leading minus, so callers that care about the sign must look at the original text.
// `0b12` fails here: the digit run stops after `1`, and `2` is no identifier to serve as a suffix.
std::optional<Number> split_number(std::string_view t) {
  if (starts_with(t, '-')) t.remove_prefix(1);
  if (t.empty() || t[0] < '0' || t[0] > '9') return std::nullopt;
  Number n;
  size_t i = 0;
  if (t.size() > 1 && t[0] == '0' && (t[1] == 'b' || t[1] == 'o' || t[1] == 'x')) {
    n.base = t[1] == 'b' ? 2 : t[1] == 'o' ? 8 : 16;
    i = 2;
  }
  const size_t begin = i;
  bool any = false;
  // Takes digits and underscores, and reports whether a real digit was among them. That is what
  // makes `0x_` and `1e_` fail.
  const auto eat_digits = [&](unsigned base) {
    bool got = false;
    for (; i < t.size() && (t[i] == '_' || is_digit_of(t[i], base)); ++i) got |= t[i] != '_';
    return got;
  };
  any = eat_digits(n.base);
  if (!any) return std::nullopt;
  if (n.base == 10) {
    if (i < t.size() && t[i] == '.') {
      n.is_float = true;
      ++i;
      eat_digits(10);
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
      n.is_float = true;
      ++i;
      if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
      if (!eat_digits(10)) return std::nullopt;
    }
  }
  n.digits = t.substr(begin, i - begin);
  n.suffix = t.substr(i);
  // Decimal only: in `0x1f32` the letters were already eaten as hex digits, and `0b1f32` stays an
  // integer with the suffix `f32`.
  if (n.base == 10 && !n.is_float && (n.suffix == "f32" || n.suffix == "f64")) n.is_float = true;
  if (!is_suffix(n.suffix)) return std::nullopt;
  return n;
}

}  // namespace

LiteralKind literal_kind(std::string_view t) {
  if (t.empty()) return LiteralKind::Verbatim;
  const char c = t[0];
  const char d = t.size() > 1 ? t[1] : 0;
  // After a raw prefix: hashes, then the opening quote.
  const auto raw_at = [&](size_t i) {
    while (i < t.size() && t[i] == '#') ++i;
    return i < t.size() && t[i] == '"';
  };
  if (c == '"' || (c == 'r' && raw_at(1))) return LiteralKind::Str;
  if (c == '\'') return LiteralKind::Char;
  if (c == 'b' && d == '\'') return LiteralKind::Byte;
  if (c == 'b' && (d == '"' || (d == 'r' && raw_at(2)))) return LiteralKind::ByteStr;
  if (c == 'c' && (d == '"' || (d == 'r' && raw_at(2)))) return LiteralKind::CStr;
  if ((c >= '0' && c <= '9') || (c == '-' && d >= '0' && d <= '9')) {
    // A number that cannot be split is still reported as Int; is_valid_literal is what rejects it.
    auto n = split_number(t);
    return n && n->is_float ? LiteralKind::Float : LiteralKind::Int;
  }
  return LiteralKind::Verbatim;
}

std::string_view literal_suffix(std::string_view t) {
  switch (literal_kind(t)) {
    case LiteralKind::Int:
    case LiteralKind::Float:
      if (auto n = split_number(t)) return n->suffix;
      return {};
    case LiteralKind::Verbatim:
      return {};
    default:
      if (auto q = split_quoted(t)) return q->suffix;
      return {};
  }
}

bool is_valid_literal(std::string_view t) {
  // With no output string the sink only counts, so checking validity does not build the value.
  Sink sink{nullptr};
  switch (literal_kind(t)) {
    case LiteralKind::Str: return decode_quoted(t, Flavor::Str, sink);
    case LiteralKind::ByteStr: return decode_quoted(t, Flavor::Bytes, sink);
    case LiteralKind::CStr: return decode_quoted(t, Flavor::CStr, sink);
    case LiteralKind::Char: return decode_quoted(t, Flavor::Char, sink);
    case LiteralKind::Byte: return decode_quoted(t, Flavor::Byte, sink);
    case LiteralKind::Int:
    case LiteralKind::Float: return split_number(t).has_value();
    case LiteralKind::Verbatim: return false;
  }
  return false;
}

std::optional<std::string> string_literal_value(std::string_view t) { return decode_string(t, Flavor::Str); }
std::optional<std::string> byte_string_literal_value(std::string_view t) { return decode_string(t, Flavor::Bytes); }
std::optional<std::string> c_string_literal_value(std::string_view t) { return decode_string(t, Flavor::CStr); }

std::optional<char32_t> char_literal_value(std::string_view t) {
  Sink sink{nullptr};
  if (!decode_quoted(t, Flavor::Char, sink)) return std::nullopt;
  return sink.last;
}

std::optional<uint8_t> byte_literal_value(std::string_view t) {
  Sink sink{nullptr};
  if (!decode_quoted(t, Flavor::Byte, sink)) return std::nullopt;
  return static_cast<uint8_t>(sink.last);
}

std::optional<uint64_t> int_literal_value(std::string_view t) {
  // Tested on the original text because split_number would silently drop the sign.
  if (starts_with(t, '-')) return std::nullopt;
  auto n = split_number(t);
  if (!n || n->is_float) return std::nullopt;
  uint64_t v = 0;
  for (char c : n->digits) {
    if (c == '_') continue;
    const uint64_t d = static_cast<uint64_t>(hex_value(c));
    // Tests for overflow before it happens. In base 10 with v = 1844674407370955161, a next digit
    // of 5 gives exactly UINT64_MAX and passes, while 6 lowers the limit to 1844674407370955160
    // and is refused.
    if (v > (UINT64_MAX - d) / n->base) return std::nullopt;
    v = v * n->base + d;
  }
  return v;
}

std::optional<std::string> int_literal_digits(std::string_view t) {
  const bool negative = starts_with(t, '-');
  auto n = split_number(t);
  if (!n || n->is_float) return std::nullopt;
  // Little-endian base-10 digits, multiplied up one source digit at a time.
  Vec<uint8_t> dec{0};
  for (char c : n->digits) {
    if (c == '_') continue;
    unsigned carry = static_cast<unsigned>(hex_value(c));
    // Multiplies the number so far by the base and adds the new digit. For `0xff` the first `f`
    // leaves {5, 1}, which is 15. The second computes 5*16+15 = 95 and 1*16+9 = 25, then pushes
    // the carry 2, leaving {5, 5, 2}, which prints as 255.
    for (uint8_t& d : dec) {
      const unsigned x = d * n->base + carry;
      d = static_cast<uint8_t>(x % 10);
      carry = x / 10;
    }
    // In base 16 the carry can reach 15, so one source digit may add two decimal digits.
    for (; carry; carry /= 10) dec.push_back(static_cast<uint8_t>(carry % 10));
  }
  while (dec.size() > 1 && dec.back() == 0) dec.pop_back();
  std::string out = negative ? "-" : "";
  for (size_t i = dec.size(); i-- > 0;) out.push_back(static_cast<char>('0' + dec[i]));
  return out;
}

std::optional<std::string> float_literal_digits(std::string_view t) {
  auto n = split_number(t);
  if (!n || !n->is_float) return std::nullopt;
  std::string out = starts_with(t, '-') ? "-" : "";
  for (char c : n->digits)
    if (c != '_') out.push_back(c);
  return out;
}

}  // namespace zent::syntax

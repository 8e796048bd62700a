// The compile-time check of quote templates in the development build (the
// quoting macros use it when ZENT_CHECK_TEMPLATES is defined; users' builds
// never include it). A template whose hole names neither an argument nor a
// context name, or whose argument fills no hole, stops the build at the
// template instead of panicking when the template is first used.
//
// The text is scanned only as far as holes go: comments, string, character
// and raw literals are skipped whole (a `#` inside one is no hole), `r#name`
// is one identifier, and a hole is a `#` followed by an identifier, with `##`
// writing a literal `#`, exactly as the quoter compiles it.
#pragma once

#include <cstddef>
#include <string_view>

#include "syntax/quote/template_names.hpp"

namespace zent::syntax::template_check {

// Never defined and not constexpr: a failed check calls one, and the
// compiler's error names it.
void a_hole_names_no_argument_or_context_name();
void an_argument_fills_no_hole();
void an_argument_has_the_name_of_a_context_value();

enum class Kind { Ident, Punct, Other, End };

struct Token {
  Kind kind;
  std::string_view text;
};

constexpr bool is_ident_start(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
constexpr bool is_ident_char(char c) { return is_ident_start(c) || (c >= '0' && c <= '9'); }

// Bytes of the UTF-8 character that starts with `c`.
constexpr size_t char_size(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u < 0x80 ? 1 : u >= 0xf0 ? 4 : u >= 0xe0 ? 3 : u >= 0xc0 ? 2 : 1;
}

class Scanner {
 public:
  constexpr explicit Scanner(std::string_view text) : s_(text) {}

  constexpr Token next() {
    skip_blank();
    if (pos_ >= s_.size()) return {Kind::End, {}};
    const size_t begin = pos_;
    const char c = s_[pos_];
    if (is_ident_start(c)) {
      while (pos_ < s_.size() && is_ident_char(s_[pos_])) ++pos_;
      std::string_view word = s_.substr(begin, pos_ - begin);
      if (word == "r" && at('#') && pos_ + 1 < s_.size() && is_ident_start(s_[pos_ + 1])) {
        ++pos_;
        while (pos_ < s_.size() && is_ident_char(s_[pos_])) ++pos_;
        return {Kind::Ident, s_.substr(begin, pos_ - begin)};
      }
      if ((word == "r" || word == "br" || word == "cr") && raw_string()) return other();
      if ((word == "b" || word == "c") && at('"')) {
        ++pos_;
        string();
        return other();
      }
      if (word == "b" && at('\'')) {
        char_literal();
        return other();
      }
      return {Kind::Ident, word};
    }
    if (c >= '0' && c <= '9') {
      while (pos_ < s_.size() &&
             (is_ident_char(s_[pos_]) || (s_[pos_] == '.' && pos_ + 1 < s_.size() && s_[pos_ + 1] >= '0' &&
                                          s_[pos_ + 1] <= '9')))
        ++pos_;
      return other();
    }
    if (c == '"') {
      ++pos_;
      string();
      return other();
    }
    if (c == '\'') {
      // A character literal, else the quote of a lifetime.
      if (pos_ + 1 < s_.size() && (s_[pos_ + 1] == '\\' || at_offset(1 + char_size(s_[pos_ + 1]), '\''))) {
        char_literal();
        return other();
      }
    }
    ++pos_;
    return {Kind::Punct, s_.substr(begin, 1)};
  }

 private:
  constexpr bool at(char c) const { return pos_ < s_.size() && s_[pos_] == c; }
  constexpr bool at_offset(size_t offset, char c) const { return pos_ + offset < s_.size() && s_[pos_ + offset] == c; }
  constexpr Token other() {
    while (pos_ < s_.size() && is_ident_char(s_[pos_])) ++pos_;  // a literal's suffix
    return {Kind::Other, {}};
  }

  constexpr void skip_blank() {
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        ++pos_;
      } else if (c == '/' && at_offset(1, '/')) {
        while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
      } else if (c == '/' && at_offset(1, '*')) {
        pos_ += 2;
        for (int depth = 1; depth > 0 && pos_ < s_.size();) {
          if (at('/') && at_offset(1, '*')) {
            ++depth;
            pos_ += 2;
          } else if (at('*') && at_offset(1, '/')) {
            --depth;
            pos_ += 2;
          } else {
            ++pos_;
          }
        }
      } else {
        return;
      }
    }
  }

  // Past the closing quote of a string whose opening quote is consumed.
  constexpr void string() {
    while (pos_ < s_.size() && s_[pos_] != '"') pos_ += s_[pos_] == '\\' ? 2 : 1;
    ++pos_;
  }

  // At the opening quote of a character literal: past its closing quote.
  constexpr void char_literal() {
    ++pos_;
    if (at('\\')) pos_ += 2;
    while (pos_ < s_.size() && s_[pos_] != '\'') ++pos_;
    ++pos_;
  }

  // After a raw prefix: `#`s and a quote start a raw string, skipped whole.
  constexpr bool raw_string() {
    size_t p = pos_;
    size_t hashes = 0;
    while (p < s_.size() && s_[p] == '#') ++p, ++hashes;
    if (p >= s_.size() || s_[p] != '"') return false;
    for (pos_ = p + 1; pos_ < s_.size(); ++pos_) {
      if (s_[pos_] != '"') continue;
      size_t n = 0;
      while (n < hashes && at_offset(1 + n, '#')) ++n;
      if (n == hashes) {
        pos_ += 1 + hashes;
        return true;
      }
    }
    return true;
  }

  std::string_view s_;
  size_t pos_ = 0;
};

constexpr bool lends(std::string_view context, std::string_view name) {
  template_names::ArgumentList list(context);
  for (std::string_view item; list.next(item);)
    if (template_names::argument_name(item) == name) return true;
  return false;
}

// True, or a call of one of the functions above. `context` and `arguments`
// are comma-separated source texts.
constexpr bool holes_match(std::string_view text, std::string_view context, std::string_view arguments) {
  constexpr size_t kMax = 64;
  std::string_view names[kMax] = {};
  bool used[kMax] = {};
  size_t count = 0;
  template_names::ArgumentList list(arguments);
  for (std::string_view item; list.next(item) && count < kMax;) {
    names[count] = template_names::argument_name(item);
    if (lends(context, names[count])) an_argument_has_the_name_of_a_context_value();
    ++count;
  }

  Scanner scanner(text);
  Token t = scanner.next();
  while (t.kind != Kind::End) {
    if (t.kind != Kind::Punct || t.text != "#") {
      t = scanner.next();
      continue;
    }
    Token n = scanner.next();
    if (n.kind == Kind::Ident) {
      bool found = false;
      for (size_t i = 0; i < count; ++i)
        if (names[i] == n.text) found = used[i] = true;
      if (!found && !lends(context, n.text)) a_hole_names_no_argument_or_context_name();
      t = scanner.next();
    } else if (n.kind == Kind::Punct && n.text == "#") {
      t = scanner.next();  // `##`: the second `#` is written
    } else {
      t = n;
    }
  }
  for (size_t i = 0; i < count; ++i)
    if (!used[i]) an_argument_fills_no_hole();
  return true;
}

}  // namespace zent::syntax::template_check

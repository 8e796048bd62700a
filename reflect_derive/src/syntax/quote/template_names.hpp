// How a template's arguments are named: from their source text, as the
// quoting macros stringify it. Written constexpr so that the quoter, when it
// compiles a template at its first use, and the compile-time check of the
// development build (template_check.hpp) follow the same rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zent::syntax::template_names {

constexpr bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

constexpr std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The hole name of one argument's source text: the text itself, or for a
// marker value `a::Type{}` the type's last segment. Empty when the text is
// neither.
constexpr std::string_view argument_name(std::string_view text) {
  text = trim(text);
  if (text.size() >= 2 && (text.substr(text.size() - 2) == "{}" || text.substr(text.size() - 2) == "()"))
    text = trim(text.substr(0, text.size() - 2));
  if (size_t sep = text.rfind("::"); sep != std::string_view::npos) text = text.substr(sep + 2);
  if (text.empty() || (text[0] >= '0' && text[0] <= '9')) return {};
  for (char c : text)
    if (!is_name_char(c)) return {};
  return text;
}

// Walks a stringified argument list item by item, split at its top-level
// commas; an empty list has no items.
class ArgumentList {
 public:
  constexpr explicit ArgumentList(std::string_view list) : list_(list), done_(trim(list).empty()) {}

  // The next item's source text; false after the last.
  constexpr bool next(std::string_view& item) {
    if (done_) return false;
    int depth = 0;
    char quote = 0;
    for (size_t i = pos_; i < list_.size(); ++i) {
      char c = list_[i];
      if (quote) {
        if (c == '\\')
          ++i;
        else if (c == quote)
          quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '(' || c == '[' || c == '{') {
        ++depth;
      } else if (c == ')' || c == ']' || c == '}') {
        --depth;
      } else if (c == ',' && depth == 0) {
        item = list_.substr(pos_, i - pos_);
        pos_ = i + 1;
        return true;
      }
    }
    item = list_.substr(pos_);
    done_ = true;
    return true;
  }

 private:
  std::string_view list_;
  size_t pos_ = 0;
  bool done_;
};

// Items of a stringified argument list.
constexpr uint32_t count(std::string_view list) {
  uint32_t n = 0;
  ArgumentList items(list);
  for (std::string_view item; items.next(item);) ++n;
  return n;
}

}  // namespace zent::syntax::template_names

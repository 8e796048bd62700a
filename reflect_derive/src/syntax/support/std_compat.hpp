// The few C++20 library pieces the core uses; the core is built as C++17
// (docs/compile_cost.md).
#pragma once

#include <string_view>
#include <type_traits>

namespace zent {

template <class T>
using remove_cvref_t = std::remove_cv_t<std::remove_reference_t<T>>;

inline bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}
inline bool starts_with(std::string_view text, char c) { return !text.empty() && text.front() == c; }
inline bool ends_with(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace zent

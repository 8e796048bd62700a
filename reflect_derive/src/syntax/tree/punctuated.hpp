// Building blocks every syntax-tree node uses: a separated list that keeps its
// separators (so a trailing comma prints back), and the three spans of a
// delimited group.
#pragma once

#include <cstddef>
#include <utility>

#include "syntax/support/box.hpp"
#include "syntax/support/vec.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::syntax {

// `a, b, c` or `a + b +`: one span per separator that was written; a trailing
// separator makes `seps` as long as `items`.
//
// Copying, moving, destroying and growing a list are declared here and
// compiled once per element type, in the *_lists.cpp files
// (docs/compile_cost.md).
template <class T>
struct Punctuated {
  Vec<T> items;
  Vec<Span> seps;

  Punctuated();
  Punctuated(const Punctuated& other);
  Punctuated(Punctuated&& other) noexcept;
  Punctuated& operator=(const Punctuated& other);
  Punctuated& operator=(Punctuated&& other) noexcept;
  ~Punctuated();

  bool empty() const { return items.empty(); }
  size_t size() const { return items.size(); }
  bool trailing() const { return !items.empty() && seps.size() == items.size(); }
  bool empty_or_trailing() const { return items.empty() || trailing(); }
  // The separator after item `i`, if one was written.
  bool has_sep(size_t i) const { return i < seps.size(); }

  void push(T value);
  void push_sep(Span span);
  // Appends an item, writing a separator before it when the list does not
  // end with one (generated lists: the separator gets the call site).
  void push_separated(T value, Span sep = {});
};

// Prints items with `sep` (one or two punctuation characters) between them,
// and after the last one when it was written.
template <class T, class F>
void print_punctuated(const Punctuated<T>& list, std::string_view sep, TokenStream& out, F&& print) {
  for (size_t i = 0; i < list.items.size(); ++i) {
    print(list.items[i], out);
    if (list.has_sep(i)) out.op(sep, list.seps[i]);
  }
}

// The spans of a delimited group as the compiler gives them: the whole group,
// the opening and the closing delimiter.
struct GroupSpan {
  Span span;
  Span open;
  Span close;

  // The spans of the group that starts at `c` (an Open token).
  static GroupSpan of(Cursor c) {
    const Token& t = c.token();
    return GroupSpan{t.span, t.open_span(), c.stream()[t.a].span};
  }
  static GroupSpan at(Span s) { return GroupSpan{s, s, s}; }

  // Opens a group with these spans; hand the result to close().
  uint32_t open_in(TokenStream& out, Delimiter d) const { return out.open(d, span, open); }
  void close_in(TokenStream& out, uint32_t index) const { out.close(index, close); }
};

}  // namespace zent::syntax

// Visibility of an item or field: `pub`, `pub(crate)`, `pub(self)`,
// `pub(super)`, `pub(in path)`, or nothing (inherited).
#pragma once

#include <optional>

#include "syntax/parse/parse_stream.hpp"
#include "syntax/paths/path.hpp"
#include "syntax/support/maybe.hpp"
#include "syntax/tree/punctuated.hpp"

namespace zent::syntax {

enum class VisibilityKind : uint8_t { Inherited, Public, Restricted };

struct Visibility {
  VisibilityKind kind = VisibilityKind::Inherited;
  Span pub;
  // Restricted only: the parentheses, the optional `in`, and the path
  // (`crate`, `self`, `super`, or the path after `in`).
  GroupSpan paren;
  std::optional<Span> in;
  Path path;
  // Set when the visibility came inside an invisible group, as a macro
  // substitutes `$vis` (an empty group is an inherited visibility).
  Maybe<GroupSpan> group;

  bool is_inherited() const { return kind == VisibilityKind::Inherited; }
};

// `pub (A, B)` in a tuple struct's field is `pub` followed by a type: only
// `(crate)`, `(self)`, `(super)` and `(in path)` restrict.
Visibility parse_visibility(ParseStream& input);

void to_tokens(const Visibility& vis, TokenStream& out);

}  // namespace zent::syntax

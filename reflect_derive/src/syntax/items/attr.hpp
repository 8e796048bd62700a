// Attributes: `#[path]`, `#[path(tokens)]` in any delimiter, `#[path = expr]`
// and their inner forms `#![...]`. Doc comments arrive already lexed as
// `#[doc = "..."]`.
#pragma once

#include <string_view>
#include <utility>

#include "syntax/expr/expr.hpp"
#include "syntax/parse/parse_stream.hpp"
#include "syntax/paths/path.hpp"
#include "syntax/support/maybe.hpp"
#include "syntax/support/vec.hpp"
#include "syntax/tree/punctuated.hpp"

namespace zent::syntax {

enum class AttrStyle : uint8_t { Outer, Inner };
enum class MetaKind : uint8_t { Path, List, NameValue };

struct Attribute {
  AttrStyle style = AttrStyle::Outer;
  Span pound;
  Span bang;  // inner attributes only
  GroupSpan bracket;
  // Set when the whole meta came inside an invisible group, as a macro
  // substitutes `#[$meta]`.
  Maybe<GroupSpan> meta_group;
  // Segments are any identifiers, keywords included (`#[unsafe(no_mangle)]`),
  // and never carry arguments.
  Path path;
  MetaKind kind = MetaKind::Path;

  // List: the delimiter and spans of the group after the path, and its
  // content with the source spans.
  Delimiter delimiter = Delimiter::Parenthesis;
  GroupSpan list;
  TokenStream tokens;

  // NameValue: `=` and the value. A literal that a macro substituted
  // (`#[doc = $doc]`, inside invisible groups) is a Lit expression whose
  // tokens keep the groups.
  Span eq;
  Expr value;

  // Compiled once, in attr.cpp (docs/compile_cost.md).
  Attribute();
  Attribute(const Attribute& other);
  Attribute(Attribute&& other) noexcept;
  Attribute& operator=(const Attribute& other);
  Attribute& operator=(Attribute&& other) noexcept;
  ~Attribute();

  bool path_is(std::string_view name) const { return path.is_ident(name); }

  // The value of `path = "..."` when it is one string literal.
  const Literal* value_lit_str() const;
  // An error over the whole `path = value` pair.
  Error name_value_error(std::string message) const;

  // Parses the list's content with `parser`, then reports leftovers
  // ("unexpected token"); at the end of the content errors point at the
  // closing delimiter.
  template <class F>
  auto parse_args_with(F&& parser) const {
    return parse_all(tokens, std::forward<F>(parser), list.close);
  }
};

// Attributes as the ecosystem's parser reads them: outer ones while `#`
// follows, inner ones while `#` `!` follows.
Vec<Attribute> parse_outer_attributes(ParseStream& input);
void parse_inner_attributes(ParseStream& input, Vec<Attribute>& into);
Attribute parse_outer_attribute(ParseStream& input);
Attribute parse_inner_attribute(ParseStream& input);

void to_tokens(const Attribute& attr, TokenStream& out);
// Prints the outer (or inner) attributes of `attrs`, in order.
void outer_to_tokens(const Vec<Attribute>& attrs, TokenStream& out);
void inner_to_tokens(const Vec<Attribute>& attrs, TokenStream& out);

}  // namespace zent::syntax

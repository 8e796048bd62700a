// The small grammars that name a type defined elsewhere: the input of
// `impl_type_path!`, the `(in path as Name)` prefix the function-like macros
// share, and the path of a `#[type_path = "..."]` string.
#pragma once

#include <cstdint>
#include <optional>

#include "syntax/generics/generics.hpp"
#include "syntax/parse/parse_stream.hpp"
#include "syntax/paths/path.hpp"
#include "type_path.hpp"

namespace zent::derive {

// `in a::b` or `in a::b as Name`, written in parentheses before the type.
struct CustomPathDef {
  syntax::Path path;  // module style, no leading `::`
  std::optional<syntax::Ident> name;

  // Nothing, and nothing consumed, unless a parenthesized group comes next.
  static std::optional<CustomPathDef> parse_parenthesized(syntax::ParseStream& input);
  static CustomPathDef parse(syntax::ParseStream& input);

  // The path with the type's name appended: `name` when given, else
  // `default_name`.
  syntax::Path into_path(const syntax::Ident& default_name) &&;
};

// A module-style path that must not start with `::`.
syntax::Path parse_path_no_leading_colon(syntax::ParseStream& input);

enum class NamedTypePathKind : uint8_t { Primitive, Foreign };

// The input of `impl_type_path!`. A primitive keeps only its identifier; a
// foreign type keeps its written path, generics (where clause included) and
// optional custom path.
struct NamedTypePathDef {
  NamedTypePathKind kind = NamedTypePathKind::Foreign;
  syntax::Ident ident;  // Primitive
  syntax::Path path;    // Foreign
  syntax::Generics generics;
  std::optional<CustomPathDef> custom_path;

  static NamedTypePathDef parse(syntax::ParseStream& input);

  // How `impl_type_path!` names the type: the primitive, or the foreign path
  // reported under the custom path completed with the path's last
  // identifier. Takes the custom path; the record must outlive the result.
  ReflectTypePath take_type_path();
};

}  // namespace zent::derive

/*
 * Reads the small grammars that name a type and turns the result into a ReflectTypePath. A
 * parenthesized `in` prefix is read first, then the path, its generics and the where clause; a
 * lone name with neither prefix nor leading `::` is a primitive, and what else is accepted is
 * foreign. take_type_path() comes after parsing and, for a foreign type, hands out a record that
 * points into the definition.
 */
#include "type_path_def.hpp"

#include <utility>

namespace zent::derive {

using syntax::Delimiter;
using syntax::ParseStream;
using syntax::Path;

Path parse_path_no_leading_colon(ParseStream& input) {
  if (input.peek_punct("::")) throw syntax::Error(input.span(), "did not expect a leading double colon (`::`)");
  Path path = syntax::parse_path(input, syntax::PathStyle::Mod);
  if (path.segments.empty()) throw input.error("expected a path");
  return path;
}

CustomPathDef CustomPathDef::parse(ParseStream& input) {
  input.parse_keyword("in");
  CustomPathDef def{parse_path_no_leading_colon(input), std::nullopt};
  if (input.peek_keyword("as")) {
    input.parse_keyword("as");
    def.name = input.parse_ident();
  }
  return def;
}

std::optional<CustomPathDef> CustomPathDef::parse_parenthesized(ParseStream& input) {
  if (!input.peek_group(Delimiter::Parenthesis)) return std::nullopt;
  ParseStream content = input.parse_group(Delimiter::Parenthesis);
  return parse(content);
}

Path CustomPathDef::into_path(const syntax::Ident& default_name) && {
  Path result = std::move(path);
  result.segments.push_separated(syntax::PathSegment{name ? std::move(*name) : default_name, {}});
  return result;
}

NamedTypePathDef NamedTypePathDef::parse(ParseStream& input) {
  NamedTypePathDef def;
  def.custom_path = CustomPathDef::parse_parenthesized(input);
  def.path = syntax::parse_path(input, syntax::PathStyle::Mod);
  def.generics = syntax::parse_generics(input);
  def.generics.where_clause = syntax::parse_optional_where_clause(input);
  // `u8` becomes a primitive and drops its path and generics, `::a::B` and `(in m) B` stay
  // foreign, and `a::B` is refused.
  if (!def.path.leading_colon && !def.custom_path) {
    if (def.path.segments.size() != 1)
      throw input.error("non-customized paths must start with a double colon (`::`)");
    def.kind = NamedTypePathKind::Primitive;
    def.ident = std::move(def.path.segments.items.front().ident);
    def.path = Path();
    def.generics = syntax::Generics();
  }
  return def;
}

ReflectTypePath NamedTypePathDef::take_type_path() {
  if (kind == NamedTypePathKind::Primitive) return ReflectTypePath::primitive(ident);
  std::optional<Path> custom;
  // The default name is the written path's last segment, so `(in m) ::a::B` is reported as `m::B`
  // and `(in m as C) ::a::B` as `m::C`.
  if (custom_path) custom = std::move(*custom_path).into_path(path.segments.items.back().ident);
  custom_path.reset();
  return ReflectTypePath::foreign(path, std::move(custom), generics);
}

}  // namespace zent::derive

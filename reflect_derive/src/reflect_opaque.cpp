/*
 * Parses the definition of an opaque type and hands its parts on. The parts are read in source
 * order: attributes, custom path, type path, generics, where clause, container attributes. The
 * take_ methods move parts out, so a repeated call does not see the same definition.
 */
#include "reflect_opaque.hpp"

namespace zent::derive {

ReflectOpaqueDef ReflectOpaqueDef::parse(syntax::ParseStream& input, ReflectTraitToImpl trait) {
  ReflectOpaqueDef def;
  def.outer_attrs = syntax::parse_outer_attributes(input);
  def.custom_path = CustomPathDef::parse_parenthesized(input);
  def.type_path = syntax::parse_path(input, syntax::PathStyle::Mod);
  def.generics = syntax::parse_generics(input);
  def.generics.where_clause = syntax::parse_optional_where_clause(input);
  if (input.peek_group(syntax::Delimiter::Parenthesis)) {
    syntax::ParseStream content = input.parse_group(syntax::Delimiter::Parenthesis);
    ContainerAttributes attrs;
    attrs.parse_terminated(content, trait);
    def.container_attrs = std::move(attrs);
  }
  return def;
}

ReflectTypePath ReflectOpaqueDef::take_type_path(bool generics_make_foreign) {
  const syntax::Ident& last = type_path.segments.items.back().ident;
  // A plain `u32` is primitive; a leading `::`, a custom path, or generics when the caller counts
  // them makes it foreign.
  bool primitive = !type_path.leading_colon && !custom_path && !(generics_make_foreign && !generics.empty());
  if (primitive) return ReflectTypePath::primitive(last);
  std::optional<syntax::Path> custom;
  if (custom_path) custom = std::move(*custom_path).into_path(last);
  // The custom path is now spent, so a second call decides as if none were given.
  custom_path.reset();
  return ReflectTypePath::foreign(type_path, std::move(custom), generics);
}

ContainerAttributes ReflectOpaqueDef::take_container_attrs() {
  return container_attrs ? std::move(*container_attrs) : ContainerAttributes();
}

}  // namespace zent::derive

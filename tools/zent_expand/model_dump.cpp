/*
 * Turns one found item into a text description of the model that the derive builds from it.
 * `model_to` calls `dump_model`, which parses the item, builds a `ReflectDerive` and has the
 * helpers append to one string, so the order of the calls is the order of the output. Faults
 * travel as exceptions up to `model_to`, which reports them on stderr and drops the half-written
 * text.
 */
#include "tools/zent_expand/model_dump.hpp"

#include <cstdio>
#include <optional>

#include "derive_data.hpp"
#include "macro_utils/panic.hpp"
#include "syntax/generics/generics.hpp"
#include "syntax/items/derive_input.hpp"

namespace zent::expand {

using derive::ReflectDerive;
using derive::ReflectDeriveKind;
using derive::StructField;
using syntax::TokenStream;

namespace {

// Works for any node that has a `to_tokens` overload. The text comes from the printed tokens, so
// its spacing is that of `to_string`, not of the source.
template <class Node>
std::string text(const Node& node) {
  TokenStream out;
  to_tokens(node, out);
  return syntax::to_string(out);
}

const char* kind_name(ReflectDeriveKind kind) {
  switch (kind) {
    case ReflectDeriveKind::Struct: return "struct";
    case ReflectDeriveKind::TupleStruct: return "tuple struct";
    case ReflectDeriveKind::UnitStruct: return "unit struct";
    case ReflectDeriveKind::Enum: return "enum";
    case ReflectDeriveKind::Opaque: return "opaque";
  }
  // Reached only by a value outside the enumerators. With no `default` case, a compiler can warn
  // when a new kind is not handled.
  return "?";
}

const char* ignore_name(derive::ReflectIgnoreBehavior b) {
  switch (b) {
    case derive::ReflectIgnoreBehavior::NotIgnored: return "reflected";
    case derive::ReflectIgnoreBehavior::SerializationSkipped: return "skip_serializing";
    case derive::ReflectIgnoreBehavior::FullyIgnored: return "ignored";
  }
  return "?";
}

// Does not tell an absent impl from one without a function, so callers must test `is_absent()`
// first, as `container_lines` does.
std::string trait_impl(const derive::TraitImpl& t) {
  if (const syntax::Path* f = t.function_path()) return text(*f);
  return "trait";
}

// `indent` shows the nesting: two spaces for a struct's field, four for one inside a variant.
void field_line(const StructField& f, const std::string& indent, std::string& out) {
  const derive::FieldAttributes& a = f.attrs;
  out += indent + "field " + text(f.to_member()) + ": " + text(f.syntax_field->ty);
  out += " declaration=" + std::to_string(f.declaration_index);
  // Tests presence, not value: index 0 prints `reflection=0`, and a field without an index prints
  // `reflection=-`.
  out += " reflection=" + (f.reflection_index ? std::to_string(*f.reflection_index) : std::string("-"));
  out += std::string(" ") + ignore_name(a.ignore_behavior);
  if (a.clone_behavior.kind == derive::CloneBehavior::ViaCloneTrait) out += " clone";
  if (a.clone_behavior.kind == derive::CloneBehavior::ViaFunction) out += " clone=" + text(a.clone_behavior.function);
  if (a.default_behavior.kind == derive::DefaultBehavior::ViaDefaultTrait) out += " default";
  if (a.default_behavior.kind == derive::DefaultBehavior::ViaFunction)
    out += " default=" + text(a.default_behavior.function);
  if (a.remote_type) out += " remote=" + text(*a.remote_type);
  for (const syntax::Expr& e : a.custom_attributes.expressions()) out += " @" + text(e);
  out += "\n";
}

void container_lines(const derive::ContainerAttributes& c, std::string& out) {
  out += "  container:";
  // Holds pointers into `c`, so no impl is copied; the array must not outlive `c`.
  const std::pair<const char*, const derive::TraitImpl*> impls[] = {
      {"Clone", &c.clone_impl},   {"Debug", &c.debug_impl},         {"Hash", &c.hash_impl},
      {"PartialOrd", &c.partial_ord_impl}, {"PartialEq", &c.partial_eq_impl},
  };
  for (const auto& [name, impl] : impls)
    if (!impl->is_absent()) out += std::string(" ") + name + "=" + trait_impl(*impl);
  // Automatic derives are mentioned only when turned off, the flags after them only when set, so a
  // container without attributes of note prints a bare `container:`.
  if (!c.from_reflect_attrs().should_auto_derive()) out += " from_reflect=false";
  if (!c.type_path_attrs().should_auto_derive()) out += " type_path=false";
  if (c.is_opaque()) out += " opaque";
  if (c.no_field_bounds()) out += " no_field_bounds";
  if (c.no_auto_register()) out += " no_auto_register";
  if (const syntax::WhereClause* w = c.custom_where()) out += " " + text(*w);
  for (const derive::TypeDataRegistration& r : c.type_data()) out += " data=" + text(r.reflect_path());
  for (const syntax::Expr& e : c.custom_attributes().expressions()) out += " @" + text(e);
  out += "\n";
}

// Prints the tokens of the expression, not the value it would have at run time; `-` marks an
// absent one.
void string_line(const char* name, const std::optional<derive::StringExpr>& s, std::string& out) {
  out += std::string("  ") + name + ": " + (s ? syntax::to_string(s->tokens()) : std::string("-")) + "\n";
}

void type_path_lines(const derive::ReflectMeta& meta, std::string& out) {
  const derive::ReflectTypePath& tp = meta.type_path;
  out += "  type: " + text(tp) + "\n";
  string_line("long type path", tp.long_type_path(meta.zent_reflect_path), out);
  string_line("short type path", tp.short_type_path(meta.zent_reflect_path), out);
  string_line("type ident", tp.type_ident(), out);
  string_line("crate name", tp.crate_name(), out);
  string_line("module path", tp.module_path(), out);
}

}  // namespace

void dump_model(const FoundItem& item, std::string& out) {
  // The stream starts at the item but is not cut at its end, so the parser itself has to stop
  // there.
  syntax::ParseStream input(item.begin, item.scope, nullptr, syntax::Delimiter::None);
  syntax::DeriveInput parsed = syntax::parse_derive_input(input);
  input.check_unexpected();
  // `parsed` is read again below for its name and where clause, so it must not be moved from here.
  ReflectDerive model =
      ReflectDerive::from_input(parsed, {derive::ReflectImplSource::Derive, derive::ReflectTraitToImpl::Reflect});
  const derive::ReflectMeta& meta = model.meta();

  out += parsed.ident.text + ": " + kind_name(model.kind()) + "\n";
  container_lines(meta.attrs, out);
  type_path_lines(meta, out);
  // A model that is neither a struct nor an enum writes no field lines.
  if (const derive::ReflectStruct* s = model.as_struct()) {
    for (const StructField& f : s->fields()) field_line(f, "  ", out);
  } else if (const derive::ReflectEnum* e = model.as_enum()) {
    for (const derive::EnumVariant& v : e->variants()) {
      out += "  variant " + v.syntax_variant->ident.text;
      // Unlike a field, a variant names its behaviour only when it is not the plain one.
      if (v.attrs.ignore_behavior != derive::ReflectIgnoreBehavior::NotIgnored)
        out += std::string(" ") + ignore_name(v.attrs.ignore_behavior);
      out += "\n";
      for (const StructField& f : v.fields()) field_line(f, "    ", out);
    }
  }
  // The separator goes before each type but the first: `A` and then `B` give `A, B`, and no types
  // leave the list blank.
  std::string types;
  if (const derive::ReflectStruct* s = model.as_struct())
    for (const syntax::Type& t : s->active_types()) types += (types.empty() ? "" : ", ") + text(t);
  if (const derive::ReflectEnum* e = model.as_enum())
    for (const syntax::Type& t : e->active_types()) types += (types.empty() ? "" : ", ") + text(t);
  out += "  active types: " + types + "\n";
  // `&*` turns a present clause into a plain pointer; an absent one is passed as null.
  out += "  where clause: " +
         syntax::to_string(model.where_clause_options().extend_where_clause(parsed.generics.where_clause
                                                                               ? &*parsed.generics.where_clause
                                                                               : nullptr)) +
         "\n";
}

bool model_to(const FoundItem& item, const char* file, const syntax::SourceMap& map, std::string& out) {
  // Filled apart from `out`, so an item that fails halfway leaves the earlier items' text
  // untouched.
  std::string model;
  try {
    dump_model(item, model);
  } catch (const syntax::Error& e) {
    for (const syntax::ErrorMessage& m : e.messages()) {
      syntax::SourcePosition p = map.position(m.start);
      std::fprintf(stderr, "%s:%u:%u: %s\n", file, p.line, p.column, m.text.c_str());
    }
    return false;
  } catch (const Panic& p) {
    std::fprintf(stderr, "%s: panic: %s\n", file, p.message.c_str());
    return false;
  }
  // Each model ends in a newline, so this one makes a blank line between two models and none
  // before the first.
  if (!out.empty()) out += "\n";
  out += model;
  return true;
}

}  // namespace zent::expand

// What the `#[reflect(...)]` lists on a type ask for: type data, the
// trait-backed methods (`Clone`, `Debug`, `Hash`, `PartialEq`, `PartialOrd`),
// the `from_reflect` and `type_path` switches, the flags `opaque`,
// `no_field_bounds` and `no_auto_register`, an extra where clause and custom
// attributes. The same grammar reads the list of the opaque macros.
//
// Every list of a type fills one record, in attribute order, so a later list
// sees what an earlier one set. Parsers throw syntax::Error; the first
// failing item ends its list.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "custom_attributes.hpp"
#include "provenance.hpp"
#include "syntax/expr/expr.hpp"
#include "syntax/generics/generics.hpp"
#include "syntax/items/attr.hpp"
#include "syntax/parse/parse_stream.hpp"
#include "syntax/paths/path.hpp"
#include "syntax/support/maybe.hpp"
#include "syntax/support/vec.hpp"
#include "type_data.hpp"

namespace zent::derive {

// A `true` or `false` literal and where it was written (or the call site,
// for one the macro made).
struct LitBool {
  bool value = false;
  syntax::Span span;
};

// `true`/`false` at the literal's span.
void to_tokens(const LitBool& lit, syntax::TokenStream& out);

// The container's choice for one trait-backed method. `span` is the
// keyword's, where the generated method is placed.
struct TraitImpl {
  enum Kind : uint8_t {
    Absent,       // nothing requested
    UseTrait,     // the bare keyword: the trait's own method
    UseFunction,  // `Keyword(path)`: that function
  };
  Kind kind = Absent;
  syntax::Span span;
  syntax::Path function;  // UseFunction only

  static TraitImpl use_trait(syntax::Span keyword) { return TraitImpl{UseTrait, keyword, {}}; }
  static TraitImpl use_function(syntax::Path function, syntax::Span keyword) {
    return TraitImpl{UseFunction, keyword, std::move(function)};
  }

  bool is_absent() const { return kind == Absent; }
  // The function path of UseFunction, else null.
  const syntax::Path* function_path() const { return kind == UseFunction ? &function : nullptr; }

  // Takes `other` when nothing is chosen yet, ignores an Absent `other`, and
  // otherwise throws "conflicting type data registration" at `other`'s
  // keyword.
  void merge(TraitImpl other);
};

// `from_reflect = <bool>`: derive FromReflect automatically unless `false`.
struct FromReflectAttrs {
  syntax::Maybe<LitBool> auto_derive_literal;
  bool should_auto_derive() const { return !auto_derive_literal || auto_derive_literal->value; }
};

// `type_path = <bool>`: implement TypePath automatically unless `false`.
struct TypePathAttrs {
  syntax::Maybe<LitBool> auto_derive_literal;
  bool should_auto_derive() const { return !auto_derive_literal || auto_derive_literal->value; }
};

class ContainerAttributes {
 public:
  // Out of line (docs/compile_cost.md). A record is filled once and then
  // moved, never copied.
  ContainerAttributes();
  ContainerAttributes(const ContainerAttributes&) = delete;
  ContainerAttributes(ContainerAttributes&&) noexcept;
  ContainerAttributes& operator=(const ContainerAttributes&) = delete;
  ContainerAttributes& operator=(ContainerAttributes&&) noexcept;
  ~ContainerAttributes();

  // Read directly by the method generators.
  TraitImpl clone_impl;
  TraitImpl debug_impl;
  TraitImpl hash_impl;
  TraitImpl partial_ord_impl;
  TraitImpl partial_eq_impl;

  // The tokens inside one `#[reflect(...)]` list attribute; an error at the
  // end of the list points at its closing delimiter. Tokens left inside a
  // nested group (`Debug(a b)`) are reported once the list has been read.
  void parse_meta_list(const syntax::Attribute& list, ReflectTraitToImpl trait);
  // The comma-separated items of `input` up to its end; an empty list and a
  // trailing comma are accepted. The opaque macros call this on their list.
  void parse_terminated(syntax::ParseStream& input, ReflectTraitToImpl trait);
  // One item, recognised by its first token.
  void parse_container_attribute(syntax::ParseStream& input, ReflectTraitToImpl trait);

  void parse_custom_where(syntax::ParseStream& input);
  void parse_from_reflect(syntax::ParseStream& input, ReflectTraitToImpl trait);
  void parse_type_path(syntax::ParseStream& input, ReflectTraitToImpl trait);
  void parse_opaque(syntax::ParseStream& input);
  void parse_no_field_bounds(syntax::ParseStream& input);
  void parse_no_auto_register(syntax::ParseStream& input);
  void parse_clone(syntax::ParseStream& input);
  void parse_debug(syntax::ParseStream& input);
  void parse_hash(syntax::ParseStream& input);
  void parse_partial_ord(syntax::ParseStream& input);
  void parse_partial_eq(syntax::ParseStream& input);
  void parse_type_data(syntax::ParseStream& input);

  // The where clause of the last `where` item, or null.
  const syntax::WhereClause* custom_where() const { return custom_where_ ? &*custom_where_ : nullptr; }
  bool no_field_bounds() const { return no_field_bounds_; }
  bool no_auto_register() const { return no_auto_register_; }
  bool is_opaque() const { return is_opaque_; }
  const FromReflectAttrs& from_reflect_attrs() const { return from_reflect_attrs_; }
  const TypePathAttrs& type_path_attrs() const { return type_path_attrs_; }
  const CustomAttributes& custom_attributes() const { return custom_attributes_; }
  // In source order.
  const syntax::Vec<TypeDataRegistration>& type_data() const { return type_data_; }

  // Whether some registration's reflect path is exactly the identifier
  // `name` (no `::`, one segment, no arguments).
  bool contains(std::string_view name) const;

  // The method a trait keyword chose, appended to `out`, every token of its
  // own at the keyword; false, and nothing written, when the keyword is
  // absent. `zent_reflect_path` is the framework path of the type
  // (container_attributes_methods.cpp).
  bool get_hash_impl(const syntax::TokenStream& zent_reflect_path, syntax::TokenStream& out) const;
  bool get_partial_eq_impl(const syntax::TokenStream& zent_reflect_path, syntax::TokenStream& out) const;
  bool get_partial_ord_impl(const syntax::TokenStream& zent_reflect_path, syntax::TokenStream& out) const;
  bool get_debug_impl(syntax::TokenStream& out) const;
  bool get_clone_impl(const syntax::TokenStream& zent_reflect_path, syntax::TokenStream& out) const;

 private:
  void parse_trait_impl(syntax::ParseStream& input, std::string_view keyword, TraitImpl& field);

  FromReflectAttrs from_reflect_attrs_;
  TypePathAttrs type_path_attrs_;
  syntax::Maybe<syntax::WhereClause> custom_where_;
  bool no_field_bounds_ = false;
  bool no_auto_register_ = false;
  CustomAttributes custom_attributes_;
  bool is_opaque_ = false;
  syntax::Vec<TypeDataRegistration> type_data_;
};

// The value of a switch: a `true` or `false` literal expression, or
// "Expected a boolean value" over the expression.
LitBool extract_bool(const syntax::Expr& value);
// The same, then `map` turns the accepted literal into the one to store.
template <class Map>
LitBool extract_bool(const syntax::Expr& value, Map&& map) {
  return map(extract_bool(value));
}

// The identifier's text starts with "Reflect".
bool is_reflected_ident(const syntax::Ident& ident);
// "Reflect" followed by the name, at the name's span. A raw identifier can
// form no such name: throws a syntax::Error at it.
syntax::Ident get_reflect_ident(const syntax::Ident& name);
// The path with get_reflect_ident applied to its last identifier, unless
// that already starts with "Reflect"; everything else stays. Throws as
// get_reflect_ident does.
syntax::Path get_reflect_path(const syntax::Path& path);

}  // namespace zent::derive

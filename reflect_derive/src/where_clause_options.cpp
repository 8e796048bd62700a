/*
 * Assembles the where clause of generated code as tokens. extend_where_clause() writes `where`, a
 * bound on the type itself and the type's own predicates, then the list from predicates(), which
 * joins type parameter bounds, field bounds and the user's clause in that order. The switches in
 * the borrowed inputs decide which of these bounds appear. A field type gets one only if the name
 * of a type parameter occurs in its tokens, which IdentNames and is_any_ident_in_token_stream()
 * find out.
 */
#include "where_clause_options.hpp"

#include <algorithm>

#include "macro_utils/fq_std.hpp"
#include "syntax/quote/quote.hpp"

namespace zent::derive {

using macro_utils::FQAny;
using macro_utils::FQSend;
using macro_utils::FQSync;
using syntax::TokenStream;

TokenStream WhereClauseOptions::extend_where_clause(const syntax::WhereClause* where_clause) const {
  const syntax::Generics& generics = inputs_.type_path.generics();
  TokenStream out;
  // With nothing to add the result is a bare `where`, which Rust accepts, as it does the trailing
  // comma left when predicates() is empty.
  ZENT_QUOTE(out, "where");
  // Const parameters alone leave the type `'static` and thread-safe by
  // construction, so they need no bound on it.
  if (generics.type_param_count() > 0) {
    // `Any` already requires `'static`, so a type with both lifetimes and type parameters needs no
    // separate lifetime bound.
    TokenStream self_ty = inputs_.type_path.true_type();
    ZENT_QUOTE(out, "#self_ty: #FQAny + #FQSend + #FQSync,", self_ty, FQAny{}, FQSend{}, FQSync{});
  } else if (generics.lifetime_count() > 0) {
    TokenStream self_ty = inputs_.type_path.true_type();
    ZENT_QUOTE(out, "#self_ty: 'static,", self_ty);
  }
  if (where_clause) {
    const syntax::Vec<syntax::WherePredicate>& own = where_clause->predicates.items;
    ZENT_QUOTE(out, "#(#own,)*", own);
  }
  syntax::Vec<TokenStream> reflection = predicates();
  if (!reflection.empty()) ZENT_QUOTE(out, "#(#reflection),*", reflection);
  return out;
}

syntax::Vec<TokenStream> WhereClauseOptions::predicates() const {
  syntax::Vec<TokenStream> items;
  if (auto params = type_param_predicates()) items = std::move(*params);
  if (auto fields = active_field_predicates())
    for (TokenStream& field : *fields) items.push_back(std::move(field));
  if (inputs_.custom_where) {
    // One item with the user's own commas, so a trailing comma they wrote
    // stays at the end of the clause.
    TokenStream custom;
    syntax::print_punctuated(inputs_.custom_where->predicates, ",", custom,
                             [](const syntax::WherePredicate& p, TokenStream& o) { to_tokens(p, o); });
    items.push_back(std::move(custom));
  }
  return items;
}

std::optional<syntax::Vec<TokenStream>> WhereClauseOptions::type_param_predicates() const {
  std::optional<TokenStream> bound = type_path_bound();
  if (!bound) return std::nullopt;
  syntax::Vec<TokenStream> items;
  for (const syntax::GenericParam& param : inputs_.type_path.generics().params.items) {
    const syntax::TypeParam* type = param.type();
    if (!type) continue;
    const syntax::Ident& ident = type->ident;
    items.push_back(ZENT_QUOTED("#ident: #bound", ident, bound));
  }
  return items;
}

// For `Foo<T>` with the active types `Vec<T>` and `u32`, only `Vec<T>` gets a bound, because the
// tokens of `u32` do not contain `T`.
std::optional<syntax::Vec<TokenStream>> WhereClauseOptions::active_field_predicates() const {
  if (inputs_.no_field_bounds) return std::nullopt;
  syntax::Vec<TokenStream> items;
  syntax::Vec<syntax::Ident> params;
  for (const syntax::GenericParam& param : inputs_.type_path.generics().params.items)
    if (const syntax::TypeParam* type = param.type()) params.push_back(type->ident);
  // An empty list, unlike the absent one above, says that field bounds are on but no field type
  // can need one; predicates() adds nothing in either case.
  if (params.empty()) return items;
  const TokenStream bound = reflect_bound();
  const TokenStream& p = inputs_.zent_reflect_path;
  // The names are views into params, so params has to be complete before this line and stay
  // unchanged until the loop ends.
  const IdentNames names(params);
  for (const syntax::Type& type : active_types_) {
    TokenStream ty;
    to_tokens(type, ty);
    if (!is_any_ident_in_token_stream(names, ty)) continue;
    items.push_back(ZENT_QUOTED("#ty: #bound + #p::TypePath + #p::MaybeTyped + #p::__macro_exports::RegisterForReflection",
                                ty, bound, p));
  }
  return items;
}

TokenStream WhereClauseOptions::reflect_bound() const {
  const TokenStream& p = inputs_.zent_reflect_path;
  if (inputs_.from_reflect_auto) return ZENT_QUOTED("#p::FromReflect", p);
  return ZENT_QUOTED("#p::PartialReflect", p);
}

std::optional<TokenStream> WhereClauseOptions::type_path_bound() const {
  if (!inputs_.type_path_auto) return std::nullopt;
  const TokenStream& p = inputs_.zent_reflect_path;
  return ZENT_QUOTED("#p::TypePath", p);
}

IdentNames::IdentNames(const syntax::Vec<syntax::Ident>& idents) {
  sorted_.reserve(idents.size());
  for (const syntax::Ident& ident : idents) sorted_.push_back(ident.text);
  // The binary search in contains() relies on this order; duplicate names do no harm.
  std::sort(sorted_.begin(), sorted_.end());
}

bool IdentNames::contains(std::string_view text) const { return std::binary_search(sorted_.begin(), sorted_.end(), text); }

bool is_any_ident_in_token_stream(const IdentNames& idents, const TokenStream& tokens) {
  if (idents.empty()) return false;
  // Groups are delimiter tokens in the same flat buffer, so one pass over it
  // visits every identifier at every depth.
  for (uint32_t i = 0; i < tokens.size(); ++i)
    if (tokens[i].kind == syntax::TokenKind::Ident && idents.contains(tokens.text(i))) return true;
  return false;
}

}  // namespace zent::derive

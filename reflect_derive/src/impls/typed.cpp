#include "impls/typed.hpp"

#include <utility>

#include "macro_utils/fq_std.hpp"
#include "macro_utils/panic.hpp"
#include "syntax/quote/quote.hpp"

namespace zent::derive {

using macro_utils::FQOption;
using syntax::TokenStream;

namespace {

// Keeps the rarely taken first-use path out of the callers.
TokenStream inline_never() { return ZENT_QUOTED("#[inline(never)]"); }

std::optional<TokenStream> borrowed(std::optional<StringExpr> expr) {
  if (!expr) return std::nullopt;
  return std::move(*expr).into_borrowed();
}

}  // namespace

TokenStream static_type_cell(const ReflectMeta& meta, StaticCellKind kind, TokenStream gen) {
  TokenStream attr = inline_never();
  const TokenStream& p = meta.zent_reflect_path;
  TokenStream out;
  if (meta.type_path.impl_is_generic()) {
    syntax::Ident cell =
        syntax::ident(kind == StaticCellKind::TypePath ? "GenericTypePathCell" : "GenericTypeInfoCell");
    ZENT_QUOTE(out,
               "static CELL: #p::utility::#cell = #p::utility::#cell::new();"
               "CELL.get_or_insert::<Self, _>(#attr || { #gen })",
               p, cell, attr, gen);
  } else if (kind == StaticCellKind::TypeInfo) {
    ZENT_QUOTE(out,
               "static CELL: #p::utility::NonGenericTypeInfoCell = #p::utility::NonGenericTypeInfoCell::new();"
               "CELL.get_or_set(#attr || { #gen })",
               p, attr, gen);
  } else {
    panic(
        "internal error: entered unreachable code: Cannot have a non-generic type path cell. Use string literals and "
        "core::concat instead.");
  }
  return out;
}

TokenStream impl_typed(const WhereClauseOptions& where_clause_options, TokenStream type_info) {
  const ReflectMeta* meta = where_clause_options.meta();
  if (!meta) panic("internal error: `Typed` requested from where-clause options without a model");
  const ReflectTypePath& ty = meta->type_path;
  const TokenStream& p = meta->zent_reflect_path;
  TokenStream body = static_type_cell(*meta, StaticCellKind::TypeInfo, std::move(type_info));
  syntax::SplitGenerics split = syntax::split_for_impl(ty.generics());
  syntax::ImplGenerics ig = split.impl_generics;
  syntax::TypeGenerics tg = split.type_generics;
  TokenStream wc = where_clause_options.extend_where_clause(split.where_clause);
  TokenStream out;
  ZENT_QUOTE(out,
             "impl #ig #p::Typed for #ty #tg #wc {"
             "  #[inline(never)]"
             "  fn type_info() -> &'static #p::TypeInfo { #body }"
             "}",
             ig, p, ty, tg, wc, body);
  return out;
}

TokenStream wrap_in_option(std::optional<TokenStream> tokens) {
  TokenStream out;
  if (tokens) {
    ZENT_QUOTE(out, "#FQOption::Some(#tokens)", FQOption{}, tokens);
  } else {
    ZENT_QUOTE(out, "#FQOption::None", FQOption{});
  }
  return out;
}

namespace typed {

TokenStream impl_type_path(const ReflectMeta& meta) {
  WhereClauseOptions where_clause_options(meta.where_clause_inputs());
  if (!meta.type_path_attrs().should_auto_derive()) return TokenStream();

  const ReflectTypePath& ty = meta.type_path;
  const TokenStream& p = meta.zent_reflect_path;
  TokenStream long_path, short_path;
  if (ty.impl_is_generic()) {
    long_path = static_type_cell(meta, StaticCellKind::TypePath, ty.long_type_path(p).into_owned());
    short_path = static_type_cell(meta, StaticCellKind::TypePath, ty.short_type_path(p).into_owned());
  } else {
    long_path = ty.long_type_path(p).into_borrowed();
    short_path = ty.short_type_path(p).into_borrowed();
  }
  TokenStream ident_body = wrap_in_option(borrowed(ty.type_ident()));
  TokenStream module_body = wrap_in_option(borrowed(ty.module_path()));
  TokenStream crate_body = wrap_in_option(borrowed(ty.crate_name()));

  TokenStream out;
  if (ty.kind() == TypePathKind::Primitive) {
    // The module imports nothing, so the alias resolves only for a name the
    // language provides everywhere.
    ZENT_QUOTE(out,
               "const _: () = {"
               "  mod private_scope {"
               "    #[allow(deprecated, reason = \"derives on a deprecated type shouldn't be considered a usage\")]"
               "    type AssertIsPrimitive = #ty;"
               "  }"
               "};",
               ty);
  }

  syntax::SplitGenerics split = syntax::split_for_impl(ty.generics());
  syntax::ImplGenerics ig = split.impl_generics;
  syntax::TypeGenerics tg = split.type_generics;
  TokenStream wc = where_clause_options.extend_where_clause(split.where_clause);
  ZENT_QUOTE(out,
             "#[allow(deprecated, reason = \"derives on a deprecated type shouldn't be considered a usage\")]"
             "impl #ig #p::TypePath for #ty #tg #wc {"
             "  fn type_path() -> &'static str { #long_path }"
             "  fn short_type_path() -> &'static str { #short_path }"
             "  fn type_ident() -> #FQOption<&'static str> { #ident_body }"
             "  fn crate_name() -> #FQOption<&'static str> { #crate_body }"
             "  fn module_path() -> #FQOption<&'static str> { #module_body }"
             "}",
             ig, p, ty, tg, wc, long_path, short_path, FQOption{}, ident_body, crate_body, module_body);
  return out;
}

}  // namespace typed

}  // namespace zent::derive

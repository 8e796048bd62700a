/*
 * Generates the `Typed` and `TypePath` implementations. Both can rest on static_type_cell, which
 * writes a block around a static cell: impl_typed goes through it for each type, impl_type_path
 * only for generic ones. Path strings arrive as expressions and become either owned strings for a
 * cell to keep or borrowed ones placed straight in the function body. Names that may be absent
 * pass through wrap_in_option.
 */
#include "impls/typed.hpp"

#include <utility>

#include "macro_utils/panic.hpp"

namespace zent::derive {

using syntax::TokenStream;

namespace {

std::optional<TokenStream> borrowed(std::optional<StringExpr> expr) {
  // An absent name stays absent, so that wrap_in_option later writes `None` instead of an empty
  // string.
  if (!expr) return std::nullopt;
  return std::move(*expr).into_borrowed();
}

}  // namespace

void static_type_cell(const ImplContext& ctx, StaticCellKind kind, syntax::QuoteArg gen, TokenStream& out) {
  // `#[inline(never)]` keeps the rarely taken first-use path out of the callers.
  if (ctx.T.impl_is_generic()) {
    // A static inside a generic Rust function is shared by all its instantiations, so this cell
    // has to be keyed by type. Hence `get_or_insert::<Self, _>` here against the plain
    // `get_or_set` below.
    syntax::Ident cell =
        syntax::ident(kind == StaticCellKind::TypePath ? "GenericTypePathCell" : "GenericTypeInfoCell");
    ZENT_QUOTE_IN(ctx, out,
                  "static __CELL: #P::utility::#cell = #P::utility::#cell::new();"
                  "__CELL.get_or_insert::<Self, _>(#[inline(never)] || { #gen })",
                  cell, gen);
  } else if (kind == StaticCellKind::TypeInfo) {
    ZENT_QUOTE_IN(ctx, out,
                  "static __CELL: #P::utility::NonGenericTypeInfoCell = #P::utility::NonGenericTypeInfoCell::new();"
                  "__CELL.get_or_set(#[inline(never)] || { #gen })",
                  gen);
  } else {
    // impl_type_path stays clear of this branch by asking for a cell only when the type is
    // generic.
    panic(
        "internal error: entered unreachable code: Cannot have a non-generic type path cell. Use string literals and "
        "core::concat instead.");
  }
}

void impl_typed(const ImplContext& ctx, syntax::QuoteArg type_info, TokenStream& out) {
  auto body = [&](TokenStream& o) { static_type_cell(ctx, StaticCellKind::TypeInfo, type_info, o); };
  ZENT_QUOTE_IN(ctx, out,
                "impl #IG #P::Typed for #T #TG #WC {"
                "  #[inline(never)]"
                "  fn type_info() -> &'static #P::TypeInfo { #body }"
                "}",
                body);
}

TokenStream wrap_in_option(std::optional<TokenStream> tokens) {
  TokenStream out;
  if (tokens) {
    ZENT_QUOTE(out, "#FQOption::Some(#tokens)", macro_utils::FQOption{}, tokens);
  } else {
    ZENT_QUOTE(out, "#FQOption::None", macro_utils::FQOption{});
  }
  return out;
}

namespace typed {

void impl_type_path(const ReflectMeta& meta, TokenStream& out) {
  if (!meta.type_path_attrs().should_auto_derive()) return;
  const ImplContext ctx(meta);
  const ReflectTypePath& ty = ctx.T;

  // A generic type's strings are built at run time, once per concrete type,
  // in a cell; any other type's are constants.
  const bool generic = ty.impl_is_generic();
  TokenStream long_path, short_path;
  if (generic) {
    // The cell turns a `String` into the static string, so its closure needs the owned form;
    // without a cell the expression is itself the return value and must already be borrowed.
    long_path = ty.long_type_path(ctx.P).into_owned();
    short_path = ty.short_type_path(ctx.P).into_owned();
  } else {
    long_path = ty.long_type_path(ctx.P).into_borrowed();
    short_path = ty.short_type_path(ctx.P).into_borrowed();
  }
  // The inner lambda holds `path` and `ctx` by reference, so long_path and short_path must stay
  // alive and unchanged until the final quote has run.
  auto path_body = [&ctx, generic](const TokenStream& path) {
    return [&ctx, &path, generic](TokenStream& o) {
      if (generic)
        static_type_cell(ctx, StaticCellKind::TypePath, path, o);
      else
        o.append(path);
    };
  };
  auto long_body = path_body(long_path);
  auto short_body = path_body(short_path);
  // These three need no cell even for a generic type: identifier, module and crate do not vary
  // with the type arguments.
  TokenStream ident_body = wrap_in_option(borrowed(ty.type_ident()));
  TokenStream module_body = wrap_in_option(borrowed(ty.module_path()));
  TokenStream crate_body = wrap_in_option(borrowed(ty.crate_name()));

  // The enclosing `const _` gives each check its own scope, so several primitives can be handled
  // in one module without their `private_scope` modules clashing.
  if (ty.kind() == TypePathKind::Primitive) {
    // The module imports nothing, so the alias resolves only for a name the
    // language provides everywhere.
    ZENT_QUOTE_IN(ctx, out,
                  "const _: () = {"
                  "  mod private_scope {"
                  "    #[allow(deprecated, reason = \"derives on a deprecated type shouldn't be considered a usage\")]"
                  "    type AssertIsPrimitive = #T;"
                  "  }"
                  "};");
  }
  ZENT_QUOTE_IN(ctx, out,
                "#[allow(deprecated, reason = \"derives on a deprecated type shouldn't be considered a usage\")]"
                "impl #IG #P::TypePath for #T #TG #WC {"
                "  fn type_path() -> &'static ::core::primitive::str { #long_body }"
                "  fn short_type_path() -> &'static ::core::primitive::str { #short_body }"
                "  fn type_ident() -> #FQOption<&'static ::core::primitive::str> { #ident_body }"
                "  fn crate_name() -> #FQOption<&'static ::core::primitive::str> { #crate_body }"
                "  fn module_path() -> #FQOption<&'static ::core::primitive::str> { #module_body }"
                "}",
                long_body, short_body, ident_body, crate_body, module_body);
}

}  // namespace typed

}  // namespace zent::derive

// The names generated implementations are written with, built once per
// generator call and lent to its templates by ZENT_QUOTE_IN, so that a
// template reads like the code it writes without listing them:
//
//   ZENT_QUOTE_IN(ctx, out, "impl #IG #P::Typed for #T #TG #WC { #body }", body);
#pragma once

#include "derive_data.hpp"
#include "macro_utils/fq_std.hpp"
#include "syntax/generics/generics.hpp"
#include "syntax/quote/quote.hpp"
#include "syntax/tokens/token.hpp"
#include "type_path.hpp"
#include "where_clause_options.hpp"

namespace zent::derive {

// The paths generated code names items by: the framework's, its box, and the
// standard library's `FQ*` markers. Enough for a generator without a type.
struct PathContext {
  // `p`: the framework path, resolved by the caller.
  explicit PathContext(syntax::TokenStream p);

  // The framework path.
  syntax::TokenStream P;
  // `P::__macro_exports::alloc_utils::Box`.
  syntax::TokenStream Box;

  ZENT_QUOTE_CONTEXT(P, Box ZENT_FQ_QUOTE_ARGUMENTS)
};

// What `impl IG Trait for T TG WC { ... }` takes from the model. It borrows
// the model, which must outlive it.
struct ImplContext : PathContext {
  // The where clause of `where_clause_options`, the builder of the kind.
  ImplContext(const ReflectMeta& meta, const WhereClauseOptions& where_clause_options);
  // The where clause of the model alone, without field bounds.
  explicit ImplContext(const ReflectMeta& meta);

  const ReflectMeta& meta;
  // The type's tokens without generic arguments.
  const ReflectTypePath& T;
  // The type's generics split for an implementation.
  syntax::ImplGenerics IG;
  syntax::TypeGenerics TG;
  // `where`, the bounds of the builder and the type's own predicates.
  syntax::TokenStream WC;

  ZENT_QUOTE_CONTEXT(P, T, IG, TG, WC, Box ZENT_FQ_QUOTE_ARGUMENTS)

 private:
  ImplContext(const ReflectMeta& meta, const WhereClauseOptions& where_clause_options, syntax::SplitGenerics split);
};

}  // namespace zent::derive

// The names generated implementations are written with, built once per
// generator call and lent to its templates by ZENT_QUOTE_IN, so that a
// template reads like the code it writes without listing them:
//
//   ZENT_QUOTE_IN(ctx, out, "impl #IG #P::Typed for #T #TG #WC { #body }", body);
#pragma once

#include "derive_data.hpp"
#include "impls/path_context.hpp"
#include "syntax/generics/generics.hpp"
#include "syntax/quote/quote.hpp"
#include "syntax/tokens/token.hpp"
#include "type_path.hpp"
#include "where_clause_options.hpp"

namespace zent::derive {

// The names lent, for the declaration and the definition.
#define ZENT_IMPL_CONTEXT_NAMES P, T, IG, TG, WC, Box ZENT_FQ_QUOTE_ARGUMENTS

// What `impl IG Trait for T TG WC { ... }` takes from the model, with the
// paths. It borrows the model, which must outlive it.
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

  ZENT_QUOTE_CONTEXT(ZENT_IMPL_CONTEXT_NAMES);

 private:
  ImplContext(const ReflectMeta& meta, const WhereClauseOptions& where_clause_options, syntax::SplitGenerics split);
};

}  // namespace zent::derive

/*
 * Computes the pieces of an implementation header once per context: the generics are split a
 * single time and the where clause is extended from that same split.
 */
#include "impls/impl_context.hpp"

namespace zent::derive {

ZENT_QUOTE_CONTEXT_VALUES(ImplContext, ZENT_IMPL_CONTEXT_NAMES)

ImplContext::ImplContext(const ReflectMeta& meta, const WhereClauseOptions& where_clause_options)
    : ImplContext(meta, where_clause_options, syntax::split_for_impl(meta.type_path.generics())) {}

// The temporary options need to live only through the delegated constructor, which computes `WC`
// into tokens of its own.
ImplContext::ImplContext(const ReflectMeta& meta)
    : ImplContext(meta, WhereClauseOptions(meta.where_clause_inputs())) {}

ImplContext::ImplContext(const ReflectMeta& meta, const WhereClauseOptions& where_clause_options,
                         syntax::SplitGenerics split)
    : PathContext(meta.zent_reflect_path),
      meta(meta),
      T(meta.type_path),
      IG(split.impl_generics),
      TG(split.type_generics),
      WC(where_clause_options.extend_where_clause(split.where_clause)) {}

}  // namespace zent::derive

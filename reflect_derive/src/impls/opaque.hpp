// The reflection of an opaque type: one indivisible value that the framework
// names, describes, compares and clones and replaces as a whole, through the
// type's own `Clone`, without seeing inside it.
#pragma once

#include "derive_data.hpp"
#include "impls/impl_context.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::derive {

// Appends the registration, `TypePath`, `Typed`, `Reflect`, the automatic
// registration and `PartialReflect`, in this order. No clause carries a
// field bound.
void impl_opaque(const ReflectMeta& meta, syntax::TokenStream& out);

// The `PartialReflect` implementation alone.
void impl_opaque_partial_reflect(const ImplContext& ctx, syntax::TokenStream& out);

}  // namespace zent::derive

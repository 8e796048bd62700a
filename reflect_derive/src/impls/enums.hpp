// The reflection of an enum: every implementation `derive(Reflect)` and
// `impl_reflect!` write for it but `FromReflect`. The accessors match the
// value with one arm per variant and field; `try_apply` applies field by
// field within the current variant or replaces the value by a new variant.
#pragma once

#include "derive_data.hpp"
#include "impls/impl_context.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::derive {

// Appends the registration, `Typed`, `TypePath`, `Reflect`, the automatic
// registration, `enums::Enum` and `PartialReflect`, in this order.
void impl_enum(const ReflectEnum& reflect_enum, syntax::TokenStream& out);

// The two implementations of its own, in the context of the enum's
// where-clause builder.
void impl_enum_trait(const ImplContext& ctx, const ReflectEnum& reflect_enum, syntax::TokenStream& out);
void impl_enum_partial_reflect(const ImplContext& ctx, const ReflectEnum& reflect_enum, syntax::TokenStream& out);

}  // namespace zent::derive

// The `Reflect` implementation, alike for every kind, and the submission
// that lists a type among those registered automatically.
#pragma once

#include "impls/impl_context.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::derive {

// Appends `impl P::Reflect for T`. A remote wrapper's `Any` view is the
// remote value it holds; its `Reflect` view stays the wrapper.
void impl_full_reflect(const ImplContext& ctx, syntax::TokenStream& out);

// Appends the `inventory::submit!` of the type's `__register`; nothing with
// `no_auto_register` or for a type with type or const parameters.
void reflect_auto_registration(const ImplContext& ctx, syntax::TokenStream& out);

}  // namespace zent::derive

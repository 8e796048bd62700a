// The `PartialReflect` methods that every kind writes alike: the six
// conversions to the framework's trait objects, then hashing, equality,
// ordering and debug formatting where the container or the kind has one.
#pragma once

#include "impls/impl_context.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::derive {

// A kind's default function for one method, written as its path under `P`
// (`#P::structs::struct_partial_eq`); null when the kind has none. Called
// only when the container chose no method of its own.
using DefaultFunction = void (*)(const PathContext& ctx, syntax::TokenStream& out);

// Appends the method items (no implementation block around them).
void common_partial_reflect_methods(const ImplContext& ctx, DefaultFunction partial_eq_fallback,
                                    DefaultFunction hash_fallback, DefaultFunction partial_cmp_fallback,
                                    syntax::TokenStream& out);

}  // namespace zent::derive

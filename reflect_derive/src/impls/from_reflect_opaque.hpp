// The `FromReflect` implementation of an opaque type: downcast the reflected
// value to the type and clone it.
#pragma once

#include "derive_data.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::derive::from_reflect {

// Appends `impl P::FromReflect for T`; its where clause has no field bounds.
void impl_opaque(const ReflectMeta& meta, syntax::TokenStream& out);

}  // namespace zent::derive::from_reflect

// The `FromReflect` implementation of an enum: switch on the reflected
// variant's name and build that variant from the reflected fields.
#pragma once

#include "derive_data.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::derive::from_reflect {

// Appends `impl P::FromReflect for T`; its where clause carries the bounds
// of the enum's field types.
void impl_enum(const ReflectEnum& reflect_enum, syntax::TokenStream& out);

}  // namespace zent::derive::from_reflect

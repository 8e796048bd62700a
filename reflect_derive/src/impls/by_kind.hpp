// The generators each kind of model is written by, named once for
// `derive(Reflect)`, `impl_reflect!`, `reflect_remote` and
// `derive(FromReflect)`.
#pragma once

#include "derive_data.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::derive {

// Appends the kind's reflection implementations, then its FromReflect
// implementation unless the container turns that off.
void impl_by_kind(const ReflectDerive& derive, syntax::TokenStream& out);

namespace from_reflect {

// Appends the kind's FromReflect implementation, whatever the container says.
void impl_by_kind(const ReflectDerive& derive, syntax::TokenStream& out);

}  // namespace from_reflect

}  // namespace zent::derive

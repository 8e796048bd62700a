// The reflection of a tuple struct: every implementation but FromReflect,
// with positional access where a struct has named access.
#pragma once

#include "derive_data.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::derive {

// Appends the registration, `Typed`, `TypePath`, `Reflect`, the automatic
// registration, `TupleStruct` and `PartialReflect` implementations.
void impl_tuple_struct(const ReflectStruct& reflect_struct, syntax::TokenStream& out);

}  // namespace zent::derive

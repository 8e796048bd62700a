// The `GetTypeRegistration` implementation: the type's registration with its
// type data, and the registration of the types its fields pull in.
#pragma once

#include "impls/impl_context.hpp"
#include "serialization.hpp"
#include "syntax/tokens/token.hpp"
#include "syntax/tree/ordered_set.hpp"
#include "syntax/types/types.hpp"

namespace zent::derive {

// Appends the implementation. `serialization_data` (null for none) adds the
// serialization data; `dependency_types` (null for none) adds
// `register_type_dependencies` over them, an empty function for an empty set.
void impl_get_type_registration(const ImplContext& ctx, const SerializationDataDef* serialization_data,
                                const syntax::OrderedSet<syntax::Type>* dependency_types, syntax::TokenStream& out);

}  // namespace zent::derive

/*
 * Keeps the framework path and derives `Box` from the stored `P`, as `p` has already been moved
 * from.
 */
#include "impls/path_context.hpp"

#include <utility>

namespace zent::derive {

ZENT_QUOTE_CONTEXT_VALUES(PathContext, ZENT_PATH_CONTEXT_NAMES)

PathContext::PathContext(syntax::TokenStream p) : P(std::move(p)) {
  ZENT_QUOTE(Box, "#P::__macro_exports::alloc_utils::Box", P);
}

}  // namespace zent::derive

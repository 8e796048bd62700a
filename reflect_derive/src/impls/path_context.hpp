// The paths generated code names items by, lent to templates by
// ZENT_QUOTE_IN: `P`, `Box` and the standard library's `FQ*` markers.
// Enough for a generator without a type model; ImplContext adds the type.
#pragma once

#include "macro_utils/fq_std.hpp"
#include "syntax/quote/quote.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::derive {

// The names lent, for the declaration and the definition.
#define ZENT_PATH_CONTEXT_NAMES P, Box ZENT_FQ_QUOTE_ARGUMENTS

struct PathContext {
  // `p`: the framework path, resolved by the caller.
  explicit PathContext(syntax::TokenStream p);

  // The framework path.
  syntax::TokenStream P;
  // `P::__macro_exports::alloc_utils::Box`.
  syntax::TokenStream Box;

  ZENT_QUOTE_CONTEXT(ZENT_PATH_CONTEXT_NAMES);
};

}  // namespace zent::derive

// Standard-library items written as absolute paths, so generated code means
// the same thing whatever the user's scope calls `Option` or `Clone`.
// Interpolating one of these markers appends its path with call-site spans.
#pragma once

#include <string_view>

#include "syntax/tokens/token.hpp"

namespace zent::macro_utils {

// Appends `::core::<segments...>` where `path` is "a::b::C".
void append_core_path(syntax::TokenStream& out, std::string_view path);

// Every marker, with its path under `::core`.
#define ZENT_FQ_MARKERS(X)             \
  X(FQAny, "any::Any")                 \
  X(FQClone, "clone::Clone")           \
  X(FQDefault, "default::Default")     \
  X(FQOption, "option::Option")        \
  X(FQResult, "result::Result")        \
  X(FQSend, "marker::Send")            \
  X(FQSync, "marker::Sync")            \
  X(FQInto, "convert::Into")           \
  X(FQIterator, "iter::Iterator")

#define ZENT_FQ_MARKER(Name, path) \
  struct Name {};                   \
  inline void to_tokens(Name, syntax::TokenStream& out) { append_core_path(out, path); }
ZENT_FQ_MARKERS(ZENT_FQ_MARKER)
#undef ZENT_FQ_MARKER

// Every marker as a quote argument, each after a comma, for a context that
// lends them all: `ZENT_QUOTE_CONTEXT(P, Box ZENT_FQ_QUOTE_ARGUMENTS)`.
#define ZENT_FQ_QUOTE_ARGUMENT_(Name, path) , ::zent::macro_utils::Name{}
#define ZENT_FQ_QUOTE_ARGUMENTS ZENT_FQ_MARKERS(ZENT_FQ_QUOTE_ARGUMENT_)

}  // namespace zent::macro_utils

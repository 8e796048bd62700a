// Standard-library items written as absolute paths, so generated code means
// the same thing whatever the user's scope calls `Option` or `Clone`.
// Interpolating one of these markers appends its path with call-site spans.
#pragma once

#include <string_view>

#include "syntax/tokens/token.hpp"

namespace zent::macro_utils {

// Appends `::core::<segments...>` where `path` is "a::b::C".
void append_core_path(syntax::TokenStream& out, std::string_view path);

#define ZENT_FQ_MARKER(Name, path) \
  struct Name {};                   \
  inline void to_tokens(Name, syntax::TokenStream& out) { append_core_path(out, path); }

ZENT_FQ_MARKER(FQAny, "any::Any")
ZENT_FQ_MARKER(FQClone, "clone::Clone")
ZENT_FQ_MARKER(FQDefault, "default::Default")
ZENT_FQ_MARKER(FQOption, "option::Option")
ZENT_FQ_MARKER(FQResult, "result::Result")
ZENT_FQ_MARKER(FQSend, "marker::Send")
ZENT_FQ_MARKER(FQSync, "marker::Sync")
ZENT_FQ_MARKER(FQInto, "convert::Into")
ZENT_FQ_MARKER(FQIterator, "iter::Iterator")

#undef ZENT_FQ_MARKER

}  // namespace zent::macro_utils

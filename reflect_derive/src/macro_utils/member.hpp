// The member of a field in generated field accesses: its name, or its
// position as an unsuffixed integer (`self.x`, `self.0`).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "syntax/parse/parse_stream.hpp"

namespace zent::macro_utils {

struct Member {
  std::optional<syntax::Ident> named;
  uint32_t index = 0;
  syntax::Span span;
};

Member as_member(const syntax::Ident* ident, uint32_t index);

void to_tokens(const Member& member, syntax::TokenStream& out);

}  // namespace zent::macro_utils

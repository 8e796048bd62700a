/*
 * Builds a field's member from its name or position and writes it as tokens; a nameless field 0
 * becomes `0` with a call-site span.
 */
#include "macro_utils/member.hpp"

namespace zent::macro_utils {

Member as_member(const syntax::Ident* ident, uint32_t index) {
  if (ident) return Member{*ident, index, ident->span};
  return Member{std::nullopt, index, syntax::Span::call_site()};
}

void to_tokens(const Member& member, syntax::TokenStream& out) {
  if (member.named)
    out.ident(member.named->text, member.named->span);
  else
    out.literal(std::to_string(member.index), member.span);
}

}  // namespace zent::macro_utils

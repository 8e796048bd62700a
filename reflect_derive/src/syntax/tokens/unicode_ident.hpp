// The identifier character classes of the language (XID_Start plus `_`, and
// XID_Continue).
#pragma once

namespace zent::syntax {

bool is_ident_start(char32_t c);
bool is_ident_continue(char32_t c);

}  // namespace zent::syntax

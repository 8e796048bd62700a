// Cursor-level peeks the path, type and generics parsers share: the
// ecosystem parser looks two or three tokens ahead in places, and a
// multi-character operator there is a run of joint puncts.
#pragma once

#include "syntax/parse/parse_stream.hpp"

namespace zent::syntax::peek {

// A non-keyword identifier, as `peek(Ident)` sees it.
inline bool ident(Cursor c) { return c.is_ident() && !is_keyword(c.text()); }
// `:` that is not the start of `::`.
inline bool lone_colon(Cursor c) { return c.is_punct(':') && !c.is_op("::"); }
// The position after the operator `op` that starts at `c`.
inline Cursor after(Cursor c, std::string_view op) { return c.advance(static_cast<uint32_t>(op.size())); }
// The position after a lifetime (two token trees).
inline Cursor after_lifetime(Cursor c) { return c.advance(2); }

}  // namespace zent::syntax::peek

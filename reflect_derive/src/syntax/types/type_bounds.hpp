// What the type parser and the bound parser share.
#pragma once

#include "syntax/types/types.hpp"

namespace zent::syntax::detail {

// The tokens between two positions of one level, for the forms kept verbatim.
TokenStream verbatim_between(Cursor begin, Cursor end);
// What may follow a `+` and still be a bound.
bool starts_bound(Cursor c);
// `Fn(A) -> B` and `Fn::(A)`: parenthesized arguments on a last segment that
// has none yet.
bool peek_fn_sugar(const Path& path, Cursor c);

}  // namespace zent::syntax::detail

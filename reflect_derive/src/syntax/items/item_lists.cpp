// The lists of fields, variants and parameters, compiled once.
#include "syntax/items/derive_input.hpp"
#include "syntax/items/trait_item.hpp"
#include "syntax/support/punctuated_impl.hpp"

namespace zent::syntax {

template struct Punctuated<Field>;
template struct Punctuated<FnArg>;
template struct Punctuated<Variant>;

}  // namespace zent::syntax

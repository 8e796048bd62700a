// The lists of fields, variants and parameters, compiled once.
#include "syntax/item.hpp"
#include "syntax/punctuated_impl.hpp"

namespace zent::syntax {

template struct Punctuated<Field>;
template struct Punctuated<FnArg>;
template struct Punctuated<Variant>;

}  // namespace zent::syntax

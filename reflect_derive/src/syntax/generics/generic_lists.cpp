// The lists of generics and where clauses, compiled once.
#include "syntax/generics/generics.hpp"
#include "syntax/support/punctuated_impl.hpp"

namespace zent::syntax {

template struct Punctuated<GenericParam>;
template struct Punctuated<WherePredicate>;

}  // namespace zent::syntax

// The lists of paths and types, compiled once.
#include "syntax/support/punctuated_impl.hpp"
#include "syntax/types/types.hpp"

namespace zent::syntax {

template struct Punctuated<BareFnArg>;
template struct Punctuated<GenericArgument>;
template struct Punctuated<Lifetime>;
template struct Punctuated<LifetimeParam>;
template struct Punctuated<PathSegment>;
template struct Punctuated<Type>;
template struct Punctuated<TypeParamBound>;

}  // namespace zent::syntax

// The special members of OneOf. Only the file that owns a node includes this,
// next to an explicit instantiation of the node's OneOf:
//   template class OneOf<TraitBound, Lifetime, TokenStream>;
// so the forms' copy and move code is compiled there once. The node's header
// declares that instantiation after the node,
//   extern template class OneOf<TraitBound, Lifetime, TokenStream>;
// or every other file that includes this one would compile it again.
#pragma once

#include <utility>

#include "syntax/support/one_of.hpp"

namespace zent::syntax {

template <class First, class... Rest>
struct OneOfFirst {
  using type = First;
};

template <class... Forms>
struct OneOfOps {
  static void copy(OneOf<Forms...>& to, const OneOf<Forms...>& from) {
    uint8_t i = 0;
    ((from.index_ == i++ ? (void)new (to.storage_) Forms(*reinterpret_cast<const Forms*>(from.storage_)) : (void)0),
     ...);
  }
  static void move(OneOf<Forms...>& to, OneOf<Forms...>& from) {
    uint8_t i = 0;
    ((from.index_ == i++ ? (void)new (to.storage_) Forms(std::move(*reinterpret_cast<Forms*>(from.storage_)))
                         : (void)0),
     ...);
  }
  static void destroy(OneOf<Forms...>& of) {
    uint8_t i = 0;
    ((of.index_ == i++ ? reinterpret_cast<Forms*>(of.storage_)->~Forms() : (void)0), ...);
  }
};

template <class... Forms>
OneOf<Forms...>::OneOf() : index_(0) {
  using First = typename OneOfFirst<Forms...>::type;
  new (storage_) First();
}

template <class... Forms>
OneOf<Forms...>::OneOf(const OneOf& other) : index_(other.index_) {
  OneOfOps<Forms...>::copy(*this, other);
}

template <class... Forms>
OneOf<Forms...>::OneOf(OneOf&& other) noexcept : index_(other.index_) {
  OneOfOps<Forms...>::move(*this, other);
}

// Copies first, so a copy that fails leaves this value as it was.
template <class... Forms>
OneOf<Forms...>& OneOf<Forms...>::operator=(const OneOf& other) {
  if (this != &other) *this = OneOf(other);
  return *this;
}

template <class... Forms>
OneOf<Forms...>& OneOf<Forms...>::operator=(OneOf&& other) noexcept {
  if (this != &other) {
    OneOfOps<Forms...>::destroy(*this);
    index_ = other.index_;
    OneOfOps<Forms...>::move(*this, other);
  }
  return *this;
}

template <class... Forms>
OneOf<Forms...>::~OneOf() {
  OneOfOps<Forms...>::destroy(*this);
}

}  // namespace zent::syntax

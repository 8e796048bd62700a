// The out-of-line members of Punctuated, for the files that compile the
// lists of the tree once (type_lists.cpp, generic_lists.cpp, item_lists.cpp).
#pragma once

#include <utility>

#include "syntax/tree/punctuated.hpp"

namespace zent::syntax {

template <class T>
Punctuated<T>::Punctuated() = default;
template <class T>
Punctuated<T>::Punctuated(const Punctuated& other) = default;
template <class T>
Punctuated<T>::Punctuated(Punctuated&& other) noexcept = default;
// Through a copy: cheaper to compile than the vectors' own copy assignment,
// and a copy that fails leaves the list as it was.
template <class T>
Punctuated<T>& Punctuated<T>::operator=(const Punctuated& other) {
  if (this != &other) *this = Punctuated(other);
  return *this;
}
template <class T>
Punctuated<T>& Punctuated<T>::operator=(Punctuated&& other) noexcept = default;
template <class T>
Punctuated<T>::~Punctuated() = default;

template <class T>
void Punctuated<T>::push(T value) {
  items.push_back(std::move(value));
}

template <class T>
void Punctuated<T>::push_sep(Span span) {
  seps.push_back(span);
}

template <class T>
void Punctuated<T>::push_separated(T value, Span sep) {
  if (!items.empty() && !trailing()) seps.push_back(sep);
  items.push_back(std::move(value));
}

}  // namespace zent::syntax

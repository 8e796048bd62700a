// A value that is one of a few node forms, tagged by which: what the syntax
// tree uses where std::variant would do.
//
// A file that uses a OneOf sees its layout and accessors only: the special
// members are declared, and compiled once, in the file that owns the node
// (one_of_impl.hpp, docs/compile_cost.md).
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "syntax/support/std_compat.hpp"

namespace zent::syntax {

namespace one_of_detail {

template <class T, class... Forms>
struct IndexOf;
template <class T, class... Forms>
struct IndexOf<T, T, Forms...> {
  static constexpr uint8_t value = 0;
};
template <class T, class U, class... Forms>
struct IndexOf<T, U, Forms...> {
  static constexpr uint8_t value = 1 + IndexOf<T, Forms...>::value;
};

template <size_t... Sizes>
constexpr size_t largest() {
  size_t m = 1;
  ((m = Sizes > m ? Sizes : m), ...);
  return m;
}

}  // namespace one_of_detail

template <class... Forms>
class OneOf {
 public:
  template <class T>
  static constexpr uint8_t index_of = one_of_detail::IndexOf<T, Forms...>::value;

  // The first form, default-constructed.
  OneOf();
  // Not for a OneOf itself, which a non-const lvalue would otherwise bring
  // here instead of to the copy constructor.
  template <class T, class Form = zent::remove_cvref_t<T>,
            class = std::enable_if_t<!std::is_same<Form, OneOf>::value>, uint8_t I = index_of<Form>>
  OneOf(T&& form) : index_(I) {  // NOLINT: converts on purpose, as a variant does
    new (storage_) Form(static_cast<T&&>(form));
  }
  OneOf(const OneOf& other);
  OneOf(OneOf&& other) noexcept;
  OneOf& operator=(const OneOf& other);
  OneOf& operator=(OneOf&& other) noexcept;
  ~OneOf();

  // Position of the held form in `Forms`.
  uint8_t index() const { return index_; }
  template <class T>
  bool is() const {
    return index_ == index_of<T>;
  }
  template <class T>
  const T* get_if() const {
    return is<T>() ? reinterpret_cast<const T*>(storage_) : nullptr;
  }
  template <class T>
  T* get_if() {
    return is<T>() ? reinterpret_cast<T*>(storage_) : nullptr;
  }
  // The held form, which must be a T.
  template <class T>
  const T& get() const {
    return *reinterpret_cast<const T*>(storage_);
  }
  template <class T>
  T& get() {
    return *reinterpret_cast<T*>(storage_);
  }

 private:
  template <class... F>
  friend struct OneOfOps;

  alignas(Forms...) unsigned char storage_[one_of_detail::largest<sizeof(Forms)...>()];
  uint8_t index_;
};

}  // namespace zent::syntax

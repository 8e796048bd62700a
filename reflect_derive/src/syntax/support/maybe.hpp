// An optional member of a tree node, for the headers every file includes.
//
// A fraction of std::optional's cost to every includer (docs/compile_cost.md).
// It has the part of std::optional's interface the tree uses, and converts
// from and to a std::optional for the code that holds one.
#pragma once

#include <new>
#include <optional>
#include <utility>

namespace zent::syntax {

template <class T>
class Maybe {
 public:
  Maybe() noexcept {}
  Maybe(std::nullopt_t) noexcept {}  // NOLINT: as std::optional converts
  Maybe(const T& value) : has_(true) { new (&value_) T(value); }  // NOLINT
  Maybe(T&& value) noexcept : has_(true) { new (&value_) T(std::move(value)); }  // NOLINT
  Maybe(std::optional<T>&& other) noexcept : has_(other.has_value()) {  // NOLINT
    if (has_) new (&value_) T(std::move(*other));
  }
  Maybe(const Maybe& other) : has_(other.has_) {
    if (has_) new (&value_) T(other.value_);
  }
  Maybe(Maybe&& other) noexcept : has_(other.has_) {
    if (has_) new (&value_) T(std::move(other.value_));
  }
  // Through a copy, so that one that fails leaves the value as it was.
  Maybe& operator=(const Maybe& other) {
    if (this != &other) *this = Maybe(other);
    return *this;
  }
  Maybe& operator=(Maybe&& other) noexcept {
    if (this != &other) {
      reset();
      if (other.has_) {
        new (&value_) T(std::move(other.value_));
        has_ = true;
      }
    }
    return *this;
  }
  ~Maybe() { reset(); }

  operator std::optional<T>() && {  // NOLINT: for code that holds a std::optional
    return has_ ? std::optional<T>(std::move(value_)) : std::nullopt;
  }

  explicit operator bool() const noexcept { return has_; }
  bool has_value() const noexcept { return has_; }
  T& operator*() { return value_; }
  const T& operator*() const { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }
  template <class U>
  T value_or(U&& fallback) const {
    return has_ ? value_ : T(std::forward<U>(fallback));
  }
  void reset() noexcept {
    if (has_) {
      value_.~T();
      has_ = false;
    }
  }

 private:
  union {
    T value_;
  };
  bool has_ = false;
};

}  // namespace zent::syntax

// A heap cell with value semantics, for the recursive parts of the tree.
// Copying copies the node; an empty box prints nothing.
#pragma once

#include <utility>

namespace zent::syntax {

template <class T>
class Box {
 public:
  Box() = default;
  Box(T value) : p_(new T(std::move(value))) {}
  Box(const Box& o) : p_(o.p_ ? new T(*o.p_) : nullptr) {}
  Box(Box&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  Box& operator=(const Box& o) {
    if (this != &o) {
      T* copy = o.p_ ? new T(*o.p_) : nullptr;
      delete p_;
      p_ = copy;
    }
    return *this;
  }
  Box& operator=(Box&& o) noexcept {
    if (this != &o) {
      delete p_;
      p_ = o.p_;
      o.p_ = nullptr;
    }
    return *this;
  }
  ~Box() {
    // Deleting an incomplete type would skip its destructor.
    static_assert(sizeof(T) > 0, "a Box<T> is destroyed where T is complete");
    delete p_;
  }

  explicit operator bool() const { return p_ != nullptr; }
  T& operator*() { return *p_; }
  const T& operator*() const { return *p_; }
  T* operator->() { return p_; }
  const T* operator->() const { return p_; }
  T* get() { return p_; }
  const T* get() const { return p_; }

 private:
  // A plain owning pointer, not std::unique_ptr (docs/compile_cost.md).
  T* p_ = nullptr;
};

}  // namespace zent::syntax

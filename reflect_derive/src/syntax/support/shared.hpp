// A node that copies of a tree share: one heap cell with a count. Used for
// parts that never change once parsed (the expressions inside types), where
// copying a type should not copy its array length.
//
// The count is a plain integer: a tree belongs to one expansion, and an
// expansion runs on one thread. Not std::shared_ptr (docs/compile_cost.md).
#pragma once

#include <cstdint>

namespace zent::syntax {

template <class T>
class Shared {
 public:
  Shared() = default;
  Shared(decltype(nullptr)) {}  // NOLINT: converts as a null pointer does
  // Takes ownership of `value`, which must come from `new`.
  explicit Shared(T* value) : value_(value), count_(value ? new uint32_t(1) : nullptr) {}
  Shared(const Shared& other) : value_(other.value_), count_(other.count_) {
    if (count_) ++*count_;
  }
  Shared(Shared&& other) noexcept : value_(other.value_), count_(other.count_) {
    other.value_ = nullptr;
    other.count_ = nullptr;
  }
  Shared& operator=(const Shared& other) {
    Shared copy(other);
    swap(copy);
    return *this;
  }
  Shared& operator=(Shared&& other) noexcept {
    Shared moved(static_cast<Shared&&>(other));
    swap(moved);
    return *this;
  }
  ~Shared() {
    // Deleting an incomplete type would skip its destructor.
    static_assert(sizeof(T) > 0, "a Shared<T> is destroyed where T is complete");
    if (count_ && --*count_ == 0) {
      delete value_;
      delete count_;
    }
  }

  explicit operator bool() const { return value_ != nullptr; }
  T& operator*() const { return *value_; }
  T* operator->() const { return value_; }
  T* get() const { return value_; }

 private:
  void swap(Shared& other) {
    T* v = value_;
    uint32_t* c = count_;
    value_ = other.value_;
    count_ = other.count_;
    other.value_ = v;
    other.count_ = c;
  }

  T* value_ = nullptr;
  uint32_t* count_ = nullptr;
};

}  // namespace zent::syntax

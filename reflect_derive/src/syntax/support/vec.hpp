// A growable array: what the core uses where std::vector would do, with the
// part of its interface the core needs.
//
// Copying, growing and destroying are written once for all element types
// (vec.cpp); an element type lends only how to copy, move and destroy one
// element, and nothing at all when its bytes can simply be copied. That is a
// fraction of what std::vector compiles for each element type in each file
// (docs/compile_cost.md).
//
// Elements must move without throwing. A copy or a growth that fails (an
// element's copy throws, memory runs out) leaves the array as it was, as
// std::vector does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <type_traits>

namespace zent::syntax {

// True for element types whose bytes can be moved to another address, the
// old bytes then forgotten: trivially copyable types, and the arrays
// themselves, which hold only a pointer to the heap and two counts.
template <class T>
struct IsRelocatable : std::is_trivially_copyable<T> {};

namespace vec_detail {

// A Vec's members, as the code shared by all element types sees them.
struct Buffer {
  void* data = nullptr;
  uint32_t size = 0;
  uint32_t capacity = 0;
};

// Constructs a copy of one element at `to`; destroys one element; moves one
// element to `to` and destroys the original. A null one copies bytes (or,
// to destroy, does nothing).
using CopyOne = void (*)(void* to, const void* from);
using DestroyOne = void (*)(void* at);
using RelocateOne = void (*)(void* to, void* from);

// Copies the elements of `from` into the empty `to`, or throws with `to`
// left empty.
void copy(Buffer& to, const Buffer& from, size_t element, CopyOne copy_one, DestroyOne destroy_one);
// Replaces the elements of `to` by copies of those of `from`; unchanged
// when it throws.
void assign(Buffer& to, const Buffer& from, size_t element, CopyOne copy_one, DestroyOne destroy_one);
// Destroys the elements (the storage stays).
void clear(Buffer& b, size_t element, DestroyOne destroy_one) noexcept;
// Destroys the elements and frees the storage.
void release(Buffer& b, size_t element, DestroyOne destroy_one) noexcept;
// Grows the storage to `capacity` elements (at most UINT32_MAX), the
// elements moved; unchanged when memory runs out.
void reserve(Buffer& b, size_t capacity, size_t element, RelocateOne relocate_one);
// Storage with room for one element more than `b` holds, its capacity in
// `capacity`, for adopt().
void* allocate_grown(const Buffer& b, size_t element, uint32_t& capacity);
// Moves the elements into `fresh` and frees the old storage.
void adopt(Buffer& b, void* fresh, uint32_t capacity, size_t element, RelocateOne relocate_one) noexcept;

template <class T>
struct ElementOps {
  static void copy(void* to, const void* from) { ::new (to) T(*static_cast<const T*>(from)); }
  static void destroy(void* at) { static_cast<T*>(at)->~T(); }
  static void relocate(void* to, void* from) {
    T* old = static_cast<T*>(from);
    ::new (to) T(static_cast<T&&>(*old));
    old->~T();
  }
};

template <class T>
constexpr CopyOne copy_one() {
  return std::is_trivially_copyable<T>::value ? nullptr : &ElementOps<T>::copy;
}
template <class T>
constexpr DestroyOne destroy_one() {
  return std::is_trivially_destructible<T>::value ? nullptr : &ElementOps<T>::destroy;
}
template <class T>
constexpr RelocateOne relocate_one() {
  static_assert(std::is_nothrow_move_constructible<T>::value, "a Vec's elements move without throwing");
  return IsRelocatable<T>::value ? nullptr : &ElementOps<T>::relocate;
}

}  // namespace vec_detail

template <class T>
class Vec {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  Vec() noexcept {}
  // A delegating constructor's object is destroyed when the body throws.
  Vec(size_t count, const T& value) : Vec() { assign(count, value); }
  Vec(std::initializer_list<T> values) : Vec() {
    reserve(values.size());
    for (const T& v : values) push_back(v);
  }
  Vec(const Vec& other) {
    if (other.b_.size) vec_detail::copy(b_, other.b_, sizeof(T), copy_one(), destroy_one());
  }
  Vec(Vec&& other) noexcept : b_(other.b_) { other.b_ = vec_detail::Buffer(); }
  Vec& operator=(const Vec& other) {
    if (this != &other) vec_detail::assign(b_, other.b_, sizeof(T), copy_one(), destroy_one());
    return *this;
  }
  Vec& operator=(Vec&& other) noexcept {
    if (this != &other) {
      vec_detail::release(b_, sizeof(T), destroy_one());
      b_ = other.b_;
      other.b_ = vec_detail::Buffer();
    }
    return *this;
  }
  ~Vec() {
    if (b_.data) vec_detail::release(b_, sizeof(T), destroy_one());
  }

  size_t size() const { return b_.size; }
  size_t capacity() const { return b_.capacity; }
  bool empty() const { return b_.size == 0; }
  T* data() { return static_cast<T*>(b_.data); }
  const T* data() const { return static_cast<const T*>(b_.data); }
  T& operator[](size_t i) { return data()[i]; }
  const T& operator[](size_t i) const { return data()[i]; }
  T& front() { return data()[0]; }
  const T& front() const { return data()[0]; }
  T& back() { return data()[b_.size - 1]; }
  const T& back() const { return data()[b_.size - 1]; }
  T* begin() { return data(); }
  T* end() { return data() + b_.size; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + b_.size; }

  void push_back(const T& value) {
    if (b_.size < b_.capacity) {
      ::new (data() + b_.size) T(value);
      ++b_.size;
    } else {
      // Copied before the storage moves, which `value` may live in.
      T copy(value);
      grow_push(static_cast<T&&>(copy));
    }
  }
  void push_back(T&& value) {
    if (b_.size < b_.capacity) {
      ::new (data() + b_.size) T(static_cast<T&&>(value));
      ++b_.size;
    } else {
      grow_push(static_cast<T&&>(value));
    }
  }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (b_.size < b_.capacity) {
      ::new (data() + b_.size) T(static_cast<Args&&>(args)...);
    } else {
      T value(static_cast<Args&&>(args)...);
      grow_push(static_cast<T&&>(value));
      return back();
    }
    return data()[b_.size++];
  }
  void pop_back() {
    --b_.size;
    data()[b_.size].~T();
  }
  void clear() noexcept { vec_detail::clear(b_, sizeof(T), destroy_one()); }
  void reserve(size_t capacity) {
    if (capacity > b_.capacity) vec_detail::reserve(b_, capacity, sizeof(T), relocate_one());
  }
  friend bool operator==(const Vec& a, const Vec& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!(a[i] == b[i])) return false;
    return true;
  }
  friend bool operator!=(const Vec& a, const Vec& b) { return !(a == b); }

  // `count` copies of `value` in place of the elements; unchanged when it
  // throws.
  void assign(size_t count, const T& value) {
    Vec fresh;
    fresh.reserve(count);
    for (size_t i = 0; i < count; ++i) fresh.push_back(value);
    *this = static_cast<Vec&&>(fresh);
  }

 private:
  static constexpr vec_detail::CopyOne copy_one() { return vec_detail::copy_one<T>(); }
  static constexpr vec_detail::DestroyOne destroy_one() { return vec_detail::destroy_one<T>(); }
  static constexpr vec_detail::RelocateOne relocate_one() { return vec_detail::relocate_one<T>(); }

  // Appends `value` into larger storage: placed there before the elements
  // move, so a `value` that is one of them is still whole.
  void grow_push(T&& value) {
    uint32_t allocated = 0;
    void* fresh = vec_detail::allocate_grown(b_, sizeof(T), allocated);
    ::new (static_cast<T*>(fresh) + b_.size) T(static_cast<T&&>(value));
    vec_detail::adopt(b_, fresh, allocated, sizeof(T), relocate_one());
    ++b_.size;
  }

  vec_detail::Buffer b_;
};

template <class T>
struct IsRelocatable<Vec<T>> : std::true_type {};

}  // namespace zent::syntax

/*
 * Manages storage and element lifetimes for arrays whose element type is known here only as a size
 * in bytes and a few function pointers, a null one meaning that bytes are enough. Growth takes two
 * steps: allocate_grown() obtains larger storage without touching the buffer, then adopt() moves
 * the elements there and frees the old block. What can throw comes before the buffer is changed.
 */
#include "syntax/support/vec.hpp"

#include <cstring>

namespace zent::syntax::vec_detail {

namespace {

char* at(void* data, size_t i, size_t element) { return static_cast<char*>(data) + i * element; }

void* allocate(size_t capacity, size_t element) {
  // Sizes are 32 bits; a request beyond them is memory that cannot be had.
  if (capacity > UINT32_MAX || capacity > SIZE_MAX / element) throw std::bad_alloc();
  return ::operator new(capacity * element);
}

void destroy_all(Buffer& b, size_t element, DestroyOne destroy_one) noexcept {
  if (destroy_one)
    for (uint32_t i = 0; i < b.size; ++i) destroy_one(at(b.data, i, element));
  b.size = 0;
}

}  // namespace

void copy(Buffer& to, const Buffer& from, size_t element, CopyOne copy_one, DestroyOne destroy_one) {
  if (from.size == 0) return;
  void* data = allocate(from.size, element);
  if (!copy_one) {
    std::memcpy(data, from.data, from.size * element);
  } else {
    // Counts the finished copies: if the fourth one throws, `done` is 3 and elements 0 to 2 are
    // destroyed.
    uint32_t done = 0;
    try {
      for (; done < from.size; ++done) copy_one(at(data, done, element), at(from.data, done, element));
    } catch (...) {
      if (destroy_one)
        for (uint32_t i = 0; i < done; ++i) destroy_one(at(data, i, element));
      ::operator delete(data);
      throw;
    }
  }
  to.data = data;
  to.size = from.size;
  to.capacity = from.size;
}

void assign(Buffer& to, const Buffer& from, size_t element, CopyOne copy_one, DestroyOne destroy_one) {
  // Bytes copied in place need no new storage and cannot fail.
  if (!copy_one && from.size <= to.capacity) {
    // memcpy wants valid pointers even for zero bytes, and an empty buffer's may be null.
    if (from.size) std::memcpy(to.data, from.data, from.size * element);
    to.size = from.size;
    return;
  }
  Buffer fresh;
  copy(fresh, from, element, copy_one, destroy_one);
  release(to, element, destroy_one);
  // A Buffer has no destructor, so copying its fields hands the storage over.
  to = fresh;
}

void clear(Buffer& b, size_t element, DestroyOne destroy_one) noexcept { destroy_all(b, element, destroy_one); }

void release(Buffer& b, size_t element, DestroyOne destroy_one) noexcept {
  destroy_all(b, element, destroy_one);
  ::operator delete(b.data);
  b = Buffer();
}

void reserve(Buffer& b, size_t capacity, size_t element, RelocateOne relocate_one) {
  void* fresh = allocate(capacity, element);
  adopt(b, fresh, static_cast<uint32_t>(capacity), element, relocate_one);
}

void* allocate_grown(const Buffer& b, size_t element, uint32_t& capacity) {
  // Capacities run 0, 4, 8, 16; past the 32-bit limit they stay at it, and a buffer already full
  // there throws.
  size_t grown = b.capacity < 4 ? 4 : size_t(b.capacity) * 2;
  if (grown > UINT32_MAX) grown = UINT32_MAX;
  if (grown <= b.size) throw std::bad_alloc();
  void* fresh = allocate(grown, element);
  capacity = static_cast<uint32_t>(grown);
  return fresh;
}

void adopt(Buffer& b, void* fresh, uint32_t capacity, size_t element, RelocateOne relocate_one) noexcept {
  if (b.size) {
    if (!relocate_one)
      std::memcpy(fresh, b.data, b.size * element);
    else
      for (uint32_t i = 0; i < b.size; ++i) relocate_one(at(fresh, i, element), at(b.data, i, element));
  }
  ::operator delete(b.data);
  // `size` is left alone: a caller that put a further element in `fresh` counts it afterwards.
  b.data = fresh;
  b.capacity = capacity;
}

}  // namespace zent::syntax::vec_detail

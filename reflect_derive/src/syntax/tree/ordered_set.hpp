// A set that remembers insertion order and keeps the first of equal
// elements: a vector of the elements plus an open-addressing index of
// positions into it. Hashing and equality are the caller's; by default they
// are the span-blind ones of syntax trees, so two spellings of one type in
// different places count once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "syntax/support/vec.hpp"
#include "syntax/tree/tree_eq.hpp"

namespace zent::syntax {

struct TreeHash {
  template <class Node>
  size_t operator()(const Node& node) const {
    return hash_tree(node);
  }
};

struct SameTree {
  template <class Node>
  bool operator()(const Node& a, const Node& b) const {
    return same_tree(a, b);
  }
};

template <class T, class Hash = TreeHash, class Eq = SameTree>
class OrderedSet {
 public:
  using const_iterator = typename Vec<T>::const_iterator;

  explicit OrderedSet(Hash hash = Hash(), Eq eq = Eq()) : hash_(std::move(hash)), eq_(std::move(eq)) {}

  // Adds `value` unless an equal element is present; true when it was added.
  bool insert(const T& value) { return insert_hashed(value, hash_(value)); }
  bool insert(T&& value) {
    size_t h = hash_(value);
    return insert_hashed(std::move(value), h);
  }

  bool contains(const T& value) const { return find(value, hash_(value)) != kEmpty; }

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const T& operator[](size_t i) const { return items_[i]; }
  const Vec<T>& items() const { return items_; }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

 private:
  static constexpr uint32_t kEmpty = UINT32_MAX;

  // The slot's element position, or kEmpty when no element equals `value`.
  uint32_t find(const T& value, size_t h) const {
    if (slots_.empty()) return kEmpty;
    size_t mask = slots_.size() - 1;
    for (size_t s = h & mask;; s = (s + 1) & mask) {
      uint32_t at = slots_[s];
      if (at == kEmpty) return kEmpty;
      if (hashes_[at] == h && eq_(items_[at], value)) return at;
    }
  }

  template <class V>
  bool insert_hashed(V&& value, size_t h) {
    if (find(value, h) != kEmpty) return false;
    // Keep the table at most half full so probe runs stay short.
    if ((items_.size() + 1) * 2 > slots_.size()) grow();
    place(static_cast<uint32_t>(items_.size()), h);
    items_.push_back(std::forward<V>(value));
    hashes_.push_back(h);
    return true;
  }

  void place(uint32_t at, size_t h) {
    size_t mask = slots_.size() - 1;
    size_t s = h & mask;
    while (slots_[s] != kEmpty) s = (s + 1) & mask;
    slots_[s] = at;
  }

  void grow() {
    slots_.assign(slots_.empty() ? 8 : slots_.size() * 2, kEmpty);
    for (uint32_t i = 0; i < hashes_.size(); ++i) place(i, hashes_[i]);
  }

  Vec<T> items_;
  Vec<size_t> hashes_;
  Vec<uint32_t> slots_;
  Hash hash_;
  Eq eq_;
};

}  // namespace zent::syntax

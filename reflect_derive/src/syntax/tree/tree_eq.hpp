// Equality and hashing of syntax-tree nodes that ignore spans: two nodes are
// the same when they print to the same token trees. Every node type has a
// `to_tokens(const Node&, TokenStream&)` found by argument-dependent lookup.
#pragma once

#include <cstddef>

#include "syntax/tokens/token.hpp"

namespace zent::syntax {

size_t hash_tokens(const TokenStream& tokens);

template <class Node>
bool same_tree(const Node& a, const Node& b) {
  TokenStream x, y;
  to_tokens(a, x);
  to_tokens(b, y);
  return same_tokens(x, y);
}

template <class Node>
size_t hash_tree(const Node& node) {
  TokenStream x;
  to_tokens(node, x);
  return hash_tokens(x);
}

}  // namespace zent::syntax

// Finds the items the derive and trait parsers read in a Rust source file:
// every `struct`, `enum`, `union` and `trait` definition at the top level and
// in inline modules. Everything else is stepped over coarsely: an item ends
// at its first `;` or brace group, so function bodies, impl blocks and macro
// invocations (whose contents are not items) are never entered.
#pragma once

#include <vector>

#include "syntax/tokens/token.hpp"

namespace zent::expand {

enum class ItemKind { DeriveInput, Trait };

struct FoundItem {
  ItemKind kind;
  syntax::Cursor begin;  // the first outer attribute, or the item itself
  syntax::Span scope;    // what an error at the end of the enclosing level blames
};

// `top_scope` is blamed for errors at the end of the file.
std::vector<FoundItem> find_items(const syntax::TokenStream& tokens, syntax::Span top_scope);

}  // namespace zent::expand

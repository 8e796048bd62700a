// `#[reflect_trait]`: the trait as written, followed by the type data
// `ReflectX` that turns a reflected value of a registered type into a
// `dyn X`, by shared reference, mutable reference or box.
#pragma once

#include "syntax/items/trait_item.hpp"
#include "syntax/parse/parse_stream.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::derive {

struct TraitInfo {
  // Its attributes are the outer ones written before it.
  syntax::ItemTrait item_trait;

  // Outer attributes, then `pub` or `trait` must come next (so `unsafe
  // trait` needs a visibility), then the trait. Throws syntax::Error.
  static TraitInfo parse(syntax::ParseStream& input);
};

namespace trait_reflection {

// The whole expansion; `args` is never read. A faulty input gives only its
// compile error, without the trait.
syntax::TokenStream reflect_trait(const syntax::TokenStream& args, const syntax::TokenStream& input);

}  // namespace trait_reflection

}  // namespace zent::derive

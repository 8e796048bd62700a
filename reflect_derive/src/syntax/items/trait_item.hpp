// A trait definition and the items of its body, as `#[reflect_trait]` reads
// them.
#pragma once

#include <cstdint>
#include <optional>

#include "syntax/expr/expr.hpp"
#include "syntax/generics/generics.hpp"
#include "syntax/items/attr.hpp"
#include "syntax/items/signature.hpp"
#include "syntax/items/visibility.hpp"
#include "syntax/parse/parse_stream.hpp"
#include "syntax/support/maybe.hpp"
#include "syntax/support/one_of.hpp"
#include "syntax/support/vec.hpp"
#include "syntax/tree/punctuated.hpp"
#include "syntax/types/types.hpp"

namespace zent::syntax {

struct TraitItemConst {
  Vec<Attribute> attrs;
  Span const_token;
  Ident ident;  // `_` allowed
  Span colon;
  Type ty;
  std::optional<Span> eq;
  Maybe<Expr> default_value;  // set exactly when `eq` is
  Span semi;
};

struct TraitItemFn {
  Vec<Attribute> attrs;  // outer only: the body keeps its inner ones
  Signature sig;
  // The default body, kept as the brace group's tokens (braces included);
  // empty when the item ends with `;`.
  TokenStream body;
  std::optional<Span> semi;
};

// `type Item<'a>: Bound where Self: 'a = Default;`
struct TraitItemType {
  Vec<Attribute> attrs;
  Span type_token;
  Ident ident;
  Generics generics;
  std::optional<Span> colon;
  Punctuated<TypeParamBound> bounds;
  std::optional<Span> eq;
  Maybe<Type> default_type;  // set exactly when `eq` is
  // The where clause (in generics) was written after the default.
  bool where_after_default = false;
  Span semi;
};

struct TraitItemMacro {
  Vec<Attribute> attrs;
  Macro mac;
  std::optional<Span> semi;  // none after a brace-delimited body
};

enum class TraitItemKind : uint8_t { Const, Fn, Type, Macro, Verbatim };

// One item of a trait's body. Forms the compiler rejects inside a trait but
// that parse (a visibility, `default`, generic constants) are kept as tokens.
struct TraitItem {
  TraitItemKind kind = TraitItemKind::Verbatim;
  // Verbatim tokens first, so that a default item is an empty Verbatim one.
  OneOf<TokenStream, TraitItemConst, TraitItemFn, TraitItemType, TraitItemMacro> value;

  const TraitItemConst* as_const() const { return value.get_if<TraitItemConst>(); }
  const TraitItemFn* as_fn() const { return value.get_if<TraitItemFn>(); }
  const TraitItemType* as_type() const { return value.get_if<TraitItemType>(); }
  const TraitItemMacro* as_macro() const { return value.get_if<TraitItemMacro>(); }
};
// Compiled in trait_item.cpp alone, also where one_of_impl.hpp is in sight.
extern template class OneOf<TokenStream, TraitItemConst, TraitItemFn, TraitItemType, TraitItemMacro>;

struct ItemTrait {
  Vec<Attribute> attrs;  // outer, then the body's inner ones
  Visibility vis;
  std::optional<Span> unsafety;
  std::optional<Span> auto_token;
  Span trait_token;
  Ident ident;
  Generics generics;
  std::optional<Span> colon;
  Punctuated<TypeParamBound> supertraits;
  GroupSpan brace;
  Vec<TraitItem> items;

  // As for DeriveInput: moves out of line, copies where they are made.
  ItemTrait();
  ItemTrait(const ItemTrait& other) = default;
  ItemTrait(ItemTrait&& other) noexcept;
  ItemTrait& operator=(const ItemTrait& other) = default;
  ItemTrait& operator=(ItemTrait&& other) noexcept;
  ~ItemTrait();
};

// A trait definition with its outer attributes. A trait alias
// (`trait A = B;`) is not one: "expected curly braces" at the `=`.
ItemTrait parse_item_trait(ParseStream& input);
TraitItem parse_trait_item(ParseStream& input);

void to_tokens(const TraitItem& item, TokenStream& out);
void to_tokens(const ItemTrait& item, TokenStream& out);

}  // namespace zent::syntax

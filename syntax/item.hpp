// The items the macros read: the input of a derive (a struct, enum or union)
// and a trait definition. Each node prints back the tokens it was parsed from,
// spans included.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "syntax/attr.hpp"
#include "syntax/expr.hpp"
#include "syntax/generics.hpp"
#include "syntax/maybe.hpp"
#include "syntax/one_of.hpp"
#include "syntax/parse_stream.hpp"
#include "syntax/pattern.hpp"
#include "syntax/punctuated.hpp"
#include "syntax/types.hpp"
#include "syntax/visibility.hpp"

namespace zent::syntax {

// `#[a] pub name: T` in braces, `#[a] pub T` in parentheses.
struct Field {
  std::vector<Attribute> attrs;
  Visibility vis;
  Maybe<Ident> ident;  // none for a tuple field
  Span colon;                  // meaningful when `ident` is set
  Type ty;
};

enum class FieldsKind : uint8_t { Named, Unnamed, Unit };

struct Fields {
  FieldsKind kind = FieldsKind::Unit;
  GroupSpan group;  // braces or parentheses; unused for Unit
  Punctuated<Field> fields;

  bool empty() const { return fields.empty(); }
  size_t size() const { return fields.size(); }
  const Field& operator[](size_t i) const { return fields.items[i]; }
  auto begin() const { return fields.items.begin(); }
  auto end() const { return fields.items.end(); }
};

// `#[a] Name { .. } = 3`
struct Variant {
  std::vector<Attribute> attrs;
  // The grammar allows one and the compiler rejects it; kept so that the
  // variant prints as written and the compiler reports it.
  Visibility vis;
  Ident ident;
  Fields fields;
  std::optional<Span> eq;
  Maybe<Expr> discriminant;  // set exactly when `eq` is
};

enum class DataKind : uint8_t { Struct, Enum, Union };

struct DeriveInput {
  std::vector<Attribute> attrs;
  Visibility vis;
  DataKind kind = DataKind::Struct;
  Span keyword;  // `struct`, `enum` or `union`
  Ident ident;
  // The where clause lives in generics.where_clause; a tuple or unit struct
  // prints it after the fields, as it is written.
  Generics generics;
  Fields fields;  // struct and union (always Named for a union)
  std::optional<Span> semi;  // tuple and unit structs
  GroupSpan brace;  // enum
  Punctuated<Variant> variants;  // enum

  // Built, moved and destroyed by code compiled once, with the parser, not in
  // each macro that holds one. Nothing copies one often: copies compile where
  // they are made.
  DeriveInput();
  DeriveInput(const DeriveInput& other) = default;
  DeriveInput(DeriveInput&& other) noexcept;
  DeriveInput& operator=(const DeriveInput& other) = default;
  DeriveInput& operator=(DeriveInput&& other) noexcept;
  ~DeriveInput();
};

// The input of a derive: outer attributes, visibility, then `struct`, `enum`
// or `union` ("expected one of: `struct`, `enum`, `union`" otherwise).
DeriveInput parse_derive_input(ParseStream& input);
Fields parse_fields_named(ParseStream& input);
Fields parse_fields_unnamed(ParseStream& input);
Field parse_field_named(ParseStream& input);
Field parse_field_unnamed(ParseStream& input);
Variant parse_variant(ParseStream& input);

void to_tokens(const Field& field, TokenStream& out);
void to_tokens(const Fields& fields, TokenStream& out);
void to_tokens(const Variant& variant, TokenStream& out);
void to_tokens(const DeriveInput& input, TokenStream& out);

// `self`, `&self`, `&'a mut self`, `mut self`, `self: Box<Self>`.
struct Receiver {
  std::optional<Span> ampersand;
  Maybe<Lifetime> lifetime;
  std::optional<Span> mutability;
  Span self_token;
  std::optional<Span> colon;
  Maybe<Type> ty;  // set exactly when `colon` is
};

// `pat: T`
struct PatType {
  Pat pat;
  Span colon;
  Type ty;
};

struct FnArg {
  std::vector<Attribute> attrs;
  OneOf<Receiver, PatType> value;

  const Receiver* receiver() const { return value.get_if<Receiver>(); }
  const PatType* typed() const { return value.get_if<PatType>(); }
};
// Compiled in signature.cpp alone, also where one_of_impl.hpp is in sight.
extern template class OneOf<Receiver, PatType>;

// `...` or `args: ...` ending a foreign function's parameters.
struct Variadic {
  std::vector<Attribute> attrs;
  Maybe<Pat> pat;
  Span colon;  // meaningful when `pat` is set
  Span dots;
  std::optional<Span> comma;
};

// `const async unsafe extern "C" fn name<T>(args) -> R where ...`
struct Signature {
  std::optional<Span> constness;
  std::optional<Span> asyncness;
  std::optional<Span> unsafety;
  Maybe<Abi> abi;
  Span fn_token;
  Ident ident;
  Generics generics;  // the where clause follows the return type
  GroupSpan paren;
  Punctuated<FnArg> inputs;
  Maybe<Variadic> variadic;
  ReturnType output;

  // Compiled once, with the signature parser, not in every trait item form.
  Signature();
  Signature(const Signature& other);
  Signature(Signature&& other) noexcept;
  Signature& operator=(const Signature& other);
  Signature& operator=(Signature&& other) noexcept;
  ~Signature();
};

struct TraitItemConst {
  std::vector<Attribute> attrs;
  Span const_token;
  Ident ident;  // `_` allowed
  Span colon;
  Type ty;
  std::optional<Span> eq;
  Maybe<Expr> default_value;  // set exactly when `eq` is
  Span semi;
};

struct TraitItemFn {
  std::vector<Attribute> attrs;  // outer only: the body keeps its inner ones
  Signature sig;
  // The default body, kept as the brace group's tokens (braces included);
  // empty when the item ends with `;`.
  TokenStream body;
  std::optional<Span> semi;
};

// `type Item<'a>: Bound where Self: 'a = Default;`
struct TraitItemType {
  std::vector<Attribute> attrs;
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
  std::vector<Attribute> attrs;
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
  std::vector<Attribute> attrs;  // outer, then the body's inner ones
  Visibility vis;
  std::optional<Span> unsafety;
  std::optional<Span> auto_token;
  Span trait_token;
  Ident ident;
  Generics generics;
  std::optional<Span> colon;
  Punctuated<TypeParamBound> supertraits;
  GroupSpan brace;
  std::vector<TraitItem> items;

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
Signature parse_signature(ParseStream& input);

void to_tokens(const Receiver& receiver, TokenStream& out);
void to_tokens(const FnArg& arg, TokenStream& out);
void to_tokens(const Signature& sig, TokenStream& out);
void to_tokens(const TraitItem& item, TokenStream& out);
void to_tokens(const ItemTrait& item, TokenStream& out);

}  // namespace zent::syntax

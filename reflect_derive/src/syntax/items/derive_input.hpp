// The input of a derive: a struct, enum or union with its fields and
// variants. Each node prints back the tokens it was parsed from, spans
// included.
#pragma once

#include <cstdint>
#include <optional>

#include "syntax/expr/expr.hpp"
#include "syntax/generics/generics.hpp"
#include "syntax/items/attr.hpp"
#include "syntax/items/visibility.hpp"
#include "syntax/parse/parse_stream.hpp"
#include "syntax/support/maybe.hpp"
#include "syntax/support/vec.hpp"
#include "syntax/tree/punctuated.hpp"
#include "syntax/types/types.hpp"

namespace zent::syntax {

// `#[a] pub name: T` in braces, `#[a] pub T` in parentheses.
struct Field {
  Vec<Attribute> attrs;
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
  Vec<Attribute> attrs;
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
  Vec<Attribute> attrs;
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

  // Built, moved and destroyed by code compiled once, with the parser
  // (docs/compile_cost.md); nothing copies one often.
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

}  // namespace zent::syntax

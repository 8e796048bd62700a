// Generic parameter declarations and where clauses, and their split for an
// implementation: `impl<IG> Trait for Type<TG> where WC`.
#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include "syntax/support/maybe.hpp"
#include "syntax/support/one_of.hpp"
#include "syntax/support/std_compat.hpp"
#include "syntax/types/types.hpp"

namespace zent::syntax {

// `#[attr] T: Bound = Default`, also `_` (accepted, as the ecosystem does).
struct TypeParam {
  TokenStream attrs;
  Ident ident;
  std::optional<Span> colon;
  Punctuated<TypeParamBound> bounds;
  std::optional<Span> eq;
  Maybe<Type> default_type;
};

// `#[attr] const N: usize = 3`
struct ConstParam {
  TokenStream attrs;
  Span const_token;
  Ident ident;
  Span colon;
  Type ty;
  std::optional<Span> eq;
  ExprRef default_value;  // null when there is no default
};

struct GenericParam {
  OneOf<LifetimeParam, TypeParam, ConstParam> value;

  GenericParam() = default;
  template <class T, class = std::enable_if_t<!std::is_same_v<zent::remove_cvref_t<T>, GenericParam>>>
  GenericParam(T&& form) : value(std::forward<T>(form)) {}

  const LifetimeParam* lifetime() const { return value.get_if<LifetimeParam>(); }
  const TypeParam* type() const { return value.get_if<TypeParam>(); }
  const ConstParam* const_param() const { return value.get_if<ConstParam>(); }
  LifetimeParam* lifetime() { return value.get_if<LifetimeParam>(); }
  TypeParam* type() { return value.get_if<TypeParam>(); }
  ConstParam* const_param() { return value.get_if<ConstParam>(); }
};
// Compiled in generics.cpp alone, also where one_of_impl.hpp is in sight.
extern template class OneOf<LifetimeParam, TypeParam, ConstParam>;

// `'a: 'b + 'c`
struct PredicateLifetime {
  Lifetime lifetime;
  Span colon;
  Punctuated<Lifetime> bounds;
};

// `for<'a> T: Bound + 'a`
struct PredicateType {
  Maybe<BoundLifetimes> lifetimes;
  Type bounded_ty;
  Span colon;
  Punctuated<TypeParamBound> bounds;
};

struct WherePredicate {
  OneOf<PredicateLifetime, PredicateType> value;

  WherePredicate() = default;
  template <class T, class = std::enable_if_t<!std::is_same_v<zent::remove_cvref_t<T>, WherePredicate>>>
  WherePredicate(T&& form) : value(std::forward<T>(form)) {}

  const PredicateLifetime* lifetime() const { return value.get_if<PredicateLifetime>(); }
  const PredicateType* type() const { return value.get_if<PredicateType>(); }
};
extern template class OneOf<PredicateLifetime, PredicateType>;

struct WhereClause {
  Span where_token;
  Punctuated<WherePredicate> predicates;
};

struct Generics {
  std::optional<Span> lt;
  Punctuated<GenericParam> params;
  std::optional<Span> gt;
  Maybe<WhereClause> where_clause;

  // Compiled once, in generics.cpp (docs/compile_cost.md).
  Generics();
  Generics(const Generics& other);
  Generics(Generics&& other) noexcept;
  Generics& operator=(const Generics& other);
  Generics& operator=(Generics&& other) noexcept;
  ~Generics();

  bool empty() const { return params.empty(); }
  size_t type_param_count() const;
  size_t lifetime_count() const;
};

// `<...>` if the next token is `<`, else empty generics. The where clause is
// not part of it: parse it where the item puts it and store it.
Generics parse_generics(ParseStream& input);
// `where ...` ends before `{`, `;`, `=`, a lone `:` or `,` that cannot start
// a predicate, or the end of the input.
WhereClause parse_where_clause(ParseStream& input);
// A where clause if the next token is `where`.
Maybe<WhereClause> parse_optional_where_clause(ParseStream& input);
WherePredicate parse_where_predicate(ParseStream& input);
GenericParam parse_generic_param(ParseStream& input);
TypeParam parse_type_param(ParseStream& input);
ConstParam parse_const_param(ParseStream& input);

// The declaration, lifetimes first as the compiler requires; nothing when
// there is no parameter. The where clause is printed on its own.
void to_tokens(const Generics& generics, TokenStream& out);
void to_tokens(const GenericParam& param, TokenStream& out);
void to_tokens(const TypeParam& param, TokenStream& out);
void to_tokens(const ConstParam& param, TokenStream& out);
// Nothing when there is no predicate.
void to_tokens(const WhereClause& where_clause, TokenStream& out);
void to_tokens(const WherePredicate& predicate, TokenStream& out);

// After `impl`: the parameters with their bounds, no defaults.
void impl_generics_to_tokens(const Generics& generics, TokenStream& out);
// After the type: the parameter names only (`<'a, T, N>`).
void type_generics_to_tokens(const Generics& generics, TokenStream& out);

// The split as views into one Generics value.
struct ImplGenerics {
  const Generics* generics;
};
struct TypeGenerics {
  const Generics* generics;
};
inline void to_tokens(const ImplGenerics& g, TokenStream& out) { impl_generics_to_tokens(*g.generics, out); }
inline void to_tokens(const TypeGenerics& g, TokenStream& out) { type_generics_to_tokens(*g.generics, out); }

struct SplitGenerics {
  ImplGenerics impl_generics;
  TypeGenerics type_generics;
  const WhereClause* where_clause;  // null when none was written
};
SplitGenerics split_for_impl(const Generics& generics);

}  // namespace zent::syntax

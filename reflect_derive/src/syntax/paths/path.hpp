// Paths as types, traits, expressions and modules name things: `a::b<T>`,
// `::std::vec::Vec::<u8>`, `Fn(A) -> B`, `Iterator<Item = T>`, and the
// qualified forms `<T as Trait>::X` and `<T>::X`.
#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include "syntax/parse/parse_stream.hpp"
#include "syntax/support/one_of.hpp"
#include "syntax/support/shared.hpp"
#include "syntax/support/std_compat.hpp"
#include "syntax/tree/punctuated.hpp"

namespace zent::syntax {

struct Type;
struct TypeParamBound;
// Owned by the expression parser. Expressions inside types (array lengths,
// const arguments) never change once parsed, so copies of a tree share them.
struct Expr;
using ExprRef = Shared<const Expr>;

struct AngleBracketedGenericArguments;

// `Item = T`, `Item<'a> = T`.
struct AssocType {
  Ident ident;
  Box<AngleBracketedGenericArguments> generics;  // empty when none
  Span eq;
  Box<Type> ty;
};

// `N = 3`, `N = { 1 + 2 }`.
struct AssocConst {
  Ident ident;
  Box<AngleBracketedGenericArguments> generics;
  Span eq;
  ExprRef value;
};

// `Item: Bound + 'a`.
struct Constraint {
  Ident ident;
  Box<AngleBracketedGenericArguments> generics;
  Span colon;
  Punctuated<TypeParamBound> bounds;
};

// One argument between angle brackets. A bare path such as `N` parses as a
// type: only literals and blocks are const arguments.
struct GenericArgument {
  // Lifetime, Type, Const, AssocType, AssocConst, Constraint
  OneOf<Lifetime, Box<Type>, ExprRef, AssocType, AssocConst, Constraint> value;

  GenericArgument() = default;
  template <class T, class = std::enable_if_t<!std::is_same_v<zent::remove_cvref_t<T>, GenericArgument>>>
  GenericArgument(T&& form) : value(std::forward<T>(form)) {}

  const Lifetime* lifetime() const { return value.get_if<Lifetime>(); }
  const Type* type() const {
    auto* t = value.get_if<Box<Type>>();
    return t ? t->get() : nullptr;
  }
  const Expr* const_expr() const {
    auto* e = value.get_if<ExprRef>();
    return e ? e->get() : nullptr;
  }
  const AssocType* assoc_type() const { return value.get_if<AssocType>(); }
  const AssocConst* assoc_const() const { return value.get_if<AssocConst>(); }
  const Constraint* constraint() const { return value.get_if<Constraint>(); }
};
// Compiled in path.cpp alone, also where one_of_impl.hpp is in sight.
extern template class OneOf<Lifetime, Box<Type>, ExprRef, AssocType, AssocConst, Constraint>;

// `<'a, T, N = 3>`, or the turbofish `::<T>` when `colon2` is set.
struct AngleBracketedGenericArguments {
  std::optional<Span> colon2;
  Span lt;
  Punctuated<GenericArgument> args;
  Span gt;
};

// `-> T`, or nothing.
struct ReturnType {
  std::optional<Span> arrow;
  Box<Type> ty;  // set exactly when `arrow` is

  bool is_default() const { return !arrow; }
};

// `(A, B) -> C` after `Fn`. `colon2` keeps the rare `Fn::(A)`.
struct ParenthesizedGenericArguments {
  std::optional<Span> colon2;
  GroupSpan paren;
  Punctuated<Type> inputs;
  ReturnType output;
};

// What a segment without `<...>` or `(...)` holds.
struct NoPathArguments {};

struct PathArguments {
  OneOf<NoPathArguments, AngleBracketedGenericArguments, ParenthesizedGenericArguments> value;

  PathArguments() = default;
  template <class T, class = std::enable_if_t<!std::is_same_v<zent::remove_cvref_t<T>, PathArguments>>>
  PathArguments(T&& form) : value(std::forward<T>(form)) {}

  bool is_none() const { return value.is<NoPathArguments>(); }
  const AngleBracketedGenericArguments* angle() const { return value.get_if<AngleBracketedGenericArguments>(); }
  AngleBracketedGenericArguments* angle() { return value.get_if<AngleBracketedGenericArguments>(); }
  const ParenthesizedGenericArguments* paren() const { return value.get_if<ParenthesizedGenericArguments>(); }
};
extern template class OneOf<NoPathArguments, AngleBracketedGenericArguments, ParenthesizedGenericArguments>;

struct PathSegment {
  Ident ident;
  PathArguments arguments;
};

// `::a::b<T>`: the spans of the `::` between segments are the separators.
struct Path {
  std::optional<Span> leading_colon;
  Punctuated<PathSegment> segments;

  // Compiled once, in path.cpp (docs/compile_cost.md): generators copy paths
  // all over.
  Path();
  Path(const Path& other);
  Path(Path&& other) noexcept;
  Path& operator=(const Path& other);
  Path& operator=(Path&& other) noexcept;
  ~Path();

  // The identifier when the path is one segment without `::` or arguments.
  const Ident* get_ident() const;
  bool is_ident(std::string_view name) const {
    const Ident* i = get_ident();
    return i && i->text == name;
  }
  // No segment has arguments.
  bool is_mod_style() const;
  // A one-segment path of `ident`.
  static Path from(Ident ident);
};

// The `<T as Trait>` of `<T as Trait>::X`: the first `position` segments of
// the path that follows belong to the trait (0 for `<T>::X`, where the `::`
// after `>` is the path's leading colon).
struct QSelf {
  Span lt;
  Box<Type> ty;
  size_t position = 0;
  std::optional<Span> as_token;
  Span gt;
};

// How a path may carry generic arguments.
enum class PathStyle : uint8_t {
  Type,  // `<` after a segment starts arguments: `Vec<T>`
  Expr,  // only the turbofish does: `Vec::<T>::new`
  Mod,   // no arguments at all: `a::b::c`
};

// `name!(...)`, `name![...]`, `name! {...}`: the body is kept as tokens.
struct Macro {
  Path path;
  Span bang;
  Delimiter delimiter = Delimiter::Parenthesis;
  GroupSpan group;
  TokenStream tokens;
};

// The errors are the ecosystem parser's: "expected identifier", "expected
// `,`", "expected `>`", "expected path segment after `::`" and so on.
Path parse_path(ParseStream& input, PathStyle style = PathStyle::Type);
// The segments that follow a parsed path (`::c::d`), stopping before `::(`.
void parse_path_rest(ParseStream& input, Path& path, PathStyle style);
PathSegment parse_path_segment(ParseStream& input, PathStyle style = PathStyle::Type);
// A path that may start with `<T as Trait>` (Type or Expr style).
std::pair<std::optional<QSelf>, Path> parse_qpath(ParseStream& input, PathStyle style);
// `<...>`, after an optional `::`.
AngleBracketedGenericArguments parse_angle_bracketed(ParseStream& input);
GenericArgument parse_generic_argument(ParseStream& input);
ParenthesizedGenericArguments parse_parenthesized_arguments(ParseStream& input);
// `-> T` (no `+` in T), or nothing.
ReturnType parse_return_type(ParseStream& input);
// A const argument or default: a literal (`3`, `-1`, `true`), an identifier
// or a block.
ExprRef parse_const_argument(ParseStream& input);
// `!` and a delimited group after a parsed path ("expected delimiter").
Macro parse_macro_rest(ParseStream& input, Path path);

void to_tokens(const Path& path, TokenStream& out);
void to_tokens(const PathSegment& segment, TokenStream& out);
void to_tokens(const PathArguments& arguments, TokenStream& out);
void to_tokens(const AngleBracketedGenericArguments& arguments, TokenStream& out);
void to_tokens(const ParenthesizedGenericArguments& arguments, TokenStream& out);
void to_tokens(const GenericArgument& argument, TokenStream& out);
void to_tokens(const ReturnType& output, TokenStream& out);
void to_tokens(const Macro& mac, TokenStream& out);
// `<T as Trait>::X` from its two halves.
void qpath_to_tokens(const std::optional<QSelf>& qself, const Path& path, TokenStream& out);

}  // namespace zent::syntax

// The path nodes hold types by value through Box, which needs the complete
// type wherever a path is copied or destroyed.
#include "syntax/types/types.hpp"

// The type grammar: every form a Rust type can take, with the bounds that
// trait objects, `impl Trait` and generic parameters share.
#pragma once

#include <new>
#include <optional>
#include <type_traits>
#include <utility>

#include "syntax/paths/path.hpp"
#include "syntax/support/maybe.hpp"
#include "syntax/support/one_of.hpp"
#include "syntax/support/std_compat.hpp"

namespace zent::syntax {

// `'a` in `for<'a>`, or a lifetime parameter `#[attr] 'a: 'b + 'c`.
// Attributes are kept as their tokens (`#` and the bracket group, repeated).
struct LifetimeParam {
  TokenStream attrs;
  Lifetime lifetime;
  std::optional<Span> colon;
  Punctuated<Lifetime> bounds;
};

// `for<'a, 'b>`.
struct BoundLifetimes {
  Span for_token;
  Span lt;
  Punctuated<LifetimeParam> lifetimes;
  Span gt;
};

// `Trait`, `?Sized`, `for<'a> Fn(&'a T)`, `(Trait)`.
struct TraitBound {
  // The invisible group around the whole bound when a macro substituted it
  // (`T: $bound`).
  Maybe<GroupSpan> group;
  Maybe<GroupSpan> paren;
  std::optional<Span> maybe;  // `?`
  Maybe<BoundLifetimes> lifetimes;
  Path path;
};

// A trait bound, a lifetime, or tokens kept as written for the forms the
// tree does not model (`~const Trait`, `const Trait`, `use<'a, T>`).
struct TypeParamBound {
  OneOf<TraitBound, Lifetime, TokenStream> value;

  TypeParamBound() = default;
  template <class T, class = std::enable_if_t<!std::is_same_v<zent::remove_cvref_t<T>, TypeParamBound>>>
  TypeParamBound(T&& form) : value(std::forward<T>(form)) {}

  const TraitBound* trait() const { return value.get_if<TraitBound>(); }
  TraitBound* trait() { return value.get_if<TraitBound>(); }
  const Lifetime* lifetime() const { return value.get_if<Lifetime>(); }
  const TokenStream* verbatim() const { return value.get_if<TokenStream>(); }
};
extern template class OneOf<TraitBound, Lifetime, TokenStream>;

// `[T; N]`
struct TypeArray {
  GroupSpan bracket;
  Box<Type> elem;
  Span semi;
  ExprRef len;
};

// `extern "C"`
struct Abi {
  Span extern_token;
  Maybe<Literal> name;
};

// `name: T`, `_: T`, or `T` in a function pointer's parameters.
struct BareFnArg {
  TokenStream attrs;
  Maybe<Ident> name;
  Span colon;  // meaningful when `name` is set
  Box<Type> ty;
};

// `...`, `args: ...` at the end of a function pointer's parameters.
struct BareVariadic {
  TokenStream attrs;
  Maybe<Ident> name;
  Span colon;
  Span dots;
  std::optional<Span> comma;
};

// `for<'a> unsafe extern "C" fn(a: u8, ...) -> T`
struct TypeBareFn {
  Maybe<BoundLifetimes> lifetimes;
  std::optional<Span> unsafety;
  Maybe<Abi> abi;
  Span fn_token;
  GroupSpan paren;
  Punctuated<BareFnArg> inputs;
  Maybe<BareVariadic> variadic;
  ReturnType output;
};

// A type inside an invisible group, as a macro substitutes a captured type.
struct TypeGroup {
  GroupSpan group;
  Box<Type> elem;
};

struct TypeImplTrait {
  Span impl_token;
  Punctuated<TypeParamBound> bounds;
};

struct TypeInfer {
  Span underscore;
};

struct TypeMacro {
  Macro mac;
};

struct TypeNever {
  Span bang;
};

// `(T)`
struct TypeParen {
  GroupSpan paren;
  Box<Type> elem;
};

struct TypePath {
  std::optional<QSelf> qself;
  Path path;
};

// `*const T`, `*mut T`
struct TypePtr {
  Span star;
  std::optional<Span> const_token;
  std::optional<Span> mutability;
  Box<Type> elem;
};

// `&'a mut T`
struct TypeReference {
  Span and_token;
  Maybe<Lifetime> lifetime;
  std::optional<Span> mutability;
  Box<Type> elem;
};

// `[T]`
struct TypeSlice {
  GroupSpan bracket;
  Box<Type> elem;
};

// `dyn A + B + 'a`, or the same without `dyn` where the grammar allows it.
struct TypeTraitObject {
  std::optional<Span> dyn_token;
  Punctuated<TypeParamBound> bounds;
};

// `()`, `(T,)`, `(A, B)`
struct TypeTuple {
  GroupSpan paren;
  Punctuated<Type> elems;
};

// Tokens of a type form the tree does not model (`dyn* Trait`).
struct TypeVerbatim {
  TokenStream tokens;
};

// The forms are listed once, in type_forms.def.
enum class TypeKind : uint8_t {
#define ZENT_TYPE_FORM(Kind, Form, member) Kind,
#include "syntax/types/type_forms.def"
};

template <class T>
struct TypeKindOf;
#define ZENT_TYPE_FORM(Kind, Form, member) \
  template <> struct TypeKindOf<Form> { static constexpr TypeKind value = TypeKind::Kind; };
#include "syntax/types/type_forms.def"

// One of the forms above, tagged by its kind. A hand-made union rather than
// std::variant: the variant's copy, move and visit machinery over fifteen
// forms cost seconds of compile time, and everything here but the converting
// constructor is compiled once, in the type parser.
struct Type {
  Type();  // an empty path
  template <class T, class Form = zent::remove_cvref_t<T>, TypeKind K = TypeKindOf<Form>::value>
  Type(T&& form) : kind_(K) {
    new (&forms_) Form(static_cast<T&&>(form));
  }
  Type(const Type& other);
  Type(Type&& other) noexcept;
  Type& operator=(const Type& other);
  Type& operator=(Type&& other) noexcept;
  ~Type();

  TypeKind kind() const { return kind_; }

  template <class T>
  const T* as() const {
    return kind_ == TypeKindOf<T>::value ? reinterpret_cast<const T*>(&forms_) : nullptr;
  }
  template <class T>
  T* as() {
    return kind_ == TypeKindOf<T>::value ? reinterpret_cast<T*>(&forms_) : nullptr;
  }
  template <class T>
  bool is() const {
    return kind_ == TypeKindOf<T>::value;
  }

 private:
  // Every member starts at the union's address, which as() relies on.
  union Forms {
    Forms() {}
    ~Forms() {}
#define ZENT_TYPE_FORM(Kind, Form, member) Form member;
#include "syntax/types/type_forms.def"
  };

  TypeKind kind_;
  Forms forms_;
};

// A type, `+` allowed: `dyn A + B`, bare `A + 'a`.
Type parse_type(ParseStream& input);
// A type where `+` ends it (after `&`, `*const`, `->`, `as`). With
// `allow_group_generic` false, an invisible group followed by `<` stays a
// group (what an `as` cast needs before a comparison).
Type parse_type_no_plus(ParseStream& input, bool allow_group_generic = true);
// `for<'a>` if present.
Maybe<BoundLifetimes> parse_bound_lifetimes(ParseStream& input);
LifetimeParam parse_lifetime_param(ParseStream& input);
// One bound. `allow_const` accepts `~const Trait` and `const Trait`,
// `allow_precise_capture` accepts `use<'a, T>`.
TypeParamBound parse_type_param_bound(ParseStream& input, bool allow_precise_capture = false,
                                      bool allow_const = true);
// Bounds joined by `+` (one only when `allow_plus` is false).
Punctuated<TypeParamBound> parse_type_param_bounds(ParseStream& input, bool allow_plus = true,
                                                   bool allow_precise_capture = false, bool allow_const = true);
TraitBound parse_trait_bound(ParseStream& input);
// Outer attributes as tokens: `#` and a bracket group, repeated.
TokenStream parse_outer_attr_tokens(ParseStream& input);

void to_tokens(const Type& type, TokenStream& out);
void to_tokens(const TypeParamBound& bound, TokenStream& out);
void to_tokens(const TraitBound& bound, TokenStream& out);
void to_tokens(const BoundLifetimes& lifetimes, TokenStream& out);
void to_tokens(const LifetimeParam& param, TokenStream& out);
void to_tokens(const Punctuated<TypeParamBound>& bounds, TokenStream& out);

}  // namespace zent::syntax

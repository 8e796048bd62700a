// Function signatures as a trait declares its methods: receivers, typed
// arguments, a foreign variadic, the return type.
#pragma once

#include <optional>

#include "syntax/expr/pattern.hpp"
#include "syntax/generics/generics.hpp"
#include "syntax/items/attr.hpp"
#include "syntax/parse/parse_stream.hpp"
#include "syntax/support/maybe.hpp"
#include "syntax/support/one_of.hpp"
#include "syntax/support/vec.hpp"
#include "syntax/tree/punctuated.hpp"
#include "syntax/types/types.hpp"

namespace zent::syntax {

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
  Vec<Attribute> attrs;
  OneOf<Receiver, PatType> value;

  const Receiver* receiver() const { return value.get_if<Receiver>(); }
  const PatType* typed() const { return value.get_if<PatType>(); }
};
// Compiled in signature.cpp alone, also where one_of_impl.hpp is in sight.
extern template class OneOf<Receiver, PatType>;

// `...` or `args: ...` ending a foreign function's parameters.
struct Variadic {
  Vec<Attribute> attrs;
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

  // Compiled once, in signature.cpp (docs/compile_cost.md).
  Signature();
  Signature(const Signature& other);
  Signature(Signature&& other) noexcept;
  Signature& operator=(const Signature& other);
  Signature& operator=(Signature&& other) noexcept;
  ~Signature();
};

Signature parse_signature(ParseStream& input);

void to_tokens(const Receiver& receiver, TokenStream& out);
void to_tokens(const FnArg& arg, TokenStream& out);
void to_tokens(const Signature& sig, TokenStream& out);

}  // namespace zent::syntax

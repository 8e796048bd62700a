/*
 * Writes the reflection methods for hashing, equality, ordering, debug output and cloning that a
 * container's trait choices ask for. Each getter leaves early on an absent choice; otherwise it
 * sets up a lambda for the method body and quotes the signature into `out` with that lambda in the
 * place of `#body`. A body either calls the function the user named or goes through the trait
 * itself. The getters only read the TraitImpl fields, so the attribute lists have to be parsed
 * before the first call.
 */
#include "container_attributes.hpp"

#include <string>

#include "macro_utils/fq_std.hpp"
#include "syntax/quote/quote.hpp"

namespace zent::derive {

using macro_utils::FQAny;
using macro_utils::FQClone;
using macro_utils::FQOption;
using macro_utils::FQResult;
using syntax::TokenStream;

// Each method is written at its keyword, so that the compiler reports a
// fault inside it (a missing trait implementation) there.

namespace {

// The method's parameter `name`, which a user's function path sits beside
// in the function form: there it takes two underscores, so that a function
// of the user's named like it is not shadowed.
syntax::Ident parameter(const char* name, const TraitImpl& method) {
  // With `PartialEq(value)` the generated call reads `value(self, __value)`; without the
  // underscores it would try to call the parameter. The bare keyword keeps the plain name, and the
  // quoted trait bodies rely on that, since they spell `value` and `f` literally.
  return syntax::ident(method.function_path() ? std::string("__") + name : std::string(name), method.span);
}

}  // namespace

bool ContainerAttributes::get_hash_impl(const TokenStream& zent_reflect_path, TokenStream& out) const {
  // This check comes before any write, so a false return leaves the caller's stream as it was.
  if (hash_impl.is_absent()) return false;
  const TokenStream& p = zent_reflect_path;
  auto body = [&](TokenStream& o) {
    if (const syntax::Path* f = hash_impl.function_path()) {
      // `Hash(my_hash)` becomes `Some(my_hash(self))`: the user's function returns the bare u64
      // and the wrapping is done here.
      ZENT_QUOTE_SPANNED(o, hash_impl.span, "{ #FQOption::Some(#f(self)) }", FQOption{}, f);
    } else {
      // The type id goes into the hasher before the value, so two types with identical contents
      // feed it different input. The `use` line sits inside the method's block, which keeps both
      // trait names out of the surrounding generated code.
      ZENT_QUOTE_SPANNED(o, hash_impl.span,
                         "{"
                         "  use ::core::hash::{Hash, Hasher};"
                         "  let mut hasher = #p::utility::reflect_hasher();"
                         "  Hash::hash(&#FQAny::type_id(self), &mut hasher);"
                         "  Hash::hash(self, &mut hasher);"
                         "  #FQOption::Some(Hasher::finish(&hasher))"
                         "}",
                         p, FQAny{}, FQOption{});
    }
  };
  ZENT_QUOTE_SPANNED(out, hash_impl.span, "fn reflect_hash(&self) -> #FQOption<::core::primitive::u64> #body", FQOption{}, body);
  return true;
}

bool ContainerAttributes::get_partial_eq_impl(const TokenStream& zent_reflect_path, TokenStream& out) const {
  if (partial_eq_impl.is_absent()) return false;
  const TokenStream& p = zent_reflect_path;
  const syntax::Ident value = parameter("value", partial_eq_impl);
  auto body = [&](TokenStream& o) {
    if (const syntax::Path* f = partial_eq_impl.function_path()) {
      // The user's function returns a plain bool, which is wrapped in `Some` here.
      ZENT_QUOTE_SPANNED(o, partial_eq_impl.span, "{ #FQOption::Some(#f(self, #value)) }", FQOption{}, f, value);
    } else {
      // The argument arrives as a trait object and is compared only after a downcast to Self. A
      // value of another type gives `Some(false)`, a definite "not equal", rather than `None`.
      ZENT_QUOTE_SPANNED(o, partial_eq_impl.span,
                         "{"
                         "  let value = <dyn #p::PartialReflect>::try_downcast_ref::<Self>(value);"
                         "  if let #FQOption::Some(value) = value {"
                         "    #FQOption::Some(::core::cmp::PartialEq::eq(self, value))"
                         "  } else {"
                         "    #FQOption::Some(false)"
                         "  }"
                         "}",
                         p, FQOption{});
    }
  };
  // `#value` is the same identifier the function-form body passes on, so signature and call cannot
  // drift apart.
  ZENT_QUOTE_SPANNED(out, partial_eq_impl.span,
                     "fn reflect_partial_eq(&self, #value: &dyn #p::PartialReflect) -> #FQOption<::core::primitive::bool> #body",
                     value, p, FQOption{}, body);
  return true;
}

bool ContainerAttributes::get_partial_ord_impl(const TokenStream& zent_reflect_path, TokenStream& out) const {
  if (partial_ord_impl.is_absent()) return false;
  const TokenStream& p = zent_reflect_path;
  const syntax::Ident value = parameter("value", partial_ord_impl);
  auto body = [&](TokenStream& o) {
    if (const syntax::Path* f = partial_ord_impl.function_path()) {
      // Unlike the equality form, the result is not wrapped: the user's function must itself
      // return an Option of Ordering.
      ZENT_QUOTE_SPANNED(o, partial_ord_impl.span, "{ #f(self, #value) }", f, value);
    } else {
      // A value of another type has no order relative to Self, so a failed downcast gives `None`,
      // where equality answers `Some(false)`.
      ZENT_QUOTE_SPANNED(o, partial_ord_impl.span,
                         "{"
                         "  let value = <dyn #p::PartialReflect>::try_downcast_ref::<Self>(value);"
                         "  if let #FQOption::Some(value) = value {"
                         "    ::core::cmp::PartialOrd::partial_cmp(self, value)"
                         "  } else {"
                         "    #FQOption::None"
                         "  }"
                         "}",
                         p, FQOption{});
    }
  };
  ZENT_QUOTE_SPANNED(out, partial_ord_impl.span,
                     "fn reflect_partial_cmp(&self, #value: &dyn #p::PartialReflect)"
                     "    -> #FQOption<::core::cmp::Ordering> #body",
                     value, p, FQOption{}, body);
  return true;
}

// Needs no framework path, as the signature and both bodies name only items of `core` or the
// user's function.
bool ContainerAttributes::get_debug_impl(TokenStream& out) const {
  if (debug_impl.is_absent()) return false;
  const syntax::Ident formatter = parameter("f", debug_impl);
  auto body = [&](TokenStream& o) {
    // `Debug(f)` yields `f(self, __f)`; the bare keyword yields a body whose literal `f` is the
    // unprefixed formatter parameter.
    if (const syntax::Path* f = debug_impl.function_path())
      ZENT_QUOTE_SPANNED(o, debug_impl.span, "{ #f(self, #formatter) }", f, formatter);
    else
      ZENT_QUOTE_SPANNED(o, debug_impl.span, "{ ::core::fmt::Debug::fmt(self, f) }");
  };
  ZENT_QUOTE_SPANNED(out, debug_impl.span,
                     "fn debug(&self, #formatter: &mut ::core::fmt::Formatter<'_>) -> ::core::fmt::Result #body",
                     formatter, body);
  return true;
}

bool ContainerAttributes::get_clone_impl(const TokenStream& zent_reflect_path, TokenStream& out) const {
  if (clone_impl.is_absent()) return false;
  const TokenStream& p = zent_reflect_path;
  auto body = [&](TokenStream& o) {
    // Both forms box an owned value and return `Ok`, so the error type appears only in the
    // signature. Cloning is written as a path call because `self.clone()` could fall back to
    // copying the reference when Self lacks Clone; this form demands the implementation.
    if (const syntax::Path* f = clone_impl.function_path())
      ZENT_QUOTE_SPANNED(o, clone_impl.span, "{ #FQResult::Ok(#p::__macro_exports::alloc_utils::Box::new(#f(self))) }",
                         FQResult{}, p, f);
    else
      ZENT_QUOTE_SPANNED(o, clone_impl.span,
                         "{ #FQResult::Ok(#p::__macro_exports::alloc_utils::Box::new(#FQClone::clone(self))) }",
                         FQResult{}, p, FQClone{});
  };
  ZENT_QUOTE_SPANNED(out, clone_impl.span,
                     "#[inline]"
                     "fn reflect_clone(&self)"
                     "    -> #FQResult<#p::__macro_exports::alloc_utils::Box<dyn #p::Reflect>, #p::ReflectCloneError>"
                     "    #body",
                     FQResult{}, p, body);
  return true;
}

}  // namespace zent::derive

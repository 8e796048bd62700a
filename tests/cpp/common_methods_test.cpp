/*
 * Checks the code that common_partial_reflect_methods appends for a reflected item: six conversion
 * methods, then hash, equality, ordering and debug methods where a keyword asks for them or the
 * item's kind supplies a default. The fixture's methods() analyses a Rust item given as text,
 * builds a context from the result and returns the generated tokens. Three stub defaults write
 * recognisable paths and count their calls in one shared counter, so a test can tell a forwarded
 * method from one chosen by a keyword. Expected bodies are kept as strings and joined in the order
 * in which the methods must appear.
 */
#include "impls/common_methods.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/cpp/derive_model_test_util.hpp"
#include "tests/cpp/expected_code.hpp"
#include "tests/cpp/framework_crate.hpp"

using zent::derive::DefaultFunction;
using zent::derive::ImplContext;
using zent::derive::PathContext;
using zent::derive::ReflectImplSource;
using zent::derive::ReflectProvenance;
using zent::derive::ReflectTraitToImpl;
using zent::derive::testing::AnalysedItem;
using zent::syntax::TokenStream;
using zent::testing::code_is;

namespace {

constexpr ReflectProvenance kDeriveReflect{ReflectImplSource::Derive, ReflectTraitToImpl::Reflect};

// The fixed start of the output. Even an opaque type without keywords gets these six, so the cases
// below list just what follows them.
const char* const kSix =
    "#[inline] fn try_into_reflect(self: P::__macro_exports::alloc_utils::Box<Self>)"
    "  -> ::core::result::Result<P::__macro_exports::alloc_utils::Box<dyn P::Reflect>,"
    "                            P::__macro_exports::alloc_utils::Box<dyn P::PartialReflect>> {"
    "  ::core::result::Result::Ok(self) }"
    "#[inline] fn try_as_reflect(&self) -> ::core::option::Option<&dyn P::Reflect> {"
    "  ::core::option::Option::Some(self) }"
    "#[inline] fn try_as_reflect_mut(&mut self) -> ::core::option::Option<&mut dyn P::Reflect> {"
    "  ::core::option::Option::Some(self) }"
    "#[inline] fn into_partial_reflect(self: P::__macro_exports::alloc_utils::Box<Self>)"
    "  -> P::__macro_exports::alloc_utils::Box<dyn P::PartialReflect> { self }"
    "#[inline] fn as_partial_reflect(&self) -> &dyn P::PartialReflect { self }"
    "#[inline] fn as_partial_reflect_mut(&mut self) -> &mut dyn P::PartialReflect { self }";

// Shared by the three stubs and not reset between tests, so a test that reads it must set it to
// zero first.
int fallbacks_called = 0;

// A default writes just the path of a function. The method around it, with the call `(path)(self,
// value)`, comes from the code under test, as kEqForward shows.
void eq_default(const PathContext& ctx, TokenStream& out) {
  ++fallbacks_called;
  ZENT_QUOTE_IN(ctx, out, "#P::kind::eq_default");
}
void hash_default(const PathContext& ctx, TokenStream& out) {
  ++fallbacks_called;
  ZENT_QUOTE_IN(ctx, out, "#P::kind::hash_default");
}
void cmp_default(const PathContext& ctx, TokenStream& out) {
  ++fallbacks_called;
  ZENT_QUOTE_IN(ctx, out, "#P::kind::cmp_default");
}

const char* const kEqForward =
    "fn reflect_partial_eq(&self, value: &dyn P::PartialReflect) -> FQOption<FQbool> {"
    "  (P::kind::eq_default)(self, value) }";
const char* const kHashForward = "fn reflect_hash(&self) -> FQOption<FQu64> { (P::kind::hash_default)(self) }";
const char* const kCmpForward =
    "fn reflect_partial_cmp(&self, value: &dyn P::PartialReflect)"
    "  -> ::core::option::Option<::core::cmp::Ordering> { (P::kind::cmp_default)(self, value) }";
const char* const kBareDebug =
    "fn debug(&self, f: &mut ::core::fmt::Formatter<'_>) -> ::core::fmt::Result { ::core::fmt::Debug::fmt(self, f) }";
const char* const kBareHash =
    "fn reflect_hash(&self) -> FQOption<FQu64> {"
    "  use ::core::hash::{Hash, Hasher}; let mut hasher = P::utility::reflect_hasher();"
    "  Hash::hash(&::core::any::Any::type_id(self), &mut hasher); Hash::hash(self, &mut hasher);"
    "  ::core::option::Option::Some(Hasher::finish(&hasher)) }";
// With a function named in the keyword the parameter is `__value` and the result is wrapped in
// `Some`; the forwarding form uses `value` and returns the default's result as it is.
const char* const kEqFunction =
    "fn reflect_partial_eq(&self, __value: &dyn P::PartialReflect) -> FQOption<FQbool> {"
    "  ::core::option::Option::Some(my_eq(self, __value)) }";

class CommonMethods : public ::testing::Test {
 protected:
  // A null default means the kind has none: that method is left out unless a keyword asks for it,
  // as with the hash of a plain struct.
  TokenStream methods(const char* item, DefaultFunction eq, DefaultFunction hash, DefaultFunction cmp) {
    AnalysedItem analysed(item, kDeriveReflect);
    // The context is built from the analysed item's data, so the item stays a named local until
    // the methods are written.
    ImplContext ctx(analysed.derive->meta());
    TokenStream out;
    zent::derive::common_partial_reflect_methods(ctx, eq, hash, cmp, out);
    return out;
  }
  zent::testing::FrameworkCrate crate_;
};

TEST_F(CommonMethods, DefaultsAndKeywordsInTheirFixedOrder) {
  struct Case {
    const char* item;
    DefaultFunction eq, hash, cmp;
    // What follows the six methods, in the order hash, equality, ordering, debug.
    std::string after_six;
  };
  const Case cases[] = {
      // An opaque type has no default function: the six alone.
      {"#[reflect(opaque)] struct O;", nullptr, nullptr, nullptr, ""},
      // A struct's defaults, no hash.
      {"struct S { a: u8 }", eq_default, nullptr, cmp_default, std::string(kEqForward) + kCmpForward},
      // An enum's hash comes first.
      {"enum E { A }", eq_default, hash_default, cmp_default, std::string(kHashForward) + kEqForward + kCmpForward},
      // Hash and Debug keywords around the kind's defaults.
      {"#[reflect(Debug, Hash)] struct T(u8);", eq_default, nullptr, cmp_default,
       std::string(kBareHash) + kEqForward + kCmpForward + kBareDebug},
      // A keyword's function replaces the default of its method only.
      {"#[reflect(PartialEq(my_eq))] enum E { A }", eq_default, hash_default, cmp_default,
       std::string(kHashForward) + kEqFunction + kCmpForward},
      {"#[reflect(PartialEq(my_eq))] #[reflect(opaque)] struct O;", nullptr, nullptr, nullptr, kEqFunction},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(code_is(methods(c.item, c.eq, c.hash, c.cmp), kSix + c.after_six)) << c.item;
}

TEST_F(CommonMethods, AChosenMethodNeverAsksForTheDefault) {
  fallbacks_called = 0;
  TokenStream out = methods("#[reflect(Hash, PartialEq, PartialOrd)] enum E { A }", eq_default, hash_default, cmp_default);
  EXPECT_EQ(fallbacks_called, 0);
  // The stub paths end in `_default`, so a forward written beside a keyword's method would show up
  // in the text as well.
  EXPECT_EQ(zent::syntax::to_string(out).find("default"), std::string::npos);
  // The same enum without keywords calls each stub once, 0 + 3 = 3, which shows that the zero
  // above does not come from a counter that cannot move.
  methods("enum E { A }", eq_default, hash_default, cmp_default);
  EXPECT_EQ(fallbacks_called, 3);
}

TEST_F(CommonMethods, KeywordOrderDoesNotChangeTheMethods) {
  // `PartialEq` overrides eq_default and `Hash` fills in for the null default, while the ordering
  // comes from cmp_default in both lists.
  TokenStream a = methods("#[reflect(Hash, Debug, PartialEq)] struct S;", eq_default, nullptr, cmp_default);
  TokenStream b = methods("#[reflect(PartialEq, Debug, Hash)] struct S;", eq_default, nullptr, cmp_default);
  EXPECT_TRUE(zent::syntax::same_tokens(a, b));
}

}  // namespace

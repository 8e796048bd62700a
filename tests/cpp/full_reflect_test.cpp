/*
 * Checks the generated Reflect implementation and the automatic registration that goes with it. A
 * test analyses an item, builds an ImplContext from its metadata and passes that to one of two
 * generators, which append to an empty stream that is then compared with expected Rust. The
 * context also takes the kind's where-clause options when the field bounds matter to the result.
 */
#include "impls/full_reflect.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/cpp/derive_model_test_util.hpp"
#include "tests/cpp/expected_code.hpp"
#include "tests/cpp/framework_crate.hpp"

using zent::derive::ImplContext;
using zent::derive::ReflectImplSource;
using zent::derive::ReflectProvenance;
using zent::derive::ReflectTraitToImpl;
using zent::derive::testing::AnalysedItem;
using zent::derive::testing::Remote;
using zent::syntax::TokenStream;
using zent::testing::code_is;

namespace {

constexpr ReflectProvenance kDeriveReflect{ReflectImplSource::Derive, ReflectTraitToImpl::Reflect};

// The seven methods with the three `Any` bodies given.
std::string reflect_impl(const std::string& head, const char* into_any, const char* as_any, const char* as_any_mut) {
  // Four of the bodies are fixed, so even a remote wrapper is itself when seen as `dyn
  // P::Reflect`; just the `Any` side can expose another value. In `set`, the `?` hands the box
  // back to the caller when `take` refuses it, before anything is assigned to `*self`.
  return head +
         " {"
         "#[inline] fn into_any(self: P::__macro_exports::alloc_utils::Box<Self>)"
         "  -> P::__macro_exports::alloc_utils::Box<dyn ::core::any::Any> { " +
         into_any +
         " }"
         "#[inline] fn as_any(&self) -> &dyn ::core::any::Any { " +
         as_any +
         " }"
         "#[inline] fn as_any_mut(&mut self) -> &mut dyn ::core::any::Any { " +
         as_any_mut +
         " }"
         "#[inline] fn into_reflect(self: P::__macro_exports::alloc_utils::Box<Self>)"
         "  -> P::__macro_exports::alloc_utils::Box<dyn P::Reflect> { self }"
         "#[inline] fn as_reflect(&self) -> &dyn P::Reflect { self }"
         "#[inline] fn as_reflect_mut(&mut self) -> &mut dyn P::Reflect { self }"
         "#[inline] fn set(&mut self, __value: P::__macro_exports::alloc_utils::Box<dyn P::Reflect>)"
         "  -> ::core::result::Result<(), P::__macro_exports::alloc_utils::Box<dyn P::Reflect>> {"
         "  *self = <dyn P::Reflect>::take(__value)?; ::core::result::Result::Ok(()) }"
         "}";
}

std::string submission(const char* type) {
  return std::string(
             "P::__macro_exports::auto_register::inventory::submit! {"
             "  P::__macro_exports::auto_register::AutomaticReflectRegistrations(<") +
         type + " as P::__macro_exports::auto_register::RegisterForReflection>::__register) }";
}

class FullReflect : public ::testing::Test {
 protected:
  zent::testing::FrameworkCrate crate_;
};

// `self` is enough in the three `Any` bodies, because Rust coerces `Box<Self>`, `&Self` and `&mut
// Self` to the trait object being returned.
TEST_F(FullReflect, PlainTypeAnswersWithItself) {
  AnalysedItem s("struct S { a: u8 }", kDeriveReflect);
  ImplContext ctx(s.derive->meta(), s.derive->where_clause_options());
  TokenStream out;
  zent::derive::impl_full_reflect(ctx, out);
  EXPECT_TRUE(code_is(out, reflect_impl("impl P::Reflect for S where", "self", "self", "self")));

  // The where clause is the kind's, field bounds included.
  AnalysedItem g("struct G<X> { x: X }", kDeriveReflect);
  // The second argument is what brings in the long `X: P::FromReflect + ...` bound. The `Any +
  // Send + Sync` and `P::TypePath` bounds come from the metadata.
  ImplContext generic(g.derive->meta(), g.derive->where_clause_options());
  TokenStream generic_out;
  zent::derive::impl_full_reflect(generic, generic_out);
  EXPECT_TRUE(code_is(generic_out, reflect_impl("impl<X> P::Reflect for G<X> where G<X>: ::core::any::Any + "
                                                "::core::marker::Send + ::core::marker::Sync, X: P::TypePath, "
                                                "X: P::FromReflect + P::TypePath + P::MaybeTyped + "
                                                "P::__macro_exports::RegisterForReflection",
                                                "self", "self", "self")));
}

// A downcast has to find `ext::Foo` and not `W`. A `Box<W>` cannot be turned into a box of its
// field in place, so into_any moves field 0 out and boxes it again, while the two borrowing
// methods just point at the field.
TEST_F(FullReflect, RemoteWrapperIsAnyAsTheRemoteValue) {
  AnalysedItem s("struct W(u8);", kDeriveReflect);
  Remote remote("ext::Foo");
  s.derive->set_remote(remote.remote());
  ImplContext ctx(s.derive->meta());
  TokenStream out;
  zent::derive::impl_full_reflect(ctx, out);
  EXPECT_TRUE(code_is(out, reflect_impl("impl P::Reflect for W where",
                                        "P::__macro_exports::alloc_utils::Box::new(self.0)", "&self.0",
                                        "&mut self.0")));
}

// A submission has to name one concrete type. A type or const parameter leaves the type open, so
// `G<X>` and `N<K>` give no tokens at all. A lifetime does not, and it is left out of the name:
// `L<'a>` is submitted as `L`.
TEST_F(FullReflect, SubmissionOnlyForOneImplementation) {
  struct Case {
    const char* item;
    std::string expected;
  };
  // An empty expected string means that the output stream must stay empty.
  const Case cases[] = {
      {"struct S;", submission("S")},
      {"struct L<'a>(&'a u8);", submission("L")},
      {"struct G<X>(X);", ""},
      {"struct N<const K: usize>;", ""},
      {"#[reflect(no_auto_register)] struct S;", ""},
  };
  for (const Case& c : cases) {
    AnalysedItem item(c.item, kDeriveReflect);
    ImplContext ctx(item.derive->meta());
    TokenStream out;
    zent::derive::reflect_auto_registration(ctx, out);
    EXPECT_TRUE(code_is(out, c.expected)) << c.item;
  }
}

}  // namespace

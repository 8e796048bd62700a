/*
 * Checks the `reflect_clone` method that an enum's derive model writes, comparing its tokens with
 * expected Rust code. Each test parses an item together with its model, lets clone_of() append the
 * method to an empty stream and compares the result through `code_is`. A remote type has to be set
 * on the model before that call, since it changes the generated body.
 */
#include <gtest/gtest.h>

#include <string>

#include "derive_data.hpp"
#include "tests/cpp/derive_model_test_util.hpp"
#include "tests/cpp/expected_code.hpp"
#include "tests/cpp/framework_crate.hpp"

using zent::derive::ReflectImplSource;
using zent::derive::ReflectProvenance;
using zent::derive::ReflectTraitToImpl;
using zent::derive::testing::AnalysedItem;
using zent::derive::testing::Remote;
using zent::syntax::TokenStream;
using zent::testing::code_is;

namespace {

constexpr ReflectProvenance kDeriveReflect{ReflectImplSource::Derive, ReflectTraitToImpl::Reflect};

// Frames a body that copies field by field. The container-level clone has no `allow` attribute, so
// its test spells out the whole method.
std::string clone_method(const std::string& body) {
  return "#[inline]"
         "#[allow(unreachable_code, reason = \"Ignored fields without a `clone` attribute will early-return with an "
         "error\")]"
         "fn reflect_clone(&self) -> ::core::result::Result<P::__macro_exports::alloc_utils::Box<dyn P::Reflect>, "
         "P::ReflectCloneError> { " +
         body + " }";
}

// Neither the optional model nor the result of as_enum() is checked, so the item must carry a
// model built from an enum.
TokenStream clone_of(const AnalysedItem& item) {
  TokenStream out;
  item.derive->as_enum()->get_clone_impl(out);
  return out;
}

// Shared by the plain and the remote test: both match on `this`, and just the code around the
// match differs.
const char* const kMatch =
    "match this {"
    "  E::A {} => E::A {},"
    "  E::B { 0: __0 } => E::B { 0: <u8 as P::PartialReflect>::reflect_clone_and_take(__0)? }"
    "}";

class EnumClone : public ::testing::Test {
 protected:
  zent::testing::FrameworkCrate crate_;
};

TEST_F(EnumClone, VariantByVariant) {
  AnalysedItem item("enum E { A, B(u8) }", kDeriveReflect);
  EXPECT_TRUE(code_is(clone_of(item),
                      clone_method(std::string("let this = self; ::core::result::Result::Ok("
                                               "P::__macro_exports::alloc_utils::Box::new(") +
                                   kMatch + "))")));
}

// Without variants there is no arm to write, so neither `this` nor a match is expected.
TEST_F(EnumClone, NoVariantsIsUnreachable) {
  AnalysedItem item("enum E {}", kDeriveReflect);
  EXPECT_TRUE(code_is(clone_of(item), clone_method("::core::unreachable!()")));
}

TEST_F(EnumClone, RemoteWrapperMatchesTheRemoteValueAndWrapsTheCopy) {
  AnalysedItem item("enum E { A, B(u8) }", kDeriveReflect);
  Remote remote("E");
  item.derive->set_remote(remote.remote());
  EXPECT_TRUE(code_is(clone_of(item),
                      clone_method(std::string("let this = <Self as P::ReflectRemote>::as_remote(self);"
                                               "::core::result::Result::Ok(P::__macro_exports::alloc_utils::Box::new("
                                               "<Self as P::ReflectRemote>::into_wrapper(") +
                                   kMatch + ")))")));
}

// The ignored field has no `clone` attribute, which would make a field-by-field copy return early
// with an error. `Clone` on the container replaces that copy with one call on the whole value.
TEST_F(EnumClone, ContainerCloneWins) {
  AnalysedItem item("#[reflect(Clone)] enum E { A { #[reflect(ignore)] x: u8 } }", kDeriveReflect);
  EXPECT_TRUE(code_is(clone_of(item),
                      "#[inline] fn reflect_clone(&self) -> ::core::result::Result<"
                      "P::__macro_exports::alloc_utils::Box<dyn P::Reflect>, P::ReflectCloneError> {"
                      "::core::result::Result::Ok(P::__macro_exports::alloc_utils::Box::new("
                      "::core::clone::Clone::clone(self))) }"));
}

}  // namespace

/*
 * Generates the FromReflect implementation for small enums and compares its tokens with the
 * expected Rust text. An item is analysed, impl_enum writes the code into a stream, and code_is
 * expands the `P::` notation before comparing. The expected text is put together from a fixed
 * frame and the match arms that differ between tests.
 */
#include "impls/from_reflect_enum.hpp"

#include <gtest/gtest.h>

#include <string>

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

constexpr ReflectProvenance kDeriveFromReflect{ReflectImplSource::Derive, ReflectTraitToImpl::FromReflect};

TokenStream from_reflect(const AnalysedItem& item) {
  TokenStream out;
  // The enum view is dereferenced unchecked, so callers must pass an item that is an enum.
  zent::derive::from_reflect::impl_enum(*item.derive->as_enum(), out);
  return out;
}

// The implementation whose variant switch holds `arms` before the arm of
// an unknown name.
std::string implementation(const char* head, const std::string& arms) {
  // `head` brings the impl header with its where clause. The `__name` arm matches any string, and
  // Rust tries arms in order, so it has to come last.
  return std::string(head) +
         "{ fn from_reflect(__param0: &dyn P::PartialReflect) -> ::core::option::Option<Self> {"
         "  if let P::ReflectRef::Enum(__param0) = P::PartialReflect::reflect_ref(__param0) {"
         "    match P::enums::Enum::variant_name(__param0) { " +
         arms +
         "      __name => ::core::option::Option::None,"
         "    }"
         "  } else { ::core::option::Option::None } } }";
}

// The first `?` returns None when the field is absent, the second when its value does not convert
// to `T`.
const char* const kBuildB =
    "E::B { 0: { let __0 = __param0.field_at(0usize); let __0 = __0?;"
    "  <T as P::FromReflect>::from_reflect(__0)? } }";

class FromReflectEnum : public ::testing::Test {
 protected:
  // Built before each test body and destroyed after it, so the manifest is in place while code is
  // generated and `P::` resolves to the path the expected text uses.
  zent::testing::FrameworkCrate crate_;
};

TEST_F(FromReflectEnum, SwitchesOnTheVariantName) {
  AnalysedItem item("enum E<T> { A, B(T) }", kDeriveFromReflect);
  EXPECT_TRUE(code_is(from_reflect(item),
                      implementation("impl<T> P::FromReflect for E<T>"
                                     "  where E<T>: ::core::any::Any + ::core::marker::Send + ::core::marker::Sync,"
                                     "  T: P::TypePath,"
                                     "  T: P::FromReflect + P::TypePath + P::MaybeTyped"
                                     "    + P::__macro_exports::RegisterForReflection",
                                     std::string("\"A\" => ::core::option::Option::Some(E::A {}),"
                                                 "\"B\" => ::core::option::Option::Some(") +
                                         kBuildB + "),")));
}

TEST_F(FromReflectEnum, NoVariantsAndRemoteWrappers) {
  // Without variants only the unknown-name arm remains, and the header ends in a bare `where`,
  // which Rust accepts.
  AnalysedItem empty("enum E {}", kDeriveFromReflect);
  EXPECT_TRUE(code_is(from_reflect(empty), implementation("impl P::FromReflect for E where", "")));

  AnalysedItem wrapper("enum W { A }", kDeriveFromReflect);
  Remote remote("ext::E");
  // Must precede generation. The impl stays on `W`, but the variant is built as `ext::E::A` and
  // wrapped in `Self(...)`.
  wrapper.derive->set_remote(remote.remote());
  EXPECT_TRUE(code_is(from_reflect(wrapper), implementation("impl P::FromReflect for W where",
                                                            "\"A\" => ::core::option::Option::Some(Self(ext::E::A {})),")));
}

}  // namespace

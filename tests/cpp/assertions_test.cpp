/*
 * Checks the Rust text that `impl_assertions` generates for active fields with a `remote` wrapper:
 * one function per field, which assigns a value of the field's type to the wrapper's
 * `ReflectRemote::Remote`. The tests analyse an item from source and generate its tokens. They
 * then compare the whole output with text built by `check` and `assertions`, or pick out tokens by
 * span to see where a compile error would point.
 */
#include "impls/assertions.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/cpp/derive_model_test_util.hpp"
#include "tests/cpp/expected_code.hpp"
#include "tests/cpp/framework_crate.hpp"

using zent::derive::ReflectImplSource;
using zent::derive::ReflectProvenance;
using zent::derive::ReflectTraitToImpl;
using zent::derive::testing::AnalysedItem;
using zent::syntax::Span;
using zent::syntax::TokenStream;
using zent::testing::code_is;
using zent::testing::tokens_at;

namespace {

constexpr ReflectProvenance kDeriveReflect{ReflectImplSource::Derive, ReflectTraitToImpl::Reflect};

class RemoteAssertions : public ::testing::Test {
 protected:
  // Starts from a fresh stream on each call, so an empty result means that nothing was generated
  // for the item.
  static TokenStream generate(const AnalysedItem& item) {
    TokenStream out;
    zent::derive::impl_assertions(*item.derive, out);
    return out;
  }
  // `nth` counts down on matching tokens only, because `&&` skips the decrement otherwise: with 1,
  // the first match is passed over and the second returned. If none is found, the test is marked
  // failed but goes on with the call-site span.
  static Span span_of(const AnalysedItem& item, const char* text, int nth = 0) {
    for (uint32_t i = 0; i < item.source.tokens.size(); ++i)
      if (item.source.tokens.text(i) == text && nth-- == 0) return item.source.tokens[i].span;
    ADD_FAILURE() << "no " << text;
    return Span::call_site();
  }

 private:
  // Not read by the tests. As a fixture member it is built before each test body and destroyed
  // after it, so it outlives the items analysed there.
  zent::testing::FrameworkCrate crate_;
};

// One function; `name`, `generics` and `where_clause` as it writes them.
std::string check(const std::string& name, const std::string& generics, const std::string& where_clause,
                  const std::string& wrapper, const std::string& field_ty) {
  // The closure returns `None` typed as an option of `field_ty`, so `unwrap()` yields that type
  // for the compiler to compare without a real value. `where_clause` includes the keyword itself,
  // hence the bare "where" passed for items without predicates.
  return std::string("#[allow(non_snake_case)] #[allow(clippy::multiple_bound_locations)] fn ") + name + generics +
         " () " + where_clause + " { let _: <" + wrapper + " as P::ReflectRemote>::Remote = (|| -> FQOption<" +
         field_ty + "> { FQOption::None })().unwrap(); }";
}

std::string assertions(const std::string& fns) {
  return "struct RemoteFieldAssertions; impl RemoteFieldAssertions { " + fns + " }";
}

TEST_F(RemoteAssertions, OneFunctionPerActiveRemoteFieldInOrder) {
  // A field skipped for serialization is active; an ignored one is not.
  AnalysedItem item(
      "struct S { #[reflect(remote = W)] data: Foo, plain: u8, #[reflect(ignore, remote = W)] gone: Foo,"
      " #[reflect(skip_serializing, remote = V)] r#type: ext::Bar }",
      kDeriveReflect);
  // `plain` has no wrapper and `gone` is ignored, which leaves two functions. `r#type` loses its
  // raw prefix inside the longer name.
  EXPECT_TRUE(
      code_is(generate(item), assertions(check("assert__data__is_valid_remote", "", "where", "W", "Foo") +
                                         check("assert__type__is_valid_remote", "", "where", "V", "ext::Bar"))));

  // The number is the field's position among all fields, not among the remote ones: `u8` takes 0,
  // so `Foo` is `field_1`.
  AnalysedItem tuple("struct T(u8, #[reflect(remote = W)] Foo);", kDeriveReflect);
  EXPECT_TRUE(code_is(generate(tuple), assertions(check("assert__field_1__is_valid_remote", "", "where", "W", "Foo"))));

  // Variant by variant, field by field; members are the variant's own.
  AnalysedItem variants(
      "enum E { Moved { #[reflect(remote = A)] x: ext::A, y: u8 }, Unit, Pair(u8, #[reflect(remote = B)] ext::B),"
      " r#Raw(#[reflect(remote = B)] ext::B) }",
      kDeriveReflect);
  // In a variant, an unnamed field adds its bare position after the variant's name, as in
  // `Pair__1`, without the `field_` used for tuple structs.
  EXPECT_TRUE(
      code_is(generate(variants), assertions(check("assert__Moved__x__is_valid_remote", "", "where", "A", "ext::A") +
                                             check("assert__Pair__1__is_valid_remote", "", "where", "B", "ext::B") +
                                             check("assert__Raw__0__is_valid_remote", "", "where", "B", "ext::B"))));
}

TEST_F(RemoteAssertions, NothingWithoutRemoteFieldsOrForAnOpaqueType) {
  for (const char* text : {"struct S { a: u8, #[reflect(ignore, remote = W)] b: Foo }", "struct U;",
                           "enum E { A(u8), B }", "#[reflect(opaque)] struct O { #[reflect(remote = W)] a: Foo }"}) {
    AnalysedItem item(text, kDeriveReflect);
    TokenStream out;
    // The return value and the stream must agree: false comes with no tokens, not even the empty
    // `RemoteFieldAssertions` struct.
    EXPECT_FALSE(zent::derive::generate_remote_assertions(*item.derive, out)) << text;
    EXPECT_TRUE(out.empty()) << text;
    EXPECT_TRUE(generate(item).empty()) << text;
  }
}

TEST_F(RemoteAssertions, AGenericTypeGivesEachFunctionItsGenericsAndWholeClause) {
  AnalysedItem item(
      "#[reflect(where T: Default)] struct G<'a, T: Clone> where T: Send {"
      " #[reflect(remote = W<T>)] a: Foo<T>, #[reflect(remote = V)] b: &'a str }",
      kDeriveReflect);
  // The type's own bound comes first, then the written clause, the parameter and field bounds, and
  // last the predicate from the attribute. Field bounds name the wrapper `W<T>`, not `Foo<T>`, and
  // `V`, which uses no type parameter, gets none. Both functions repeat the whole clause.
  const std::string clause =
      "where G<'a, T>: FQAny + FQSend + FQSync, T: Send, T: P::TypePath,"
      " W<T>: P::FromReflect + P::TypePath + P::MaybeTyped + P::__macro_exports::RegisterForReflection, T: Default";
  EXPECT_TRUE(code_is(generate(item),
                      assertions(check("assert__a__is_valid_remote", "<'a, T: Clone>", clause, "W<T>", "Foo<T>") +
                                 check("assert__b__is_valid_remote", "<'a, T: Clone>", clause, "V", "&'a str"))));
}

TEST_F(RemoteAssertions, ChecksAreReportedAtTheWrapperAndNamedAtTheField) {
  AnalysedItem item("struct S { #[reflect(remote = my::W)] data: Foo }", kDeriveReflect);
  TokenStream out = generate(item);
  const Span wrapper = span_of(item, "my");
  // Written at the wrapper's first token, resolved at the call site.
  EXPECT_EQ(tokens_at(out, wrapper.located_call_site()),
            "# [ allow ( non_snake_case ) ] # [ allow ( clippy :: multiple_bound_locations ) ] fn ( ) { let _ : < as"
            " :: ReflectRemote >:: Remote = ( || -> < > { :: None } ) ( ) . unwrap ( ) ; }");
  EXPECT_EQ(tokens_at(out, wrapper), "my");
  EXPECT_EQ(tokens_at(out, span_of(item, "data")), "assert__data__is_valid_remote");
  EXPECT_EQ(tokens_at(out, span_of(item, "Foo")), "Foo");

  // A position has no span of its own; a variant's field is named at the
  // variant.
  AnalysedItem tuple("struct T(#[reflect(remote = W)] Foo);", kDeriveReflect);
  // Uses a search instead of equality because other tokens may share the call-site span.
  EXPECT_NE(tokens_at(generate(tuple), Span::call_site()).find("assert__field_0__is_valid_remote"), std::string::npos);
  AnalysedItem variant("enum E { Moved { #[reflect(remote = W)] x: Foo } }", kDeriveReflect);
  EXPECT_EQ(tokens_at(generate(variant), span_of(variant, "Moved")), "assert__Moved__x__is_valid_remote");
}

}  // namespace

/*
 * Checks the tokens that build the serialization data of a derived struct: which fields are listed
 * as skipped, under which index, and what closure makes their default value. Source text goes
 * through Analysed, whose data() gives the skipped-field list and whose tokens() renders the whole
 * constructor call. Expected output is written as Rust source and compared through same_as_source.
 * A struct with nothing to list has null data.
 */
#include "serialization.hpp"

#include <gtest/gtest.h>

#include "derive_data.hpp"
#include "syntax/items/derive_input.hpp"
#include "tests/cpp/derive_model_test_util.hpp"
#include "tests/cpp/framework_crate.hpp"

using zent::derive::ReflectImplSource;
using zent::derive::ReflectProvenance;
using zent::derive::ReflectTraitToImpl;
using zent::derive::SerializationDataDef;
using zent::derive::testing::same_as_source;
using zent::syntax::TokenStream;

namespace {

struct Analysed : zent::derive::testing::AnalysedItem {
  explicit Analysed(const char* text)
      : AnalysedItem(text, {ReflectImplSource::Derive, ReflectTraitToImpl::Reflect}) {}
  const SerializationDataDef* data() const { return derive->as_struct()->serialization_data(); }
  // Dereferences data() without a check, so it may be called just for items with a skipped field;
  // without one data() is null.
  TokenStream tokens() const { return data()->as_serialization_data(derive->meta().zent_reflect_path); }
};

class Serialization : public ::testing::Test {
  zent::testing::FrameworkCrate crate_;
};

TEST_F(Serialization, DefaultTraitClosureByReflectionIndex) {
  // `a` is ignored and takes no reflection index, so `b` gets 0 although it is declared second.
  // `c` would be 1, but it is serialized and thus has no entry.
  Analysed a("struct S { #[reflect(ignore)] a: u8, #[reflect(skip_serializing)] b: u8, c: u8 }");
  ASSERT_TRUE(a.data());
  EXPECT_TRUE(same_as_source(
      a.tokens(),
      "::zent::reflect::serde::SerializationData::new(::core::iter::IntoIterator::into_iter([(0usize, "
      "::zent::reflect::serde::SkippedField::new(|| { ::zent::reflect::__macro_exports::alloc_utils::Box::new("
      "<u8 as ::core::default::Default>::default()) }))]))"))
      << zent::syntax::to_string(a.tokens());
}

TEST_F(Serialization, FunctionDefaultKeepsTheLiteralsSpan) {
  // The plain first field still takes index 0, so the one entry carries index 1: an entry's index
  // is not its place in the list.
  Analysed a(R"(struct S(u32, #[reflect(skip_serializing, default = "path::to::my_function")] u32);)");
  const auto& skipped = a.data()->skipped_fields();
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0].first, 1u);
  const TokenStream& factory = skipped[0].second.default_factory;
  EXPECT_TRUE(same_as_source(factory,
                             "|| { ::zent::reflect::__macro_exports::alloc_utils::Box::new(path::to::my_function()) }"))
      << zent::syntax::to_string(factory);
  // `path` inside the closure's braces points at the string it came from.
  bool found = false;
  for (uint32_t i = 0; i < factory.size(); ++i)
    if (factory[i].kind == zent::syntax::TokenKind::Ident && factory.text(i) == "my_function") {
      EXPECT_EQ(a.source.at(factory[i].span), "\"path::to::my_function\"");
      found = true;
    }
  // Without this the loop could match no token, check no span and still pass.
  EXPECT_TRUE(found);
}

// A remote field's default is of its declared type, boxed as its wrapper,
// the value that reflects it.
TEST_F(Serialization, EverySkippedFieldOnceAndTheDeclaredTypeOfARemote) {
  // `b` has no entry yet keeps index 1, which is why `c` is listed under 2.
  Analysed a(
      "struct S { #[reflect(skip_serializing)] a: String, b: u8, "
      "#[reflect(skip_serializing, remote = Wrapper)] c: Remote }");
  const auto& skipped = a.data()->skipped_fields();
  ASSERT_EQ(skipped.size(), 2u);
  EXPECT_EQ(skipped[0].first, 0u);
  EXPECT_EQ(skipped[1].first, 2u);
  EXPECT_TRUE(same_as_source(skipped[1].second.default_factory,
                             "|| { ::zent::reflect::__macro_exports::alloc_utils::Box::new("
                             "<Wrapper as ::zent::reflect::ReflectRemote>::into_wrapper("
                             "<Remote as ::core::default::Default>::default())) }"));
  EXPECT_TRUE(same_as_source(a.tokens(),
                             "::zent::reflect::serde::SerializationData::new(::core::iter::IntoIterator::into_iter(["
                             "(0usize, ::zent::reflect::serde::SkippedField::new(|| { "
                             "::zent::reflect::__macro_exports::alloc_utils::Box::new(<String as "
                             "::core::default::Default>::default()) })), "
                             "(2usize, ::zent::reflect::serde::SkippedField::new(|| { "
                             "::zent::reflect::__macro_exports::alloc_utils::Box::new("
                             "<Wrapper as ::zent::reflect::ReflectRemote>::into_wrapper(<Remote as "
                             "::core::default::Default>::default())) }))]))"));
}

TEST_F(Serialization, NoneWithoutSkippedFields) {
  // Ignoring a field takes it out of reflection, and a bare `default` does not skip serialization,
  // so neither attribute gives an entry.
  EXPECT_FALSE(Analysed("struct S { #[reflect(ignore)] a: u8, #[reflect(default)] b: u8 }").data());
  EXPECT_FALSE(Analysed("struct U;").data());
}

}  // namespace

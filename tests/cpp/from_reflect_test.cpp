/*
 * Checks the Rust tokens generated for FromReflect implementations against expected code put
 * together from small string helpers. A test analyses an item's source into a model, may attach a
 * remote type to that model, runs it through `generate` and compares the stream with `code_is`.
 * The expected text is composed from the outside in: `from_reflect` supplies the shared function
 * around a body, and `get`, `get_at` and `convert` supply the field lookups and conversions within
 * it. Spans are checked apart from the text, and the last test looks at the lookup key alone.
 */
#include "impls/from_reflect.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/cpp/derive_model_test_util.hpp"
#include "tests/cpp/expected_code.hpp"
#include "tests/cpp/framework_crate.hpp"

using zent::derive::ReflectDeriveKind;
using zent::derive::ReflectImplSource;
using zent::derive::ReflectProvenance;
using zent::derive::ReflectTraitToImpl;
using zent::derive::testing::AnalysedItem;
using zent::derive::testing::Remote;
using zent::syntax::Span;
using zent::syntax::TokenStream;
using zent::testing::code_is;
using zent::testing::tokens_at;

namespace {

constexpr ReflectProvenance kDeriveFromReflect{ReflectImplSource::Derive, ReflectTraitToImpl::FromReflect};

// `kind` is pasted straight before `(__ref_struct)`, so it has to name a ReflectRef variant; a
// value that reflects as another kind falls into the else branch and gives None. `inner` is the
// value of the if branch and so must end in an expression of type `FQOption<Self>`.
std::string from_reflect(const char* head, const char* kind, const std::string& inner) {
  return std::string(head) +
         " { fn from_reflect(__reflect: &dyn P::PartialReflect) -> FQOption<Self> {"
         "  if let P::ReflectRef::" +
         kind + "(__ref_struct) = P::PartialReflect::reflect_ref(__reflect) { " + inner +
         " } else { FQOption::None } } }";
}

// The key is pasted in as source text, so a field name has to bring its own quotes, as in
// `get("\"a\"")`.
std::string get(const char* key) { return std::string("P::structs::Struct::field(__ref_struct, ") + key + ")"; }
// Takes the reflection index as bare digits. It counts active fields, so in `struct S(u8,
// #[reflect(ignore)] u16, u32)` the u32 is `get_at("1")` although its member is 2.
std::string get_at(const char* key) {
  return std::string("P::tuple_struct::TupleStruct::field(__ref_struct, ") + key + ")";
}
// `reflected` is either a lookup with `?` appended or the name `field` bound by an `if let`. The
// conversion yields an option as well, which is why a constructor needs a second `?` after it.
std::string convert(const char* ty, const std::string& reflected) {
  return std::string("<") + ty + " as P::FromReflect>::from_reflect(" + reflected + ")";
}

// A unit struct such as `struct U;` takes the else branch and is expected to reflect as Struct
// with no fields. The result of as_struct() is dereferenced directly, so the item must be some
// form of struct and not an enum.
TokenStream generate(const AnalysedItem& item) {
  TokenStream out;
  if (item.derive->kind() == ReflectDeriveKind::TupleStruct)
    zent::derive::from_reflect::impl_tuple_struct(*item.derive->as_struct(), out);
  else
    zent::derive::from_reflect::impl_struct(*item.derive->as_struct(), out);
  return out;
}

class FromReflect : public ::testing::Test {
 protected:
  // The tests never name this member. It is constructed before a test body and destroyed after it,
  // so it spans both the analysis and the generation.
  zent::testing::FrameworkCrate crate_;
};

// Two shapes are expected. Without a container `Default` the value comes from one constructor, and
// a missing active field ends the function with None through `?`. With it the value starts as the
// type's default and a field is overwritten only if its closure yields Some, so the `?` inside the
// closure leaves just that field alone.
TEST_F(FromReflect, ConstructorAndDefaultModes) {
  struct Case {
    const char* item;
    std::string expected;
  };
  // A field default replaces a field that is absent, not one that fails to convert: the lookup's
  // else arm supplies it, while a failed conversion in the first arm still gives None. Ignored
  // fields have no lookup, so `c` is plainly `zero()` and `d` plainly the default.
  const Case cases[] = {
      {"struct S { a: u8, #[reflect(ignore)] b: u16 }",
       from_reflect("impl P::FromReflect for S where", "Struct",
                    "let __this = Self { a: " + convert("u8", get("\"a\"") + "?") +
                        "?, b: FQDefault::default(), }; FQOption::Some(__this)")},
      // Fully ignored fields keep what Default gave them.
      {"#[reflect(Default)] struct S { a: u8, #[reflect(ignore)] b: u16 }",
       from_reflect("impl P::FromReflect for S where", "Struct",
                    "let mut __this = <Self as FQDefault>::default();"
                    " if let FQOption::Some(__field) = (|| " +
                        convert("u8", get("\"a\"") + "?") +
                        ")() { __this.a = __field; } FQOption::Some(__this)")},
      // Keys are reflection indices, members declaration indices; ignored
      // fields come after the active ones.
      {"struct S(u8, #[reflect(ignore)] u16, u32);",
       from_reflect("impl P::FromReflect for S where", "TupleStruct",
                    "let __this = Self { 0: " + convert("u8", get_at("0") + "?") + "?, 2: " +
                        convert("u32", get_at("1") + "?") +
                        "?, 1: FQDefault::default(), }; FQOption::Some(__this)")},
      {"struct U;", from_reflect("impl P::FromReflect for U where", "Struct", "let __this = Self {}; FQOption::Some(__this)")},
      {"struct S { #[reflect(default)] a: u8, #[reflect(default = \"make\")] b: u8,"
       "  #[reflect(ignore, default = \"zero\")] c: u8, #[reflect(ignore, default)] d: u8 }",
       from_reflect("impl P::FromReflect for S where", "Struct",
                    "let __this = Self { a: if let FQOption::Some(field) = " + get("\"a\"") + " { " +
                        convert("u8", "field") + " } else { FQOption::Some(FQDefault::default()) }?, b: " +
                        "if let FQOption::Some(field) = " + get("\"b\"") + " { " + convert("u8", "field") +
                        " } else { FQOption::Some(make()) }?, c: zero(), d: FQDefault::default(), };"
                        " FQOption::Some(__this)")},
      {"#[reflect(Default)] struct S { #[reflect(default)] a: u8 }",
       from_reflect("impl P::FromReflect for S where", "Struct",
                    "let mut __this = <Self as FQDefault>::default(); if let FQOption::Some(__field) = (|| "
                    "if let FQOption::Some(field) = " +
                        get("\"a\"") + " { " + convert("u8", "field") +
                        " } else { FQOption::Some(FQDefault::default()) })() { __this.a = __field; }"
                        " FQOption::Some(__this)")},
      {"struct S { #[reflect(remote = W)] f: Foo }",
       from_reflect("impl P::FromReflect for S where", "Struct",
                    "let __this = Self { f: FQOption::Some({ let wrapper: W = " + convert("W", get("\"f\"") + "?") +
                        "?; let remote: Foo = <W as P::ReflectRemote>::into_remote(wrapper); remote })?, };"
                        " FQOption::Some(__this)")},
      // A qualified `Default` is other type data.
      {"#[reflect(my::Default)] struct S { a: u8 }",
       from_reflect("impl P::FromReflect for S where", "Struct",
                    "let __this = Self { a: " + convert("u8", get("\"a\"") + "?") + "?, }; FQOption::Some(__this)")},
      {"struct G<T> { t: T }",
       from_reflect("impl<T> P::FromReflect for G<T> where G<T>: FQAny + FQSend + FQSync, T: P::TypePath, "
                    "T: P::FromReflect + P::TypePath + P::MaybeTyped + P::__macro_exports::RegisterForReflection",
                    "Struct",
                    "let __this = Self { t: " + convert("T", get("\"t\"") + "?") + "?, }; FQOption::Some(__this)")},
  };
  for (const Case& c : cases) {
    AnalysedItem item(c.item, kDeriveFromReflect);
    // The cases share this one expectation, so the item's source is printed to tell which of them
    // failed.
    EXPECT_TRUE(code_is(generate(item), c.expected)) << c.item;
  }
}

// The value is built as the remote type and wrapped in `Self(..)` at the end. The same path needs
// two spellings: in the constructor it is an expression and takes the turbofish, `ext::Foo::<T> {
// .. }`, while in `<ext::Foo<T> as FQDefault>` it is a type and stays as written.
TEST_F(FromReflect, RemoteWrapperBuildsTheRemoteType) {
  AnalysedItem item("struct W { a: u8 }", kDeriveFromReflect);
  Remote remote("ext::Foo<T>");
  item.derive->set_remote(remote.remote());
  EXPECT_TRUE(code_is(generate(item),
                      from_reflect("impl P::FromReflect for W where", "Struct",
                                   "let __this = ext::Foo::<T> { a: " + convert("u8", get("\"a\"") + "?") +
                                       "?, }; FQOption::Some(Self(__this))")));
  AnalysedItem with_default("#[reflect(Default)] struct W { a: u8 }", kDeriveFromReflect);
  with_default.derive->set_remote(remote.remote());
  EXPECT_TRUE(code_is(generate(with_default),
                      from_reflect("impl P::FromReflect for W where", "Struct",
                                   "let mut __this = <ext::Foo<T> as FQDefault>::default();"
                                   " if let FQOption::Some(__field) = (|| " +
                                       convert("u8", get("\"a\"") + "?") +
                                       ")() { __this.a = __field; } FQOption::Some(Self(__this))")));
}

// `Fn(u8) -> u8` cannot be written as a constructor. The second item uses the `Default` shape,
// which needs just the type form, and still has to give the same error with no part of an impl
// around it.
TEST_F(FromReflect, RemotePathWithoutExpressionFormIsTheWholeOutput) {
  const char* const items[] = {"struct W(u8);", "#[reflect(Default)] struct W { a: u8 }"};
  for (const char* source : items) {
    AnalysedItem item(source, kDeriveFromReflect);
    Remote remote("ext::Fn(u8) -> u8");
    item.derive->set_remote(remote.remote());
    TokenStream out = generate(item);
    EXPECT_TRUE(code_is(out, "::core::compile_error! { \"cannot use parenthesized type as remote type\" }")) << source;
    // With `ext`, two single colons and `Fn` as tokens 0 to 3, index 4 is the opening parenthesis.
    EXPECT_EQ(out[0].span, remote.source.tokens[4].span) << source;  // at `(u8)`
  }
}

TEST_F(FromReflect, OwnTokensAtTheCallSite) {
  AnalysedItem item("struct S(#[reflect(default = \"make\")] u8);", kDeriveFromReflect);
  TokenStream out = generate(item);
  // The key and the names the generator makes are its own; the type and the
  // function keep theirs.
  std::string own = tokens_at(out, Span::call_site());
  EXPECT_NE(own.find("field ( __ref_struct , 0 )"), std::string::npos) << own;
  EXPECT_NE(own.find("let __this = Self { 0 :"), std::string::npos) << own;
  // These are plain substring searches, so a generated name that happened to contain `u8` or
  // `make` would fail them too.
  EXPECT_EQ(own.find("u8"), std::string::npos) << own;
  EXPECT_EQ(own.find("make"), std::string::npos) << own;
}

// A named field gives its name as a string literal with the raw prefix kept, unless the flag asks
// for the index, which comes out as a bare number. An unnamed field has no name to give, so
// without the flag its index is put in quotes.
TEST(FieldAccessor, NameOrReflectionIndex) {
  AnalysedItem item("struct S { r#a: u8 }");
  const zent::syntax::Field& named = item.input.fields[0];
  // The field stands at position 0, so a 3 in the result can come only from the argument.
  EXPECT_EQ(zent::derive::get_field_accessor(named, 3, false).text, "\"r#a\"");
  EXPECT_EQ(zent::derive::get_field_accessor(named, 3, true).text, "3");
  AnalysedItem tuple("struct S(u8);");
  EXPECT_EQ(zent::derive::get_field_accessor(tuple.input.fields[0], 4, false).text, "\"4\"");
}

}  // namespace

/*
 * Checks the code that three builders generate for the variants of a reflected enum. Each test
 * analyses an enum written as source text, runs builders over it and compares the resulting
 * patterns and constructors with expected Rust code. The `TryApply` and `FromReflect` builders
 * read fields from a reflected value named by the caller, while the `ReflectClone` builder works
 * from the aliases bound by the pattern. Small string helpers spell out the repeated parts of the
 * expected code, so a change to a generated expression is usually made in one helper and shows up
 * in several tests.
 */
#include "impls/variant_builders.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cpp/derive_model_test_util.hpp"
#include "tests/cpp/expected_code.hpp"
#include "tests/cpp/framework_crate.hpp"

using zent::derive::FromReflectVariantBuilder;
using zent::derive::ReflectCloneVariantBuilder;
using zent::derive::ReflectEnum;
using zent::derive::ReflectImplSource;
using zent::derive::ReflectProvenance;
using zent::derive::ReflectTraitToImpl;
using zent::derive::TryApplyVariantBuilder;
using zent::derive::VariantConstructionOutput;
using zent::derive::VariantFieldContext;
using zent::derive::testing::AnalysedItem;
using zent::derive::testing::Remote;
using zent::syntax::Span;
using zent::syntax::TokenStream;
using zent::testing::code_is;
using zent::testing::tokens_at;

namespace {

constexpr ReflectProvenance kDeriveReflect{ReflectImplSource::Derive, ReflectTraitToImpl::Reflect};

// Dereferences `as_enum()` unchecked, so the item must have been analysed from an `enum`. The
// reference points into the item's model, and the item has to outlive it.
const ReflectEnum& enum_of(const AnalysedItem& item) { return *item.derive->as_enum(); }

// Works for all three builders because each is constructed from the enum and has a `build` taking
// one identifier. The output's names, patterns and constructors run in parallel: index 0 in each
// belongs to the first variant.
template <class Builder>
VariantConstructionOutput build(const AnalysedItem& item, const char* this_name) {
  return Builder(enum_of(item)).build(zent::syntax::ident(this_name));
}

// The three values the reflecting builders write for a mandatory field.
std::string from_reflect_mandatory(const std::string& alias, const std::string& access, const char* ty) {
  // The alias is shadowed twice over: first it holds the lookup's result, then the field itself.
  // Either `?` leaves the generated function early, the first when the field is absent, the second
  // when it does not convert.
  return "{ let " + alias + " = __param0." + access + "; let " + alias + " = " + alias + "?; <" + ty +
         " as P::FromReflect>::from_reflect(" + alias + ")? }";
}

std::string mismatched(const std::string& alias, const char* ty) {
  // The error names both sides: `from_type` is asked of the value that was found, `to_type` of the
  // field's declared type. The alias therefore has to be the unwrapped field, not the optional
  // lookup result.
  return std::string("<") + ty + " as P::FromReflect>::from_reflect(" + alias +
         ").ok_or(P::ApplyError::MismatchedTypes { from_type: ::core::convert::Into::into("
         "P::DynamicTypePath::reflect_type_path(" +
         alias + ")), to_type: ::core::convert::Into::into(<" + ty + " as P::TypePath>::type_path()) })?";
}

std::string try_apply_mandatory(const std::string& alias, const std::string& access, const char* variant,
                                const char* key, const char* ty) {
  // An absent field and one of the wrong type give different errors here, so the lookup is
  // unwrapped with its own `ok_or` before the conversion. `access` says where the value is read
  // and `key` what the error calls it; for a tuple field these can carry different numbers.
  return "{ let " + alias + " = __value_param." + access + "; let " + alias + " = " + alias +
         ".ok_or(P::ApplyError::MissingEnumField { variant_name: ::core::convert::Into::into(\"" + variant +
         "\"), field_name: ::core::convert::Into::into(\"" + key + "\") })?; " + mismatched(alias, ty) + " }";
}

std::string not_cloneable(const std::string& id, const char* variant) {
  // A `return` expression has the never type in Rust, so it fits where a field's value is
  // expected, whatever the field's type. `id` is inserted as code, and the caller passes a
  // complete `P::FieldId` expression.
  return "return ::core::result::Result::Err(P::ReflectCloneError::FieldNotCloneable { field: " + id +
         ", variant: ::core::option::Option::Some(P::__macro_exports::alloc_utils::Cow::Borrowed(\"" + variant +
         "\")), container_type_path: P::__macro_exports::alloc_utils::Cow::Borrowed(<Self as "
         "P::TypePath>::type_path()) })";
}

std::string take(const char* ty, const std::string& value) {
  return std::string("<") + ty + " as P::PartialReflect>::reflect_clone_and_take(" + value + ")?";
}

class VariantBuilders : public ::testing::Test {
 protected:
  // A member of the fixture, so each test gets a fresh one that is built before the items in the
  // test body and destroyed after them.
  zent::testing::FrameworkCrate crate_;
};

TEST_F(VariantBuilders, TupleVariantKeysByReflectionIndexAndMembersByDeclaration) {
  // The ignored `u16` takes up a declared position but no reflection index. The `u32` is therefore
  // member 2 yet is read with `field_at(1usize)`.
  AnalysedItem item("enum E { B(u8, #[reflect(ignore)] u16, u32) }", kDeriveReflect);
  auto apply = build<TryApplyVariantBuilder>(item, "__value_param");
  EXPECT_EQ(apply.variant_names, zent::syntax::Vec<std::string>{"B"});
  // The pattern binds the ignored member as well, and tuple members are written in braces with
  // their numbers as names.
  EXPECT_TRUE(code_is(apply.variant_patterns[0], "E::B { 0: __0, 1: __1, 2: __2 }"));
  // For the last field three numbers meet: member `2`, access `field_at(1usize)` and error key
  // `.2`. Only the access uses the reflection index.
  EXPECT_TRUE(code_is(apply.variant_constructors[0],
                      "E::B { 0: " + try_apply_mandatory("__0", "field_at(0usize)", "B", ".0", "u8") +
                          ", 1: ::core::default::Default::default(), 2: " +
                          try_apply_mandatory("__2", "field_at(1usize)", "B", ".2", "u32") + " }"));

  auto from = build<FromReflectVariantBuilder>(item, "__param0");
  EXPECT_TRUE(code_is(from.variant_patterns[0], "E::B { 0: __0, 1: __1, 2: __2 }"));
  EXPECT_TRUE(code_is(from.variant_constructors[0],
                      "E::B { 0: " + from_reflect_mandatory("__0", "field_at(0usize)", "u8") +
                          ", 1: ::core::default::Default::default(), 2: " +
                          from_reflect_mandatory("__2", "field_at(1usize)", "u32") + " }"));

  // The ignored field has neither a reflection index nor a clone behaviour, so its place is taken
  // by an early error return. That error identifies it by its declared position, `1usize`.
  auto clone = build<ReflectCloneVariantBuilder>(item, "this");
  EXPECT_TRUE(code_is(clone.variant_patterns[0], "E::B { 0: __0, 1: __1, 2: __2 }"));
  EXPECT_TRUE(code_is(clone.variant_constructors[0], "E::B { 0: " + take("u8", "__0") + ", 1: " +
                                                         not_cloneable("P::FieldId::Unnamed(1usize)", "B") +
                                                         ", 2: " + take("u32", "__2") + " }"));
}

TEST_F(VariantBuilders, NamedFieldsAreReadByNameAndTakeTheirDefaults) {
  // The fields differ only in their attributes: `x` falls back to its type's default, `y` to a
  // named function, and `z` has no fallback. `s` must come out like `z`, since `skip_serializing`
  // does not make a field optional here.
  AnalysedItem item(
      "enum E { A { #[reflect(default)] x: u8, #[reflect(default = \"make_y\")] y: u8, z: u8,"
      "  #[reflect(skip_serializing)] s: u8 } }",
      kDeriveReflect);
  auto from = build<FromReflectVariantBuilder>(item, "__param0");
  // With a default the lookup becomes an `if let`, and its `else` branch supplies the value. The
  // `?` inside the first branch still ends the function when a present field does not convert.
  EXPECT_TRUE(code_is(
      from.variant_constructors[0],
      "E::A {"
      "  x: if let ::core::option::Option::Some(__x) = __param0.field(\"x\") {"
      "    <u8 as P::FromReflect>::from_reflect(__x)? } else { ::core::default::Default::default() },"
      "  y: if let ::core::option::Option::Some(__y) = __param0.field(\"y\") {"
      "    <u8 as P::FromReflect>::from_reflect(__y)? } else { make_y() },"
      "  z: " +
          from_reflect_mandatory("__z", "field(\"z\")", "u8") + ", s: " +
          from_reflect_mandatory("__s", "field(\"s\")", "u8") + " }"));

  // A default stands in for a missing field only: a present one that does
  // not convert still fails.
  auto apply = build<TryApplyVariantBuilder>(item, "__value_param");
  // The fields with a default have no `MissingEnumField` error, because their `else` branch
  // already handles absence. `z` and `s` keep both errors.
  EXPECT_TRUE(code_is(apply.variant_constructors[0],
                      "E::A {"
                      "  x: if let ::core::option::Option::Some(__x) = __value_param.field(\"x\") { " +
                          mismatched("__x", "u8") +
                          " } else { ::core::default::Default::default() },"
                          "  y: if let ::core::option::Option::Some(__y) = __value_param.field(\"y\") { " +
                          mismatched("__y", "u8") + " } else { make_y() }, z: " +
                          try_apply_mandatory("__z", "field(\"z\")", "A", "z", "u8") + ", s: " +
                          try_apply_mandatory("__s", "field(\"s\")", "A", "s", "u8") + " }"));
}

TEST_F(VariantBuilders, UnitVariantsAndNoVariants) {
  AnalysedItem item("enum E { C }", kDeriveReflect);
  // The three outputs are built in one list so that the same expectations run over each. The name
  // passed in does not appear in the result, as there is no field to read.
  for (const VariantConstructionOutput& out :
       {build<FromReflectVariantBuilder>(item, "__param0"), build<TryApplyVariantBuilder>(item, "__value_param"),
        build<ReflectCloneVariantBuilder>(item, "this")}) {
    EXPECT_EQ(out.variant_names, zent::syntax::Vec<std::string>{"C"});
    // Rust accepts empty braces after a unit variant both as a pattern and as an expression, so
    // the braced form used for tuple and named variants serves here too.
    EXPECT_TRUE(code_is(out.variant_patterns[0], "E::C {}"));
    EXPECT_TRUE(code_is(out.variant_constructors[0], "E::C {}"));
  }
  AnalysedItem empty("enum E {}", kDeriveReflect);
  auto out = build<TryApplyVariantBuilder>(empty, "__value_param");
  // An enum without variants must give three empty arrays, with no placeholder entry.
  EXPECT_TRUE(out.variant_names.empty() && out.variant_patterns.empty() && out.variant_constructors.empty());
}

TEST_F(VariantBuilders, IgnoredFieldsByDefaultAndCloneBehaviour) {
  // Covers an ignored field with no further attributes, one with `clone`, and one with its own
  // functions for both cloning and the default.
  AnalysedItem item(
      "enum E { A { #[reflect(ignore)] a: u8, #[reflect(ignore, clone)] b: u8,"
      "  #[reflect(ignore, clone = \"dup\", default = \"make\")] c: u8 } }",
      kDeriveReflect);
  // One string serves two builders: neither looks an ignored field up in the incoming value, so
  // the name of that value does not occur in it.
  const std::string defaults =
      "E::A { a: ::core::default::Default::default(), b: ::core::default::Default::default(), c: make() }";
  EXPECT_TRUE(code_is(build<FromReflectVariantBuilder>(item, "__param0").variant_constructors[0], defaults));
  EXPECT_TRUE(code_is(build<TryApplyVariantBuilder>(item, "__value_param").variant_constructors[0], defaults));
  // Defaults play no part in cloning. `a` has one available through its type but still returns the
  // error, and `c` goes through `dup`, not `make`.
  EXPECT_TRUE(code_is(build<ReflectCloneVariantBuilder>(item, "this").variant_constructors[0],
                      "E::A { a: " +
                          not_cloneable("P::FieldId::Named(P::__macro_exports::alloc_utils::Cow::Borrowed(\"a\"))",
                                        "A") +
                          ", b: ::core::clone::Clone::clone(__b), c: dup(__c) }"));
}

TEST_F(VariantBuilders, ActiveFieldsByCloneBehaviourAndRemoteWrappers) {
  // No field is ignored, so declared position and reflection index agree from 0 to 5. The clone
  // attributes matter to the clone builder alone: fields 1 and 2 are plain mandatory fields when
  // built from a reflected value.
  AnalysedItem item(
      "enum E { A(#[reflect(remote = W)] Foo, #[reflect(clone)] u8, #[reflect(clone = \"dup\")] u8,"
      "  #[reflect(remote = W, default)] Foo, #[reflect(remote = W, clone)] Foo,"
      "  #[reflect(remote = W, clone = \"dup_w\", default = \"make\")] Foo) }",
      kDeriveReflect);
  // A remote field's own `Clone` clones the field, not the wrapper's view.
  EXPECT_TRUE(code_is(build<ReflectCloneVariantBuilder>(item, "this").variant_constructors[0],
                      "E::A { 0: " + take("W", "<W as P::ReflectRemote>::as_wrapper(__0)") +
                          ", 1: ::core::clone::Clone::clone(__1), 2: dup(__2),"
                          " 3: " +
                          take("W", "<W as P::ReflectRemote>::as_wrapper(__3)") +
                          ", 4: ::core::clone::Clone::clone(__4),"
                          " 5: dup_w(<W as P::ReflectRemote>::as_wrapper(__5)) }"));
  // The converted wrapper goes back to the remote value; a default is the
  // field's own.
  EXPECT_TRUE(code_is(build<FromReflectVariantBuilder>(item, "__param0").variant_constructors[0],
                      "E::A { 0: { let __0 = __param0.field_at(0usize); let __0 = __0?;"
                      "  <W as P::ReflectRemote>::into_remote(<W as P::FromReflect>::from_reflect(__0)?) }, 1: " +
                          from_reflect_mandatory("__1", "field_at(1usize)", "u8") + ", 2: " +
                          from_reflect_mandatory("__2", "field_at(2usize)", "u8") +
                          ", 3: if let ::core::option::Option::Some(__3) = __param0.field_at(3usize) {"
                          "  <W as P::ReflectRemote>::into_remote(<W as P::FromReflect>::from_reflect(__3)?) }"
                          "  else { ::core::default::Default::default() }, 4: "
                          "{ let __4 = __param0.field_at(4usize); let __4 = __4?;"
                          "  <W as P::ReflectRemote>::into_remote(<W as P::FromReflect>::from_reflect(__4)?) }, 5: "
                          "if let ::core::option::Option::Some(__5) = __param0.field_at(5usize) {"
                          "  <W as P::ReflectRemote>::into_remote(<W as P::FromReflect>::from_reflect(__5)?) }"
                          "  else { make() }"
                          " }"));
}

TEST_F(VariantBuilders, RawNamesKeepTheirTextAndGetAPlainAlias) {
  AnalysedItem item("enum E { r#type { r#type: u8 } }", kDeriveReflect);
  auto apply = build<TryApplyVariantBuilder>(item, "__value_param");
  // The `r#` prefix is part of the variant's reported name, and below it is also part of the
  // lookup key and the error's field name.
  EXPECT_EQ(apply.variant_names, zent::syntax::Vec<std::string>{"r#type"});
  // The alias drops the prefix before the underscores are added, since `__r#type` would not be a
  // single identifier.
  EXPECT_TRUE(code_is(apply.variant_patterns[0], "E::r#type { r#type: __type }"));
  EXPECT_TRUE(code_is(apply.variant_constructors[0],
                      "E::r#type { r#type: " +
                          try_apply_mandatory("__type", "field(\"r#type\")", "r#type", "r#type", "u8") + " }"));
}

TEST_F(VariantBuilders, RemoteEnumVariantsStartWithTheRemotePath) {
  AnalysedItem item("enum W { A(u8) }", kDeriveReflect);
  Remote remote("ext::E<T>");
  // Sets the remote type on the already analysed item, so this has to happen before the builder is
  // run. The second remote further down replaces this one on the same item.
  item.derive->set_remote(remote.remote());
  auto from = build<FromReflectVariantBuilder>(item, "__param0");
  // Generic arguments inside a pattern or expression path need the turbofish, so `E<T>` turns into
  // `E::<T>` before the variant is appended.
  EXPECT_TRUE(code_is(from.variant_patterns[0], "ext::E::<T>::A { 0: __0 }"));
  // Without an expression form the error stands in the type's place.
  Remote paren("ext::Fn(u8)");
  item.derive->set_remote(paren.remote());
  auto clone = build<ReflectCloneVariantBuilder>(item, "this");
  // The error tokens take the place of the type only. The variant and its fields still follow, and
  // the C++ call itself returns normally.
  EXPECT_TRUE(code_is(clone.variant_patterns[0],
                      "::core::compile_error! { \"cannot use parenthesized type as remote type\" } :: A { 0: __0 }"));
}

TEST_F(VariantBuilders, AnUnnamedFieldWithoutIndexCannotBeAccessed) {
  AnalysedItem item("enum E { B(#[reflect(ignore)] u16) }", kDeriveReflect);
  // A reference into the item's model, taken from the sole field, which is ignored and so has no
  // reflection index to read by.
  const zent::derive::StructField& ignored = enum_of(item).variants()[0].fields()[0];
  zent::syntax::Ident alias = zent::syntax::ident("__0");
  TokenStream out;
  // Calls `access_field` directly, because `build` writes a default for an ignored field and does
  // not ask for its access.
  FromReflectVariantBuilder(enum_of(item)).access_field(zent::syntax::ident("__param0"), {alias, "B", ignored}, out);
  // The failure is reported through the generated code, as a Rust compile error, and not as a C++
  // exception.
  EXPECT_TRUE(code_is(out, "::core::compile_error!(\"internal zent_reflect error: field should be active\")"));
}

TEST_F(VariantBuilders, SpansOfWrittenAndCopiedTokens) {
  AnalysedItem item("enum E { A { x: u8 } }", kDeriveReflect);
  const auto& tokens = item.source.tokens;
  // Opening delimiters count as tokens of their own: `enum`, `E`, `{`, `A`, `{`, `x`, `:`, `u8`
  // have the indices 0 to 7. Changing the source text above shifts these numbers.
  Span e = tokens[1].span, a = tokens[3].span, x = tokens[5].span, u8 = tokens[7].span;
  auto apply = build<TryApplyVariantBuilder>(item, "__value_param");
  // The alias is at the member's span; type, variant and member keep theirs.
  EXPECT_EQ(tokens_at(apply.variant_patterns[0], x), "x __x");
  EXPECT_EQ(tokens_at(apply.variant_patterns[0], e), "E");
  EXPECT_EQ(tokens_at(apply.variant_patterns[0], a), "A");
  const TokenStream& ctor = apply.variant_constructors[0];
  // The field type is copied twice, once for the conversion and once for the `to_type` of the
  // mismatch error.
  EXPECT_EQ(tokens_at(ctor, u8), "u8 u8");
  // The member comes first, then five uses of the alias: two `let` bindings, the value unwrapped
  // in the second, the argument of the conversion and the value asked for its type path.
  EXPECT_EQ(tokens_at(ctor, x), "x __x __x __x __x __x");
  // The literals are the macro's own.
  std::string own = tokens_at(ctor, Span::call_site());
  // Searched for and not compared whole, because the call site span also covers the rest of the
  // generated code around these literals.
  EXPECT_NE(own.find("field ( \"x\" )"), std::string::npos) << own;
  EXPECT_NE(own.find("into ( \"A\" )"), std::string::npos) << own;
}

}  // namespace

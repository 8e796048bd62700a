/*
 * Checks the Rust code generated to describe a reflected type at run time: its fields, variants,
 * custom attributes and generics. An item is written as source text, analysed under one shared
 * provenance, turned into tokens by a small helper and compared with the expected code, in which
 * `P` stands where the reflect path goes. Two tests call the generics and field id generators
 * directly instead of going through the helper. Another looks at the spans of the output rather
 * than its text, since these decide which source place a token belongs to.
 */
#include <gtest/gtest.h>

#include <string>

#include "derive_data.hpp"
#include "tests/cpp/derive_model_test_util.hpp"
#include "tests/cpp/expected_code.hpp"
#include "tests/cpp/framework_crate.hpp"

using zent::derive::ReflectDeriveKind;
using zent::derive::ReflectImplSource;
using zent::derive::ReflectProvenance;
using zent::derive::ReflectTraitToImpl;
using zent::derive::testing::AnalysedItem;
using zent::syntax::Span;
using zent::syntax::TokenStream;
using zent::testing::code_is;
using zent::testing::tokens_at;

namespace {

// Says that the item comes from a derive and that `Reflect` is the trait being implemented. The
// tests here analyse their items with it, so a result that depends on the provenance is pinned for
// this one combination.
constexpr ReflectProvenance kDeriveReflect{ReflectImplSource::Derive, ReflectTraitToImpl::Reflect};

// Tries the enum view first and takes the struct view when that is null, so an item must be one of
// the two. The struct generator is told whether the kind is a tuple struct; a unit struct such as
// `struct U;` is not one, and therefore comes out as `TypeInfo::Struct` with an empty field list.
TokenStream info(const AnalysedItem& item) {
  TokenStream out;
  if (const auto* e = item.derive->as_enum())
    e->to_info_tokens(out);
  else
    item.derive->as_struct()->to_info_tokens(item.derive->kind() == ReflectDeriveKind::TupleStruct, out);
  return out;
}

// The generics of `<'a, T = u8, const N: usize = 3>`, shared by a named struct and a tuple struct
// test. The lifetime leaves no entry, `T` gets its default as a type argument, and `N` gets it as
// a value cast to its declared type, `3 as usize`, under an `allow` for that cast.
const char* const kGenericsOfFoo =
    "P::Generics::from_iter([P::GenericInfo::Type(P::TypeParamInfo::new::<T>("
    "P::__macro_exports::alloc_utils::Cow::Borrowed(\"T\"),).with_default::<u8>()), "
    "#[allow(clippy::unnecessary_cast, reason = \"reflection requires an explicit type hint for const generics\")] "
    "P::GenericInfo::Const(P::ConstParamInfo::new::<usize>(P::__macro_exports::alloc_utils::Cow::Borrowed(\"N\"),)"
    ".with_default(3 as usize))])";

class TypeInfo : public ::testing::Test {
 protected:
  // No test body names this member. As part of the fixture it is built before each body and
  // destroyed after it, so it spans all analysis done in between.
  zent::testing::FrameworkCrate crate_;
};

// Covers the shape of the output for items without custom attributes, including those where
// ignoring fields leaves an empty list.
TEST_F(TypeInfo, StructsTupleStructsAndEnums) {
  struct Case {
    const char* item;
    // A string rather than a pointer, because one row is put together at run time around the
    // shared generics text.
    std::string expected;
  };
  // Ignored fields vanish before numbering. In `Pair` the `u16` is declared second, but with the
  // `u8` ignored it is described as `0usize`; in `Foo`, dropping `b` leaves `a` and `c` in
  // declaration order.
  const Case cases[] = {
      {"struct Foo { a: u8, #[reflect(ignore)] b: u8, c: String }",
       "P::TypeInfo::Struct(P::structs::StructInfo::new::<Self>(&[P::NamedField::new::<u8>(\"a\"), "
       "P::NamedField::new::<String>(\"c\")]))"},
      // Unnamed fields count only the active ones.
      {"struct Pair(#[reflect(ignore)] u8, u16);",
       "P::TypeInfo::TupleStruct(P::tuple_struct::TupleStructInfo::new::<Self>(&[P::UnnamedField::new::<u16>(0usize)]))"},
      {"enum E { A, B(u8), C { x: u8 } }",
       "P::TypeInfo::Enum(P::enums::EnumInfo::new::<Self>(&[P::enums::VariantInfo::Unit(P::enums::UnitVariantInfo::new("
       "\"A\")), P::enums::VariantInfo::Tuple(P::enums::TupleVariantInfo::new(\"B\", &[P::UnnamedField::new::<u8>("
       "0usize)])), P::enums::VariantInfo::Struct(P::enums::StructVariantInfo::new(\"C\", &[P::NamedField::new::<u8>("
       "\"x\")]))]))"},
      {"struct Foo<'a, T = u8, const N: usize = 3> { a: &'a T }",
       std::string("P::TypeInfo::Struct(P::structs::StructInfo::new::<Self>(&[P::NamedField::new::<&'a T>(\"a\")])"
                   ".with_generics(") +
           kGenericsOfFoo + "))"},
      // Nothing active, nothing at all.
      {"struct U;", "P::TypeInfo::Struct(P::structs::StructInfo::new::<Self>(&[]))"},
      {"struct All(#[reflect(ignore)] u8);", "P::TypeInfo::TupleStruct(P::tuple_struct::TupleStructInfo::new::<Self>(&[]))"},
      {"enum Never {}", "P::TypeInfo::Enum(P::enums::EnumInfo::new::<Self>(&[]))"},
      {"enum E { A { #[reflect(ignore)] a: u8 }, B(#[reflect(ignore)] u8, u16) }",
       "P::TypeInfo::Enum(P::enums::EnumInfo::new::<Self>(&[P::enums::VariantInfo::Struct("
       "P::enums::StructVariantInfo::new(\"A\", &[])), P::enums::VariantInfo::Tuple(P::enums::TupleVariantInfo::new("
       "\"B\", &[P::UnnamedField::new::<u16>(0usize)]))]))"},
      // Skipped for serialization is still reflected; a remote field is
      // described by its wrapper; a raw name keeps its prefix.
      {"struct S { #[reflect(skip_serializing)] r#type: u8, #[reflect(remote = W)] f: Foo }",
       "P::TypeInfo::Struct(P::structs::StructInfo::new::<Self>(&[P::NamedField::new::<u8>(\"r#type\"), "
       "P::NamedField::new::<W>(\"f\")]))"},
      // Lifetimes alone, and a type without TypePath, describe no generics.
      {"struct L<'a>(&'a u8);",
       "P::TypeInfo::TupleStruct(P::tuple_struct::TupleStructInfo::new::<Self>(&[P::UnnamedField::new::<&'a u8>(0usize)]))"},
      {"#[reflect(type_path = false)] struct G<T>(T);",
       "P::TypeInfo::TupleStruct(P::tuple_struct::TupleStructInfo::new::<Self>(&[P::UnnamedField::new::<T>(0usize)]))"},
  };
  for (const Case& c : cases) {
    AnalysedItem item(c.item, kDeriveReflect);
    EXPECT_TRUE(code_is(info(item), c.expected)) << c.item;
  }
}

// Pins the order of the chained calls: the field or variant list comes first, then the custom
// attributes, then the generics.
TEST_F(TypeInfo, CustomAttributesThenGenerics) {
  const char* const builder = "P::attributes::CustomAttributesBuilder::new()";
  struct Case {
    const char* item;
    std::string expected;
  };
  // Several `@` values on one item join a single builder chain in written order, so `@1,
  // @Tip("s")` gives `.attribute(1).attribute(Tip("s"))`. The numbers in the enum row show the
  // owner of each value: 0 goes to `E`, 1 to `A`, 2 to `B` and 3 to the field inside `B`.
  const Case cases[] = {
      {"#[reflect(@1, @Tip(\"s\"))] struct G<T> { #[reflect(@2)] t: T }",
       std::string("P::TypeInfo::Struct(P::structs::StructInfo::new::<Self>(&[P::NamedField::new::<T>(\"t\")"
                   ".with_custom_attributes(") +
           builder + ".attribute(2).build())]).with_custom_attributes(" + builder +
           ".attribute(1).attribute(Tip(\"s\")).build()).with_generics(P::Generics::from_iter([P::GenericInfo::Type("
           "P::TypeParamInfo::new::<T>(P::__macro_exports::alloc_utils::Cow::Borrowed(\"T\"),))])))"},
      // A variant carries its own attributes and never generics.
      {"#[reflect(@0)] enum E<T> { #[reflect(@1)] A, #[reflect(@2)] B(#[reflect(@3)] T) }",
       std::string("P::TypeInfo::Enum(P::enums::EnumInfo::new::<Self>(&[P::enums::VariantInfo::Unit("
                   "P::enums::UnitVariantInfo::new(\"A\").with_custom_attributes(") +
           builder +
           ".attribute(1).build())), P::enums::VariantInfo::Tuple(P::enums::TupleVariantInfo::new(\"B\", "
           "&[P::UnnamedField::new::<T>(0usize).with_custom_attributes(" +
           builder + ".attribute(3).build())]).with_custom_attributes(" + builder +
           ".attribute(2).build()))]).with_custom_attributes(" + builder +
           ".attribute(0).build()).with_generics(P::Generics::from_iter([P::GenericInfo::Type(P::TypeParamInfo::new::<"
           "T>(P::__macro_exports::alloc_utils::Cow::Borrowed(\"T\"),))])))"},
  };
  for (const Case& c : cases) {
    AnalysedItem item(c.item, kDeriveReflect);
    EXPECT_TRUE(code_is(info(item), c.expected)) << c.item;
  }
}

TEST_F(TypeInfo, GenericsOfEachParameterForm) {
  AnalysedItem foo("struct Foo<'a, T = u8, const N: usize = 3>(&'a T);", kDeriveReflect);
  std::optional<TokenStream> g = zent::derive::generate_generics(foo.derive->meta());
  // The generator returns an optional, so the test has to stop here before the value is
  // dereferenced.
  ASSERT_TRUE(g);
  EXPECT_TRUE(code_is(*g, kGenericsOfFoo));
  // Without defaults there is no `with_default` call, and the bound `Clone` does not reach the
  // output. The const parameter is written first and stays first, so entries follow declaration
  // order rather than being grouped by form.
  AnalysedItem plain("struct X<const N: usize, U: Clone>;", kDeriveReflect);
  g = zent::derive::generate_generics(plain.derive->meta());
  ASSERT_TRUE(g);
  EXPECT_TRUE(code_is(*g,
                      "P::Generics::from_iter([#[allow(clippy::unnecessary_cast, reason = \"reflection requires an "
                      "explicit type hint for const generics\")] P::GenericInfo::Const(P::ConstParamInfo::new::<usize>("
                      "P::__macro_exports::alloc_utils::Cow::Borrowed(\"N\"),)), P::GenericInfo::Type("
                      "P::TypeParamInfo::new::<U>(P::__macro_exports::alloc_utils::Cow::Borrowed(\"U\"),))])"));
  // With lifetimes alone the result is an empty optional, not an empty list, which lets a caller
  // leave out `with_generics` altogether.
  AnalysedItem lifetimes("struct L<'a, 'b>(&'a u8, &'b u8);", kDeriveReflect);
  EXPECT_FALSE(zent::derive::generate_generics(lifetimes.derive->meta()));
}

TEST_F(TypeInfo, WrittenNamesAtTheCallSiteInputTokensAtTheirOwn) {
  AnalysedItem item("struct S<T = u8>(#[reflect(ignore)] u8, T);", kDeriveReflect);
  TokenStream out = info(item);
  // Indices into this stream count a group's opening and closing as one entry each. `T` and `u8`
  // of the parameter list are therefore at 3 and 5, and the field type is at 17, after the tuple's
  // opening and the whole attribute.
  const TokenStream& src = item.source.tokens;
  // `T` of the parameter list, `u8` of the default, `T` of the field type.
  ASSERT_EQ(src.text(17), "T");
  EXPECT_EQ(tokens_at(out, src[3].span), "T");
  EXPECT_EQ(tokens_at(out, src[5].span), "u8");
  EXPECT_EQ(tokens_at(out, src[17].span), "T");
  // What remains at the call site is the generated text with the input tokens missing:
  // `new::<T>(0usize)` shows up as `new ::< > ( 0usize )`. The string literal "T" is still there,
  // because a name written out as text does not take the parameter's span.
  std::string own = tokens_at(out, Span::call_site());
  EXPECT_NE(own.find("new ::< > ( 0usize )"), std::string::npos) << own;
  EXPECT_NE(own.find("Borrowed ( \"T\" )"), std::string::npos) << own;
}

TEST_F(TypeInfo, FieldIdNamesOrCountsDeclarations) {
  AnalysedItem named("struct S { r#type: u8 }", kDeriveReflect);
  // A reference into `named`, used again below for the other item, so `named` must outlive both
  // checks.
  const TokenStream& p = named.derive->meta().zent_reflect_path;
  EXPECT_TRUE(code_is(named.derive->as_struct()->fields()[0].field_id(p),
                      "P::FieldId::Named(P::__macro_exports::alloc_utils::Cow::Borrowed(\"r#type\"))"));
  AnalysedItem tuple("struct S(u8, #[reflect(ignore)] u8, u8);", kDeriveReflect);
  // The id counts ignored fields too, so the third declaration is `2usize`. The type info numbers
  // active fields instead and would call the same field `1usize`; the two numberings must not be
  // mixed.
  EXPECT_TRUE(code_is(tuple.derive->as_struct()->fields()[2].field_id(p), "P::FieldId::Unnamed(2usize)"));
}

}  // namespace

/*
 * Checks the output of the struct and tuple struct generators: the leading items, the Struct or
 * TupleStruct trait with its lookups, and the PartialReflect implementation. Expected Rust code is
 * put together from string builders, with `P::` and the `FQ` names as shorthand for full paths,
 * and compared with what generate() returns. The leading items are not spelled out but produced by
 * calling their generators in leading_items. Later tests reduce the output to item heads or to
 * spans instead of comparing all of it.
 */
#include "impls/structs.hpp"

#include <gtest/gtest.h>

#include <string>

#include "impls/full_reflect.hpp"
#include "impls/tuple_structs.hpp"
#include "impls/typed.hpp"
#include "syntax/tokens/lexer.hpp"
#include "tests/cpp/derive_model_test_util.hpp"
#include "tests/cpp/expected_code.hpp"
#include "tests/cpp/framework_crate.hpp"

using zent::derive::ImplContext;
using zent::derive::ReflectDeriveKind;
using zent::derive::ReflectImplSource;
using zent::derive::ReflectProvenance;
using zent::derive::ReflectStruct;
using zent::derive::ReflectTraitToImpl;
using zent::derive::testing::AnalysedItem;
using zent::syntax::Span;
using zent::syntax::TokenStream;
using zent::testing::code_is;
using zent::testing::tokens_at;

namespace {

constexpr ReflectProvenance kDeriveReflect{ReflectImplSource::Derive, ReflectTraitToImpl::Reflect};
// Must stay above kConversions, which is built from it: these namespace-scope strings are
// initialized in order of definition, and the later one would otherwise read an unconstructed
// string.
const std::string kBox = "P::__macro_exports::alloc_utils::Box";

// `match subject { arms _ => FQOption::None, }`
std::string match(const char* subject, const std::string& arms) {
  // `arms` is either empty or ends with a comma, because the wildcard arm follows it directly.
  // Empty arms leave a match that gives None for every input.
  return std::string("match ") + subject + " { " + arms + " _ => FQOption::None, }";
}

// Builds the Struct implementation from the parts that depend on the fields. The six arm lists
// come in method order: access by name, access by position (shared before mutable in both),
// position to name, name to position. `count` is a whole literal such as `2usize`, and `inserts`
// holds complete statements for the dynamic copy.
std::string struct_trait(const std::string& head, const std::string& name_ref, const std::string& name_mut,
                         const std::string& index_ref, const std::string& index_mut, const std::string& index_name,
                         const std::string& name_index, const char* count, const std::string& inserts) {
  return head +
         " {"
         "fn field(&self, name: &FQstr) -> FQOption<&dyn P::PartialReflect> { " +
         match("name", name_ref) +
         " }"
         "fn field_mut(&mut self, name: &FQstr) -> FQOption<&mut dyn P::PartialReflect> { " +
         match("name", name_mut) +
         " }"
         "fn field_at(&self, index: FQusize) -> FQOption<&dyn P::PartialReflect> { " +
         match("index", index_ref) +
         " }"
         "fn field_at_mut(&mut self, index: FQusize) -> FQOption<&mut dyn P::PartialReflect> { " +
         match("index", index_mut) +
         " }"
         "fn name_at(&self, index: FQusize) -> FQOption<&FQstr> { " +
         match("index", index_name) +
         " }"
         "fn index_of_name(&self, name: &FQstr) -> FQOption<FQusize> { " +
         match("name", name_index) +
         " }"
         "fn field_len(&self) -> FQusize { " +
         count +
         " }"
         "fn iter_fields(&self) -> P::structs::FieldIter { P::structs::FieldIter::new(self) }"
         "fn to_dynamic_struct(&self) -> FQResult<P::structs::DynamicStruct, P::ReflectCloneError> {"
         "  let mut dynamic: P::structs::DynamicStruct = FQDefault::default();"
         "  dynamic.set_represented_type(P::PartialReflect::get_represented_type_info(self)); " +
         inserts +
         "  FQResult::Ok(dynamic) }"
         "}";
}

// Fields pair up by name. A name in `value` that this struct lacks is skipped, and its own fields
// missing from `value` are left alone. A value of another kind gives MismatchedKinds, while `?`
// ends the loop at the first field that fails, after earlier ones have been applied.
const char* const kStructTryApply =
    "if let P::ReflectRef::Struct(struct_value) = P::PartialReflect::reflect_ref(value) {"
    "  for (name, value) in P::structs::Struct::iter_fields(struct_value) {"
    "    if let FQOption::Some(v) = P::structs::Struct::field_mut(self, name) { P::PartialReflect::try_apply(v, value)?; }"
    "  }"
    "} else {"
    "  return FQResult::Err(P::ApplyError::MismatchedKinds {"
    "    from_kind: P::PartialReflect::reflect_kind(value), to_kind: P::ReflectKind::Struct });"
    "}"
    "FQResult::Ok(())";

// Same scheme, but paired by position: `i` counts the source's fields, so with three in the source
// and two here the third finds no field and is skipped.
const char* const kTupleTryApply =
    "if let P::ReflectRef::TupleStruct(struct_value) = P::PartialReflect::reflect_ref(value) {"
    "  for (i, value) in FQIterator::enumerate(P::tuple_struct::TupleStruct::iter_fields(struct_value)) {"
    "    if let FQOption::Some(v) = P::tuple_struct::TupleStruct::field_mut(self, i) {"
    "      P::PartialReflect::try_apply(v, value)?; }"
    "  }"
    "} else {"
    "  return FQResult::Err(P::ApplyError::MismatchedKinds {"
    "    from_kind: P::PartialReflect::reflect_kind(value), to_kind: P::ReflectKind::TupleStruct, });"
    "}"
    "FQResult::Ok(())";

// The six methods of a struct kind's own, before the shared ones.
std::string own_partial_reflect_methods(const char* kind, const char* try_apply) {
  // `kind` serves as a variant name in ReflectKind, ReflectRef, ReflectMut and ReflectOwned alike,
  // so `TupleStruct` yields `P::ReflectRef::TupleStruct(self)` and so on. `try_apply` is the
  // complete method body, one of the two constants above.
  return std::string(
             "#[inline] fn get_represented_type_info(&self) -> FQOption<&'static P::TypeInfo> {"
             "  FQOption::Some(<Self as P::Typed>::type_info()) }"
             "#[inline] fn try_apply(&mut self, value: &dyn P::PartialReflect) -> FQResult<(), P::ApplyError> { ") +
         try_apply + " }" + "#[inline] fn reflect_kind(&self) -> P::ReflectKind { P::ReflectKind::" + kind + " }" +
         "#[inline] fn reflect_ref(&self) -> P::ReflectRef { P::ReflectRef::" + kind + "(self) }" +
         "#[inline] fn reflect_mut(&mut self) -> P::ReflectMut { P::ReflectMut::" + kind + "(self) }" +
         "#[inline] fn reflect_owned(self: " + kBox + "<Self>) -> P::ReflectOwned { P::ReflectOwned::" + kind +
         "(self) }";
}

// The six conversions every kind shares.
const std::string kConversions =
    "#[inline] fn try_into_reflect(self: " + kBox + "<Self>) -> FQResult<" + kBox + "<dyn P::Reflect>, " + kBox +
    "<dyn P::PartialReflect>> { FQResult::Ok(self) }"
    "#[inline] fn try_as_reflect(&self) -> FQOption<&dyn P::Reflect> { FQOption::Some(self) }"
    "#[inline] fn try_as_reflect_mut(&mut self) -> FQOption<&mut dyn P::Reflect> { FQOption::Some(self) }"
    "#[inline] fn into_partial_reflect(self: " +
    kBox + "<Self>) -> " + kBox +
    "<dyn P::PartialReflect> { self }"
    "#[inline] fn as_partial_reflect(&self) -> &dyn P::PartialReflect { self }"
    "#[inline] fn as_partial_reflect_mut(&mut self) -> &mut dyn P::PartialReflect { self }";

// The function path is formed from both arguments: ("structs", "struct") gives
// `P::structs::struct_partial_eq`. They differ for named structs because the module is plural and
// the prefix is not; tuple structs pass `tuple_struct` twice.
std::string defaults(const char* module, const char* prefix) {
  return std::string("fn reflect_partial_eq(&self, value: &dyn P::PartialReflect) -> FQOption<FQbool> { (P::") + module +
         "::" + prefix + "_partial_eq)(self, value) }" +
         "fn reflect_partial_cmp(&self, value: &dyn P::PartialReflect) -> FQOption<::core::cmp::Ordering> { (P::" +
         module + "::" + prefix + "_partial_cmp)(self, value) }";
}

// What the other Parts' generators write before the kind's own traits.
TokenStream leading_items(const ReflectStruct& s, bool is_tuple) {
  // This part of the expectation comes from generators, not from written text, so a match proves
  // that these items are present and in this order, not that their contents are right.
  const ImplContext ctx(s.meta(), s.where_clause_options());
  TokenStream out;
  s.get_type_registration(ctx, out);
  zent::derive::impl_typed(ctx, [&](TokenStream& o) { s.to_info_tokens(is_tuple, o); }, out);
  zent::derive::typed::impl_type_path(s.meta(), out);
  zent::derive::impl_full_reflect(ctx, out);
  zent::derive::reflect_auto_registration(ctx, out);
  return out;
}

std::string text(const TokenStream& tokens) { return zent::syntax::to_string(tokens); }

class StructGenerators : public ::testing::Test {
 protected:
  // Picks the generator by the analysed kind. Anything but a tuple struct goes to impl_struct, so
  // a unit struct such as `struct U;` gets the Struct trait with no fields.
  static TokenStream generate(const AnalysedItem& item) {
    TokenStream out;
    const ReflectStruct& s = *item.derive->as_struct();
    if (item.derive->kind() == ReflectDeriveKind::TupleStruct)
      zent::derive::impl_tuple_struct(s, out);
    else
      zent::derive::impl_struct(s, out);
    return out;
  }
  zent::testing::FrameworkCrate crate_;
};

// Ends open after `Box::new(`. The caller adds the copy expression and then `)) } }`, which closes
// Box::new, Ok, the method and the implementation.
const char* const kClone =
    "#[inline] #[allow(unreachable_code, reason = \"Ignored fields without a `clone` attribute will early-return with "
    "an error\")] fn reflect_clone(&self) -> FQResult<P::__macro_exports::alloc_utils::Box<dyn P::Reflect>, "
    "P::ReflectCloneError> { FQResult::Ok(P::__macro_exports::alloc_utils::Box::new(";

TEST_F(StructGenerators, NamedStructLooksFieldsUpByNameAndPosition) {
  // `b` is ignored, so `a` and `c` take positions 0 and 1 and the count is 2. `b` is still in the
  // clone, since this struct literal must give a value to all fields; its `clone` attribute makes
  // that a plain Clone call.
  AnalysedItem item("struct S { a: u8, #[reflect(ignore, clone)] b: u8, c: u8 }", kDeriveReflect);
  const ReflectStruct& s = *item.derive->as_struct();
  std::string expected =
      text(leading_items(s, false)) +
      struct_trait("impl P::structs::Struct for S where",
                   "\"a\" => FQOption::Some(&self.a), \"c\" => FQOption::Some(&self.c),",
                   "\"a\" => FQOption::Some(&mut self.a), \"c\" => FQOption::Some(&mut self.c),",
                   "0usize => FQOption::Some(&self.a), 1usize => FQOption::Some(&self.c),",
                   "0usize => FQOption::Some(&mut self.a), 1usize => FQOption::Some(&mut self.c),",
                   "0usize => FQOption::Some(\"a\"), 1usize => FQOption::Some(\"c\"),",
                   "\"a\" => FQOption::Some(0usize), \"c\" => FQOption::Some(1usize),", "2usize",
                   "dynamic.insert_boxed(\"a\", P::PartialReflect::to_dynamic(&self.a)?);"
                   "dynamic.insert_boxed(\"c\", P::PartialReflect::to_dynamic(&self.c)?);") +
      "impl P::PartialReflect for S where {" + own_partial_reflect_methods("Struct", kStructTryApply) + kConversions +
      defaults("structs", "struct") + kClone +
      "Self { a: <u8 as P::PartialReflect>::reflect_clone_and_take(&self.a)?, b: FQClone::clone(&self.b), "
      "c: <u8 as P::PartialReflect>::reflect_clone_and_take(&self.c)?, })) } }";
  EXPECT_TRUE(code_is(generate(item), expected));
}

TEST_F(StructGenerators, NothingActiveLeavesTheWildcards) {
  // A unit struct and one whose sole field is ignored give the same trait body: empty matches, a
  // count of `0usize` and no insertions.
  const char* const items[] = {"struct U;", "struct S { #[reflect(ignore, clone)] a: u8 }"};
  for (const char* source : items) {
    AnalysedItem item(source, kDeriveReflect);
    const ReflectStruct& s = *item.derive->as_struct();
    // Character 7 comes right after `struct `, so it is the first letter of the type's name.
    std::string head = std::string("impl P::structs::Struct for ") + (source[7] == 'U' ? "U" : "S") + " where";
    std::string expected = text(leading_items(s, false)) +
                           struct_trait(head, "", "", "", "", "", "", "0usize", "");
    TokenStream out = generate(item);
    std::string got = text(out);
    // The comparison stops before PartialReflect, whose clone body differs between the two items:
    // `Self {}` against a literal that copies `a`. The search string has the spacing that
    // to_string puts between tokens.
    size_t end = got.find("impl :: zent :: reflect :: PartialReflect");
    ASSERT_NE(end, std::string::npos);
    TokenStream front = zent::syntax::lex(got.substr(0, end));
    EXPECT_TRUE(code_is(front, expected)) << source;
  }
}

TEST_F(StructGenerators, RawAndSkippedFieldsAreLookedUpAsWritten) {
  AnalysedItem item("struct S { r#type: u8, #[reflect(skip_serializing)] label: u8 }", kDeriveReflect);
  std::string got = text(generate(item));
  // Puts the wanted code through the same printing as the output, so that differences in spacing
  // cannot defeat the substring search.
  auto has = [&](const char* code) {
    return got.find(text(zent::syntax::lex(zent::testing::with_framework(code)))) != std::string::npos;
  };
  EXPECT_TRUE(has("\"r#type\" => FQOption::Some(&self.r#type), \"label\" =>")) << got;
  // Skipping serialization does not take a field out of reflection, so `label` keeps position 1.
  EXPECT_TRUE(has("1usize => FQOption::Some(\"label\"),")) << got;
}

TEST_F(StructGenerators, TupleStructLooksFieldsUpByPosition) {
  // Field 1 is ignored, which separates position from member: position 1 reads `self.2`. The clone
  // goes by declaration instead, so member 1 does appear there, as an early return, because it has
  // no clone attribute.
  AnalysedItem item("struct W(u8, #[reflect(ignore)] u8, u8);", kDeriveReflect);
  const ReflectStruct& s = *item.derive->as_struct();
  std::string expected =
      text(leading_items(s, true)) +
      "impl P::tuple_struct::TupleStruct for W where {"
      "fn field(&self, index: FQusize) -> FQOption<&dyn P::PartialReflect> { " +
      match("index", "0usize => FQOption::Some(&self.0), 1usize => FQOption::Some(&self.2),") +
      " }"
      "fn field_mut(&mut self, index: FQusize) -> FQOption<&mut dyn P::PartialReflect> { " +
      match("index", "0usize => FQOption::Some(&mut self.0), 1usize => FQOption::Some(&mut self.2),") +
      " }"
      "#[inline] fn field_len(&self) -> FQusize { 2usize }"
      "#[inline] fn iter_fields(&self) -> P::tuple_struct::TupleStructFieldIter {"
      "  P::tuple_struct::TupleStructFieldIter::new(self) }"
      "fn to_dynamic_tuple_struct(&self) -> FQResult<P::tuple_struct::DynamicTupleStruct, P::ReflectCloneError> {"
      "  let mut dynamic: P::tuple_struct::DynamicTupleStruct = FQDefault::default();"
      "  dynamic.set_represented_type(P::PartialReflect::get_represented_type_info(self));"
      "  dynamic.insert_boxed(P::PartialReflect::to_dynamic(&self.0)?);"
      "  dynamic.insert_boxed(P::PartialReflect::to_dynamic(&self.2)?);"
      "  FQResult::Ok(dynamic) }"
      "}"
      "impl P::PartialReflect for W where {" +
      own_partial_reflect_methods("TupleStruct", kTupleTryApply) + kConversions +
      defaults("tuple_struct", "tuple_struct") + kClone +
      "Self { 0: <u8 as P::PartialReflect>::reflect_clone_and_take(&self.0)?, 1: return "
      "FQResult::Err(P::ReflectCloneError::FieldNotCloneable { field: P::FieldId::Unnamed(1usize), variant: "
      "FQOption::None, container_type_path: P::__macro_exports::alloc_utils::Cow::Borrowed(<Self as "
      "P::TypePath>::type_path()) }), 2: <u8 as P::PartialReflect>::reflect_clone_and_take(&self.2)?, })) } }";
  EXPECT_TRUE(code_is(generate(item), expected));
}

// `submit!` drops out with `no_auto_register` and also for the generic `G<T>`; `type_path = false`
// removes the TypePath implementation and leaves the rest. The remaining items keep their order.
TEST_F(StructGenerators, ItemsInOrderAndTheOptionalOnesLeftOut) {
  struct Case {
    const char* item;
    const char* heads;
  };
  // The heads of the top-level items, in order.
  const Case cases[] = {
      {"struct S;", "GetTypeRegistration Typed TypePath Reflect submit! Struct PartialReflect"},
      {"struct S(u8);", "GetTypeRegistration Typed TypePath Reflect submit! TupleStruct PartialReflect"},
      {"#[reflect(no_auto_register)] struct S;", "GetTypeRegistration Typed TypePath Reflect Struct PartialReflect"},
      {"struct G<T>(T);", "GetTypeRegistration Typed TypePath Reflect TupleStruct PartialReflect"},
      {"#[reflect(type_path = false)] struct S;", "GetTypeRegistration Typed Reflect submit! Struct PartialReflect"},
  };
  for (const Case& c : cases) {
    AnalysedItem item(c.item, kDeriveReflect);
    TokenStream out = generate(item);
    std::string heads;
    for (zent::syntax::Cursor at = out.begin(); !at.eof(); at = at.next()) {
      std::string word;
      // The inner loop overwrites the word with each identifier it meets, so for `impl
      // P::structs::Struct for S` it runs through the path and ends at `Struct`.
      if (at.is_ident("impl")) {
        // The trait's last segment before `for`.
        for (zent::syntax::Cursor t = at.next(); !t.eof() && !t.is_ident("for"); t = t.next())
          if (t.is_ident()) word = std::string(t.text());
      } else if (at.is_ident("submit")) {
        word = "submit!";
      }
      if (!word.empty()) heads += (heads.empty() ? "" : " ") + word;
    }
    EXPECT_EQ(heads, c.heads) << c.item;
  }
}

TEST_F(StructGenerators, WrittenLiteralsAtTheCallSiteMembersAtTheField) {
  AnalysedItem item("struct S { a: u8 }", kDeriveReflect);
  TokenStream out = generate(item);
  // The tokens start with `struct`, `S`, `{`, `a`, so index 3 is the field's name; the assertion
  // after it guards that count.
  Span field = item.source.tokens[3].span;
  ASSERT_EQ(item.source.tokens.text(3), "a");
  // Three `&self.a`, two `&mut self.a`, the clone's member and access.
  EXPECT_EQ(tokens_at(out, field), "a a a a a a a");
  uint32_t names = 0, positions = 0;
  for (uint32_t i = 0; i < out.size(); ++i) {
    if (out.text(i) == "\"a\"") {
      EXPECT_EQ(out[i].span, Span::call_site());
      ++names;
    } else if (out.text(i) == "0usize" || out.text(i) == "1usize") {
      EXPECT_EQ(out[i].span, Span::call_site());
      ++positions;
    }
  }
  // Four arms and the dynamic insertion of the Struct implementation, the
  // field's info; four position arms and the count.
  EXPECT_EQ(names, 6u);
  // `0usize` is the sole field's position, in the arms of field_at, field_at_mut, name_at and
  // index_of_name; `1usize` is what field_len returns.
  EXPECT_EQ(positions, 5u);
}

}  // namespace

/*
 * Checks the code generated for reflected enums at three levels: the lists of match arms, the
 * `Enum` and `PartialReflect` implementations built around them, and the order of the items that
 * make up a whole enum. An AnalysedItem supplies the model, the helpers run a generator on it, and
 * the result is compared with expected Rust text by `code_is`. The long implementations come from
 * text builders that take just the varying parts, so a change in the fixed text is made once. Two
 * further tests look at the spans of the generated tokens and at enums that wrap a remote type,
 * whose remote path must be set before anything is generated.
 */
#include "impls/enums.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "impls/enum_arms.hpp"
#include "tests/cpp/derive_model_test_util.hpp"
#include "tests/cpp/expected_code.hpp"
#include "tests/cpp/framework_crate.hpp"

using zent::derive::EnumImplArms;
using zent::derive::ImplContext;
using zent::derive::ReflectEnum;
using zent::derive::ReflectImplSource;
using zent::derive::ReflectProvenance;
using zent::derive::ReflectTraitToImpl;
using zent::derive::WhereClauseOptions;
using zent::derive::testing::AnalysedItem;
using zent::derive::testing::Remote;
using zent::syntax::Span;
using zent::syntax::TokenStream;
using zent::testing::code_is;
using zent::testing::tokens_at;

namespace {

constexpr ReflectProvenance kDeriveReflect{ReflectImplSource::Derive, ReflectTraitToImpl::Reflect};

// An ignored field sits in the middle of both `A` and `B`, so a field's declared position and its
// reflection index part ways. `z` is the third field of `A` but has index 1, and the `u32` of `B`
// is member `2` with index 1.
const char* const kExample =
    "enum E { A { x: u8, #[reflect(ignore)] y: u8, z: u8 }, B(u8, #[reflect(ignore)] u16, u32), C }";

// Returns a reference into the item's model, so the item must outlive it. The model and as_enum()
// are dereferenced unchecked; the item must have been analysed and be an enum.
const ReflectEnum& enum_of(const AnalysedItem& item) { return *item.derive->as_enum(); }

// The two identifiers are chosen by the caller and end up in the guards of the arms. They are the
// parameter names that enum_trait_text() writes in the method signatures.
EnumImplArms arms_of(const AnalysedItem& item) {
  return zent::derive::generate_impls(enum_of(item), zent::syntax::ident("__index_param"),
                                      zent::syntax::ident("__name_param"));
}

// The arms joined by commas, as a match holds them.
TokenStream joined(const zent::syntax::Vec<TokenStream>& arms) {
  TokenStream out;
  for (const TokenStream& arm : arms) {
    out.append(arm);
    // Added after the last arm as well, so the expected lists end in a comma too. An empty list
    // gives an empty stream.
    out.punct(',', zent::syntax::Spacing::Alone);
  }
  return out;
}

// An implementation in the context of the enum's where-clause builder.
template <class F>
TokenStream in_context(const AnalysedItem& item, F&& generate) {
  // Declared before the context that is built from it, and therefore destroyed after it.
  const WhereClauseOptions options = enum_of(item).where_clause_options();
  const ImplContext ctx(enum_of(item).meta(), options);
  TokenStream out;
  // Any generator taking a context, an enum and an output stream fits here, which lets the `Enum`
  // and `PartialReflect` helpers share this setup.
  generate(ctx, enum_of(item), out);
  return out;
}

TokenStream enum_trait(const AnalysedItem& item) { return in_context(item, zent::derive::impl_enum_trait); }
TokenStream partial_reflect(const AnalysedItem& item) {
  return in_context(item, zent::derive::impl_enum_partial_reflect);
}

// The `Enum` implementation whose ten match bodies hold `arms` (in method
// order, each arm followed by a comma) before the fallback.
std::string enum_trait_text(const char* head, const char* subject, const char* subject_mut,
                            const std::vector<std::string>& arms) {
  // Writes one match: the arms at position `i`, then the fallback. `arms` is indexed unchecked and
  // must hold ten strings, in the order field, field_at, field_mut, field_at_mut, index_of,
  // name_at, field_len, variant_name, variant_index, variant_type.
  auto match = [&](const char* subj, size_t i, const char* fallback) {
    return std::string("match ") + subj + " { " + arms[i] + " _ => " + fallback + ", }";
  };
  // Fallback of the six lookups by name or index, where no guard matching is an ordinary outcome:
  // an unknown name, an index out of range or a variant without fields.
  const char* none = "::core::option::Option::None";
  // Fallback of the three methods that describe the variant. An enum with variants has an arm for
  // each of them there, so `_` is not reached.
  const char* unreachable = "::core::unreachable!()";
  // `subject_mut` goes into the two methods that hand out mutable fields and `subject` into the
  // other eight. The two differ just for remote wrappers, where the borrow of field 0 has to be
  // written out.
  return std::string(head) +
         "{"
         "fn field(&self, __name_param: &FQstr) -> ::core::option::Option<&dyn P::PartialReflect> { " +
         match(subject, 0, none) +
         " }"
         "fn field_at(&self, __index_param: FQusize) -> ::core::option::Option<&dyn P::PartialReflect> { " +
         match(subject, 1, none) +
         " }"
         "fn field_mut(&mut self, __name_param: &FQstr) -> ::core::option::Option<&mut dyn P::PartialReflect> { " +
         match(subject_mut, 2, none) +
         " }"
         "fn field_at_mut(&mut self, __index_param: FQusize) -> ::core::option::Option<&mut dyn P::PartialReflect> { " +
         match(subject_mut, 3, none) +
         " }"
         "fn index_of(&self, __name_param: &FQstr) -> FQOption<FQusize> { " +
         match(subject, 4, none) +
         " }"
         "fn name_at(&self, __index_param: FQusize) -> FQOption<&FQstr> { " +
         match(subject, 5, none) +
         " }"
         "fn iter_fields(&self) -> P::enums::VariantFieldIter { P::enums::VariantFieldIter::new(self) }"
         "#[inline] fn field_len(&self) -> FQusize { " +
         match(subject, 6, "0") +
         " }"
         "#[inline] fn variant_name(&self) -> &FQstr { " +
         match(subject, 7, unreachable) +
         " }"
         "#[inline] fn variant_index(&self) -> FQusize { " +
         match(subject, 8, unreachable) +
         " }"
         "#[inline] fn variant_type(&self) -> P::enums::VariantType { " +
         match(subject, 9, unreachable) +
         " }"
         "fn to_dynamic_enum(&self) -> ::core::result::Result<P::enums::DynamicEnum, P::ReflectCloneError> {"
         "  P::enums::DynamicEnum::try_from_ref::<Self>(self) }"
         "}";
}

const char* const kSome = "::core::option::Option::Some";

class Enums : public ::testing::Test {
 protected:
  zent::testing::FrameworkCrate crate_;
};

TEST_F(Enums, ArmsOfEveryShape) {
  AnalysedItem item(kExample, kDeriveReflect);
  EnumImplArms arms = arms_of(item);
  // `got` is a reference into `arms`, which must therefore outlive the table; `list` merely labels
  // a failure.
  struct Case {
    const char* list;
    const zent::syntax::Vec<TokenStream>& got;
    std::string expected;
  };
  const std::string some = kSome;
  // Ignored fields get no arm and are not counted: `A` and `B` declare three fields each, yet
  // field_len gives 2 for both. `C` has no fields, so it appears in just the four lists that match
  // whole variants, with a length of 0.
  const Case cases[] = {
      {"field", arms.field,
       "E::A { x: __value, .. } if __name_param == \"x\" => " + some + "(__value),"
       "E::A { z: __value, .. } if __name_param == \"z\" => " + some + "(__value),"},
      {"field_mut", arms.field_mut,
       "E::A { x: __value, .. } if __name_param == \"x\" => " + some + "(__value),"
       "E::A { z: __value, .. } if __name_param == \"z\" => " + some + "(__value),"},
      // A tuple variant's fields are reached by position only, its members
      // by declaration and its keys by reflection index.
      {"field_at", arms.field_at,
       "E::A { x: __value, .. } if __index_param == 0usize => " + some + "(__value),"
       "E::A { z: __value, .. } if __index_param == 1usize => " + some + "(__value),"
       "E::B { 0: __value, .. } if __index_param == 0usize => " + some + "(__value),"
       "E::B { 2: __value, .. } if __index_param == 1usize => " + some + "(__value),"},
      {"field_at_mut", arms.field_at_mut,
       "E::A { x: __value, .. } if __index_param == 0usize => " + some + "(__value),"
       "E::A { z: __value, .. } if __index_param == 1usize => " + some + "(__value),"
       "E::B { 0: __value, .. } if __index_param == 0usize => " + some + "(__value),"
       "E::B { 2: __value, .. } if __index_param == 1usize => " + some + "(__value),"},
      {"index_of", arms.index_of,
       "E::A { .. } if __name_param == \"x\" => " + some + "(0usize),"
       "E::A { .. } if __name_param == \"z\" => " + some + "(1usize),"},
      {"name_at", arms.name_at,
       "E::A { .. } if __index_param == 0usize => " + some + "(\"x\"),"
       "E::A { .. } if __index_param == 1usize => " + some + "(\"z\"),"},
      {"field_len", arms.field_len, "E::A { .. } => 2usize, E::B { .. } => 2usize, E::C { .. } => 0usize,"},
      {"variant_name", arms.variant_name, "E::A { .. } => \"A\", E::B { .. } => \"B\", E::C { .. } => \"C\","},
      {"variant_index", arms.variant_index, "E::A { .. } => 0usize, E::B { .. } => 1usize, E::C { .. } => 2usize,"},
      {"variant_type", arms.variant_type,
       "E::A { .. } => P::enums::VariantType::Struct, E::B { .. } => P::enums::VariantType::Tuple,"
       "E::C { .. } => P::enums::VariantType::Unit,"},
  };
  // The order of the arms counts as well: variants as declared, and within a variant its fields as
  // declared.
  for (const Case& c : cases) EXPECT_TRUE(code_is(joined(c.got), c.expected)) << c.list;
}

// The wrapper conversion follows the kind of borrow: as_wrapper for shared access, as_wrapper_mut
// for mutable access. `B` is absent from the lookup by name because its field has none, but
// present in the lookup by index.
TEST_F(Enums, RemoteFieldsAreHandedOutThroughTheirWrapper) {
  AnalysedItem item("enum E { A { #[reflect(remote = W)] x: Foo }, B(#[reflect(remote = W)] Foo) }", kDeriveReflect);
  EnumImplArms arms = arms_of(item);
  EXPECT_TRUE(code_is(joined(arms.field), "E::A { x: __value, .. } if __name_param == \"x\" => " + std::string(kSome) +
                                              "(<W as P::ReflectRemote>::as_wrapper(__value)),"));
  EXPECT_TRUE(code_is(joined(arms.field_at_mut),
                      "E::A { x: __value, .. } if __index_param == 0usize => " + std::string(kSome) +
                          "(<W as P::ReflectRemote>::as_wrapper_mut(__value)),"
                          "E::B { 0: __value, .. } if __index_param == 0usize => " +
                          kSome + "(<W as P::ReflectRemote>::as_wrapper_mut(__value)),"));
}

TEST_F(Enums, EnumImplementationMatchesTheValue) {
  AnalysedItem item("enum E { A { x: u8 }, B(u8) }", kDeriveReflect);
  const std::string some = kSome;
  // Listed in the order enum_trait_text() expects. The arms looked up by name cover `A` alone,
  // while those looked up by index cover both variants; that is why entries 1 and 3 hold two arms.
  std::vector<std::string> arms = {
      "E::A { x: __value, .. } if __name_param == \"x\" => " + some + "(__value),",
      "E::A { x: __value, .. } if __index_param == 0usize => " + some + "(__value),"
      "E::B { 0: __value, .. } if __index_param == 0usize => " + some + "(__value),",
      "E::A { x: __value, .. } if __name_param == \"x\" => " + some + "(__value),",
      "E::A { x: __value, .. } if __index_param == 0usize => " + some + "(__value),"
      "E::B { 0: __value, .. } if __index_param == 0usize => " + some + "(__value),",
      "E::A { .. } if __name_param == \"x\" => " + some + "(0usize),",
      "E::A { .. } if __index_param == 0usize => " + some + "(\"x\"),",
      "E::A { .. } => 1usize, E::B { .. } => 1usize,",
      "E::A { .. } => \"A\", E::B { .. } => \"B\",",
      "E::A { .. } => 0usize, E::B { .. } => 1usize,",
      "E::A { .. } => P::enums::VariantType::Struct, E::B { .. } => P::enums::VariantType::Tuple,",
  };
  EXPECT_TRUE(code_is(enum_trait(item), enum_trait_text("impl P::enums::Enum for E where", "self", "self", arms)));

  // A wrapper reads the remote value it holds; the patterns name the
  // remote type.
  AnalysedItem wrapper("enum W { A }", kDeriveReflect);
  // The wrapper is declared as `W` but stands for `ext::E`. The implementation is expected for
  // `W`, while its patterns use the remote path.
  Remote remote("ext::E");
  wrapper.derive->set_remote(remote.remote());
  // The first six lists are empty because the unit variant `A` has no field to look up, which
  // leaves those matches with their fallback alone.
  std::vector<std::string> remote_arms = {"", "", "", "", "", "", "ext::E::A { .. } => 0usize,",
                                          "ext::E::A { .. } => \"A\",", "ext::E::A { .. } => 0usize,",
                                          "ext::E::A { .. } => P::enums::VariantType::Unit,"};
  // The subjects borrow field 0 explicitly, since the value to match is the one held inside the
  // wrapper and not the wrapper itself.
  EXPECT_TRUE(code_is(enum_trait(wrapper),
                      enum_trait_text("impl P::enums::Enum for W where", "&self.0", "&mut self.0", remote_arms)));
}

TEST_F(Enums, AnEnumWithoutVariantsHasOnlyTheFallbacks) {
  AnalysedItem item("enum E {}", kDeriveReflect);
  // Ten empty strings, one for each match: the methods stay in place and their matches keep just
  // the `_` arm.
  EXPECT_TRUE(code_is(enum_trait(item), enum_trait_text("impl P::enums::Enum for E where", "self", "self",
                                                        std::vector<std::string>(10))));
}

// The `PartialReflect` implementation around a `try_apply` body and the
// clone method.
std::string partial_reflect_text(const char* head, const std::string& try_apply, const std::string& clone) {
  // The parameters cover what differs between the enums tested here: the head, the body of
  // `try_apply` and the clone method. The remaining methods are fixed text, with hash, equality
  // and ordering passed on to functions in `P::enums`.
  return std::string(head) +
         "{"
         "#[inline] fn get_represented_type_info(&self) -> ::core::option::Option<&'static P::TypeInfo> {"
         "  ::core::option::Option::Some(<Self as P::Typed>::type_info()) }"
         "#[inline] fn try_apply(&mut self, __value_param: &dyn P::PartialReflect)"
         "  -> ::core::result::Result<(), P::ApplyError> { " +
         try_apply +
         " }"
         "fn reflect_kind(&self) -> P::ReflectKind { P::ReflectKind::Enum }"
         "fn reflect_ref(&self) -> P::ReflectRef { P::ReflectRef::Enum(self) }"
         "fn reflect_mut(&mut self) -> P::ReflectMut { P::ReflectMut::Enum(self) }"
         "fn reflect_owned(self: P::__macro_exports::alloc_utils::Box<Self>) -> P::ReflectOwned {"
         "  P::ReflectOwned::Enum(self) }"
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
         "#[inline] fn as_partial_reflect_mut(&mut self) -> &mut dyn P::PartialReflect { self }"
         "fn reflect_hash(&self) -> FQOption<FQu64> { (P::enums::enum_hash)(self) }"
         "fn reflect_partial_eq(&self, __value: &dyn P::PartialReflect) -> FQOption<FQbool> {"
         "  (P::enums::enum_partial_eq)(self, __value) }"
         "fn reflect_partial_cmp(&self, __value: &dyn P::PartialReflect)"
         "  -> ::core::option::Option<::core::cmp::Ordering> { (P::enums::enum_partial_cmp)(self, __value) }" +
         clone + "}";
}

// The `try_apply` body whose variant switch holds `switch_arms` before the
// arm of an unknown name.
std::string try_apply_text(const std::string& switch_arms) {
  // The expected body has three outcomes. If both values are in the same variant, fields are
  // applied one by one, matched by name for struct variants and by index for tuple variants; a
  // field that `self` does not have is skipped. If the variants differ, `switch_arms` replaces the
  // whole value, and a name without an arm returns UnknownVariant. A value that is no enum returns
  // MismatchedKinds.
  return "if let P::ReflectRef::Enum(__value_param) = P::PartialReflect::reflect_ref(__value_param) {"
         "  if P::enums::Enum::variant_name(self) == P::enums::Enum::variant_name(__value_param) {"
         "    match P::enums::Enum::variant_type(__value_param) {"
         "      P::enums::VariantType::Struct => {"
         "        for __field in P::enums::Enum::iter_fields(__value_param) {"
         "          let __name = __field.name().unwrap();"
         "          if let ::core::option::Option::Some(__v) = P::enums::Enum::field_mut(self, __name) {"
         "            P::PartialReflect::try_apply(__v, __field.value())?;"
         "          }"
         "        }"
         "      }"
         "      P::enums::VariantType::Tuple => {"
         "        for (__index, __field) in ::core::iter::Iterator::enumerate(P::enums::Enum::iter_fields(__value_param)) {"
         "          if let ::core::option::Option::Some(__v) = P::enums::Enum::field_at_mut(self, __index) {"
         "            P::PartialReflect::try_apply(__v, __field.value())?;"
         "          }"
         "        }"
         "      }"
         "      _ => {}"
         "    }"
         "  } else {"
         "    match P::enums::Enum::variant_name(__value_param) { " +
         switch_arms +
         "      __name => {"
         "        return ::core::result::Result::Err(P::ApplyError::UnknownVariant {"
         "          enum_name: ::core::convert::Into::into(P::DynamicTypePath::reflect_type_path(self)),"
         "          variant_name: ::core::convert::Into::into(__name),"
         "        });"
         "      }"
         "    }"
         "  }"
         "} else {"
         "  return ::core::result::Result::Err(P::ApplyError::MismatchedKinds {"
         "    from_kind: P::PartialReflect::reflect_kind(__value_param),"
         "    to_kind: P::ReflectKind::Enum,"
         "  });"
         "}"
         "::core::result::Result::Ok(())";
}

// Frames the clone body for use as the last method of partial_reflect_text().
std::string clone_text(const std::string& body) {
  return "#[inline]"
         "#[allow(unreachable_code, reason = \"Ignored fields without a `clone` attribute will early-return with an "
         "error\")]"
         "fn reflect_clone(&self) -> ::core::result::Result<P::__macro_exports::alloc_utils::Box<dyn P::Reflect>, "
         "P::ReflectCloneError> { " +
         body + " }";
}

TEST_F(Enums, PartialReflectAppliesWithinAVariantOrSwitchesWhole) {
  // `A` covers a switch without fields. `r#type` covers a raw identifier, whose `r#` is expected
  // both in the patterns and in the name strings, so the arm is chosen by "r#type" and not by
  // "type".
  AnalysedItem item("enum E { A, r#type(u8) }", kDeriveReflect);
  // How one field is built when switching variants. `__0` is first the optional result of
  // field_at(0) and is then shadowed by the value inside it, or the arm returns MissingEnumField
  // for ".0". from_reflect then converts that value to `u8`, and a failed conversion returns
  // MismatchedTypes with both type paths.
  const std::string build_type =
      "E::r#type { 0: { let __0 = __value_param.field_at(0usize); let __0 = __0.ok_or("
      "P::ApplyError::MissingEnumField { variant_name: ::core::convert::Into::into(\"r#type\"),"
      "  field_name: ::core::convert::Into::into(\".0\") })?;"
      "<u8 as P::FromReflect>::from_reflect(__0).ok_or(P::ApplyError::MismatchedTypes {"
      "  from_type: ::core::convert::Into::into(P::DynamicTypePath::reflect_type_path(__0)),"
      "  to_type: ::core::convert::Into::into(<u8 as P::TypePath>::type_path()) })? } }";
  // Both arms assign to `*self`, so the old variant is replaced as a whole. `A` is written with
  // empty braces, the same form the clone match uses for it.
  EXPECT_TRUE(code_is(
      partial_reflect(item),
      partial_reflect_text("impl P::PartialReflect for E where",
                           try_apply_text("\"A\" => { *self = E::A {} } \"r#type\" => { *self = " + build_type + " }"),
                           clone_text("let this = self; ::core::result::Result::Ok("
                                      "P::__macro_exports::alloc_utils::Box::<Self>::new(match this {"
                                      "  E::A {} => E::A {},"
                                      "  E::r#type { 0: __0 } => E::r#type { 0: "
                                      "    <u8 as P::PartialReflect>::reflect_clone_and_take(__0)? } }))"))));
}

TEST_F(Enums, WrapperAndEmptyEnumSwitches) {
  AnalysedItem wrapper("enum W { A }", kDeriveReflect);
  Remote remote("ext::E");
  wrapper.derive->set_remote(remote.remote());
  // Kept as text because the check looks for one arm and not for the whole implementation. The
  // expected arm is lexed and printed by the same to_string, so the spacing of both sides agrees.
  std::string text = zent::syntax::to_string(partial_reflect(wrapper));
  // Only the assigned place reaches into field 0.
  EXPECT_NE(text.find(zent::syntax::to_string(zent::syntax::lex("\"A\" => { self.0 = ext::E::A {} }"))),
            std::string::npos)
      << text;

  // With no arm to switch to, each name that differs from the current variant's falls to the
  // UnknownVariant arm, and the clone body is a bare unreachable!().
  AnalysedItem empty("enum E {}", kDeriveReflect);
  EXPECT_TRUE(code_is(partial_reflect(empty), partial_reflect_text("impl P::PartialReflect for E where",
                                                                   try_apply_text(""), clone_text("::core::unreachable!()"))));
}

TEST_F(Enums, OwnLiteralsAtTheCallSiteAndCopiedNamesAtTheirs) {
  AnalysedItem item("enum E { A { x: u8 } }", kDeriveReflect);
  const auto& tokens = item.source.tokens;
  // Opening braces count as tokens of their own: `enum` is 0, `E` 1, `{` 2, `A` 3, `{` 4 and `x`
  // 5. A change to the item text has to be followed by these indexes.
  Span e = tokens[1].span, a = tokens[3].span, x = tokens[5].span;
  TokenStream out = enum_trait(item);
  // Four, for the patterns of field, field_at, field_mut and field_at_mut, which bind the field.
  // The patterns of index_of and name_at are `E::A { .. }` and mention `x` just as a string, which
  // does not carry the field's span.
  EXPECT_EQ(tokens_at(out, x), "x x x x");
  // `U` in the ten matches' arms: field, field_at, field_mut, field_at_mut,
  // index_of, name_at, field_len and the three variant arms; the
  // implementation names `E` once more.
  EXPECT_EQ(tokens_at(out, e), "E E E E E E E E E E E");
  // One per match: `A` has a single field, so the six field lookups have one arm each, like the
  // four lists that match whole variants.
  EXPECT_EQ(tokens_at(out, a), "A A A A A A A A A A");
  // Names turned into strings and computed numbers belong to the macro, so they carry the call
  // site's span even where their spelling comes from the item. `=> 1usize` is the field count of
  // `A` and `=> 0usize` its variant index.
  std::string own = tokens_at(out, Span::call_site());
  for (const char* literal : {"== \"x\"", "== 0usize", "=> 1usize", "=> \"A\"", "=> 0usize", "Some ( \"x\" )"})
    EXPECT_NE(own.find(literal), std::string::npos) << literal << " in " << own;
}

// The trait of each top-level item of `out`, in order (`submit!` for the
// registration submission).
std::vector<std::string> items_of(const TokenStream& out) {
  // Scans the stream at its top level, because impl_enum() writes its items there directly, with
  // no enclosing constant to enter first.
  std::vector<std::string> items;
  for (zent::syntax::Cursor c = out.begin(); !c.eof(); c = c.next()) {
    // Recorded when its identifier is met, while a trait is recorded at its `for`. Both happen in
    // stream order, so the list keeps the order of the items.
    if (c.is_ident("submit")) items.emplace_back("submit!");
    if (!c.is_ident("for")) continue;
    // The trait's last segment stands right before `for`.
    std::string last;
    // Starts again from the beginning for each `for` and keeps the last identifier before it.
    // Earlier items do no harm, as their names are overwritten on the way.
    for (zent::syntax::Cursor p = out.begin(); p != c; p = p.next())
      if (p.is_ident()) last = std::string(p.text());
    items.push_back(last);
  }
  return items;
}

TEST_F(Enums, ItemsInOrder) {
  AnalysedItem item("enum E { A }", kDeriveReflect);
  TokenStream out;
  zent::derive::impl_enum(enum_of(item), out);
  // FromReflect is not among these items although the full derive expansion includes it, so it is
  // written outside impl_enum().
  EXPECT_EQ(items_of(out), (std::vector<std::string>{"GetTypeRegistration", "Typed", "TypePath", "Reflect", "submit!",
                                                     "Enum", "PartialReflect"}));
  // Two things change at once, the type parameter and `type_path = false`, and two entries
  // disappear, TypePath and `submit!`. The order of the others must stay as it was.
  AnalysedItem no_path("#[reflect(type_path = false)] enum E<T> { A(T) }", kDeriveReflect);
  TokenStream generic;
  zent::derive::impl_enum(enum_of(no_path), generic);
  EXPECT_EQ(items_of(generic),
            (std::vector<std::string>{"GetTypeRegistration", "Typed", "Reflect", "Enum", "PartialReflect"}));
}

}  // namespace

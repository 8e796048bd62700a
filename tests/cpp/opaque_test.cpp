/*
 * Checks the code generated for opaque types, which are reflected as one value without regard to
 * fields. Input comes through OpaqueInput, which parses the macro form such as `u32(Hash)`, or as
 * a derived item marked `#[reflect(opaque)]`. Both lead to a ReflectMeta, which the helper
 * functions hand to one generator each. The output is compared in full with code_is, searched for
 * a token sequence with occurrences, or reduced to its traits with items_of. In the expected text
 * `P::` stands for the framework path.
 */
#include "impls/opaque.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "impls/from_reflect_opaque.hpp"
#include "reflect_opaque.hpp"
#include "tests/cpp/derive_model_test_util.hpp"
#include "tests/cpp/expected_code.hpp"
#include "tests/cpp/framework_crate.hpp"

using zent::derive::ImplContext;
using zent::derive::ReflectImplSource;
using zent::derive::ReflectMeta;
using zent::derive::ReflectOpaqueDef;
using zent::derive::ReflectProvenance;
using zent::derive::ReflectTraitToImpl;
using zent::derive::testing::AnalysedItem;
using zent::derive::testing::Remote;
using zent::derive::testing::Source;
using zent::syntax::Span;
using zent::syntax::TokenStream;
using zent::testing::code_is;
using zent::testing::tokens_at;

namespace {

constexpr ReflectProvenance kDeriveReflect{ReflectImplSource::Derive, ReflectTraitToImpl::Reflect};

// The input of `impl_reflect_opaque!` and the meta the entry makes of it.
struct OpaqueInput {
  Source source;
  ReflectOpaqueDef def;
  std::optional<ReflectMeta> meta;

  explicit OpaqueInput(const char* text) : source(text) {
    // meta starts empty because its parts come from def, which has to be parsed first. Once the
    // constructor returns it is set, so the tests dereference it without a check.
    def = zent::syntax::parse_all(source.tokens, ReflectOpaqueDef::parse_reflect);
    meta.emplace(ReflectMeta::make(def.take_reflect_type_path(), def.take_container_attrs()));
  }
  Span span_of(const char* text) const {
    // The first token with this text wins, so the text should occur once in the input. If none
    // matches, the test is marked as failed but goes on with the call site.
    for (uint32_t i = 0; i < source.tokens.size(); ++i)
      if (source.tokens.text(i) == text) return source.tokens[i].span;
    ADD_FAILURE() << "no " << text;
    return Span::call_site();
  }
};

// Generates the PartialReflect impl alone, which opaque below returns together with the other
// items.
TokenStream partial_reflect(const ReflectMeta& meta) {
  const ImplContext ctx(meta);
  TokenStream out;
  zent::derive::impl_opaque_partial_reflect(ctx, out);
  return out;
}

TokenStream opaque(const ReflectMeta& meta) {
  TokenStream out;
  zent::derive::impl_opaque(meta, out);
  return out;
}

TokenStream from_reflect(const ReflectMeta& meta) {
  TokenStream out;
  // This generator shares its name with the one above but lives in the nested from_reflect
  // namespace. It writes the FromReflect impl, which is not among the items that opaque returns.
  zent::derive::from_reflect::impl_opaque(meta, out);
  return out;
}

// These methods hand self on as a box, a reference or a trait object and name no concrete type, so
// the same text fits each expected impl.
const char* const kSix =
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
    "#[inline] fn as_partial_reflect_mut(&mut self) -> &mut dyn P::PartialReflect { self }";

// The seven methods of the opaque kind, `apply` being the replacing step.
std::string own_methods(const std::string& apply) {
  // The apply text comes first in try_apply and has to return on success, because control
  // otherwise falls through to the MismatchedTypes error after it.
  return "#[inline] fn get_represented_type_info(&self) -> ::core::option::Option<&'static P::TypeInfo> {"
         "  ::core::option::Option::Some(<Self as P::Typed>::type_info()) }"
         "#[inline] fn to_dynamic(&self) -> ::core::result::Result<"
         "  P::__macro_exports::alloc_utils::Box<dyn P::PartialReflect>, P::ReflectCloneError> {"
         "  ::core::result::Result::Ok(P::__macro_exports::alloc_utils::Box::new(::core::clone::Clone::clone(self))) }"
         "#[inline] fn try_apply(&mut self, value: &dyn P::PartialReflect)"
         "  -> ::core::result::Result<(), P::ApplyError> { " +
         apply +
         "  ::core::result::Result::Err(P::ApplyError::MismatchedTypes {"
         "    from_type: ::core::convert::Into::into(P::DynamicTypePath::reflect_type_path(value)),"
         "    to_type: ::core::convert::Into::into(<Self as P::TypePath>::type_path()), }) }"
         "#[inline] fn reflect_kind(&self) -> P::ReflectKind { P::ReflectKind::Opaque }"
         "#[inline] fn reflect_ref(&self) -> P::ReflectRef { P::ReflectRef::Opaque(self) }"
         "#[inline] fn reflect_mut(&mut self) -> P::ReflectMut { P::ReflectMut::Opaque(self) }"
         "#[inline] fn reflect_owned(self: P::__macro_exports::alloc_utils::Box<Self>) -> P::ReflectOwned {"
         "  P::ReflectOwned::Opaque(self) }";
}

// If the value downcasts to Self, a clone of it overwrites the receiver and the method returns Ok;
// otherwise nothing is changed.
const char* const kApplySelf =
    "if let ::core::option::Option::Some(value) = <dyn P::PartialReflect>::try_downcast_ref::<Self>(value) {"
    "  *self = ::core::clone::Clone::clone(value); return ::core::result::Result::Ok(()); }";

// The token texts of `tokens`, groups as their two delimiters, spacing
// aside.
std::vector<std::string> flat(const TokenStream& tokens) {
  // Indexed by the delimiter's numeric value, so both tables must keep the order of its
  // enumerators. A group of the fourth kind adds two empty strings, so it does not compare equal
  // to the same tokens without the group.
  static const char* const kOpen[] = {"(", "{", "[", ""};
  static const char* const kClose[] = {")", "}", "]", ""};
  std::vector<std::string> out;
  for (uint32_t i = 0; i < tokens.size(); ++i) {
    const zent::syntax::Token& t = tokens[i];
    if (t.kind == zent::syntax::TokenKind::Open)
      out.emplace_back(kOpen[static_cast<int>(t.delimiter())]);
    else if (t.kind == zent::syntax::TokenKind::Close)
      out.emplace_back(kClose[static_cast<int>(t.delimiter())]);
    else
      out.emplace_back(tokens.text(i));
  }
  return out;
}

// How often the tokens of `rust` (with `P::` for the framework) occur in
// `got`.
size_t occurrences(const TokenStream& got, const std::string& rust) {
  std::vector<std::string> hay = flat(got), needle = flat(zent::syntax::lex(zent::testing::with_framework(rust)));
  size_t count = 0;
  // The sum on the left avoids subtracting unsigned sizes, which would wrap when the needle is
  // longer than the code; the count is then 0. The start moves by one token, so overlapping
  // matches count separately, and an empty needle would match at every position.
  for (size_t i = 0; i + needle.size() <= hay.size(); ++i)
    if (std::equal(needle.begin(), needle.end(), hay.begin() + i)) ++count;
  return count;
}

class Opaque : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so this exists before the test body runs and is
  // destroyed after it.
  zent::testing::FrameworkCrate crate_;
};

TEST_F(Opaque, PrimitiveGetsTheSevenMethodsAndTheSixShared) {
  OpaqueInput input("u32");
  EXPECT_TRUE(code_is(partial_reflect(*input.meta),
                      "impl P::PartialReflect for u32 where {" + own_methods(kApplySelf) + kSix + "}"));
}

TEST_F(Opaque, KeywordsAddTheirMethodsAtTheKeyword) {
  // The generated methods do not follow the order of the keywords: the input names PartialEq
  // first, but the output has hash, comparison, then clone, all after the shared methods.
  OpaqueInput input("u32(PartialEq, Clone, Hash)");
  TokenStream out = partial_reflect(*input.meta);
  EXPECT_TRUE(code_is(
      out, "impl P::PartialReflect for u32 where {" + own_methods(kApplySelf) + kSix +
               "fn reflect_hash(&self) -> FQOption<FQu64> {"
               "  use ::core::hash::{Hash, Hasher}; let mut hasher = P::utility::reflect_hasher();"
               "  Hash::hash(&::core::any::Any::type_id(self), &mut hasher); Hash::hash(self, &mut hasher);"
               "  ::core::option::Option::Some(Hasher::finish(&hasher)) }"
               "fn reflect_partial_eq(&self, value: &dyn P::PartialReflect) -> FQOption<FQbool> {"
               "  let value = <dyn P::PartialReflect>::try_downcast_ref::<Self>(value);"
               "  if let ::core::option::Option::Some(value) = value {"
               "    ::core::option::Option::Some(::core::cmp::PartialEq::eq(self, value))"
               "  } else { ::core::option::Option::Some(false) } }"
               "#[inline] fn reflect_clone(&self) -> ::core::result::Result<"
               "  P::__macro_exports::alloc_utils::Box<dyn P::Reflect>, P::ReflectCloneError> {"
               "  ::core::result::Result::Ok(P::__macro_exports::alloc_utils::Box::new("
               "    ::core::clone::Clone::clone(self))) }"
               "}"));
  // A fault inside the method the keyword chose is reported at the keyword.
  EXPECT_EQ(tokens_at(out, input.span_of("PartialEq")).substr(0, 24), "fn reflect_partial_eq ( ");
  // reflect_clone begins with an `#[inline]` attribute, so the attribute has to carry the
  // keyword's span too. The length 13 is that of the expected text, which limits the check to the
  // first tokens at that span.
  EXPECT_EQ(tokens_at(out, input.span_of("Clone")).substr(0, 13), "# [ inline ] ");
  EXPECT_EQ(tokens_at(out, input.span_of("Hash")).substr(0, 18), "fn reflect_hash ( ");
}

TEST_F(Opaque, ARemoteWrapperIsAppliedFromTheRemoteType) {
  AnalysedItem item("#[reflect(opaque)] struct Handle<T>(ext::Handle<T>);", kDeriveReflect);
  Remote remote("ext::Handle<T>");
  // Must come before meta() is read for generation, because the remote type changes the code:
  // values are downcast to `ext::Handle<T>` instead of the wrapper, and the clone is wrapped in
  // `Self(..)`.
  item.derive->set_remote(remote.remote());
  TokenStream out = partial_reflect(item.derive->meta());
  std::string text = zent::syntax::to_string(out);
  // Exactly one match is required, so a fragment generated twice fails just as a missing one does.
  auto contains = [&](const char* rust) { return occurrences(out, rust) == 1; };
  EXPECT_TRUE(contains(
      "if let ::core::option::Option::Some(value) = <dyn P::PartialReflect>::try_downcast_ref::<ext::Handle<T>>(value) {"
      "  *self = Self(::core::clone::Clone::clone(value)); return ::core::result::Result::Ok(()); }"))
      << text;
  // Cloning the receiver itself needs no wrapping, since self already is the wrapper.
  EXPECT_TRUE(contains("::core::result::Result::Ok(P::__macro_exports::alloc_utils::Box::new("
                       "::core::clone::Clone::clone(self)))"))
      << text;
  // Here the cloned remote value becomes the wrapper through into_wrapper, where try_apply uses
  // the tuple constructor.
  EXPECT_TRUE(code_is(from_reflect(item.derive->meta()),
                      "impl<T> P::FromReflect for Handle<T>"
                      "  where Handle<T>: ::core::any::Any + ::core::marker::Send + ::core::marker::Sync,"
                      "  T: P::TypePath {"
                      "  fn from_reflect(reflect: &dyn P::PartialReflect) -> ::core::option::Option<Self> {"
                      "    ::core::option::Option::Some(<Self as P::ReflectRemote>::into_wrapper("
                      "      ::core::clone::Clone::clone("
                      "        <dyn P::PartialReflect>::try_downcast_ref::<ext::Handle<T>>(reflect)?))) } }"));
}

// The trait of each top-level item, in order.
std::vector<std::string> items_of(const TokenStream& out) {
  std::vector<std::string> items;
  std::string last;
  for (zent::syntax::Cursor c = out.begin(); !c.eof(); c = c.next()) {
    if (c.is_ident("submit")) items.emplace_back("submit!");
    // In `impl P::Typed for u32` the identifier before `for` is `Typed`, so that is recorded. last
    // is updated after this check, or it would already hold `for`. The method relies on traits
    // without generic arguments, as an identifier among those would be recorded instead.
    if (c.is_ident("for")) items.push_back(last);
    if (c.is_ident()) last = std::string(c.text());
  }
  return items;
}

TEST_F(Opaque, ItemsAndTypeInformation) {
  struct Case {
    const char* input;
    std::vector<std::string> items;
    const char* info;
  };
  // The `submit!` item is expected for `u32` but for neither generic input. The order of the names
  // matters too, since the lists are compared element by element.
  const Case cases[] = {
      {"u32",
       {"GetTypeRegistration", "TypePath", "Typed", "Reflect", "submit!", "PartialReflect"},
       "let info = P::OpaqueInfo::new::<Self>(); P::TypeInfo::Opaque(info)"},
      {"::a::Foo<T: Clone>",
       {"GetTypeRegistration", "TypePath", "Typed", "Reflect", "PartialReflect"},
       "let info = P::OpaqueInfo::new::<Self>().with_generics(P::Generics::from_iter(["
       "P::GenericInfo::Type(P::TypeParamInfo::new::<T>(P::__macro_exports::alloc_utils::Cow::Borrowed(\"T\"),))]));"
       "P::TypeInfo::Opaque(info)"},
      // Without TypePath there is no generics description either.
      {"::a::Foo<T>(type_path = false)",
       {"GetTypeRegistration", "Typed", "Reflect", "PartialReflect"},
       "let info = P::OpaqueInfo::new::<Self>(); P::TypeInfo::Opaque(info)"},
  };
  for (const Case& c : cases) {
    OpaqueInput input(c.input);
    TokenStream out = opaque(*input.meta);
    EXPECT_EQ(items_of(out), c.items) << c.input;
    // The added braces make the match cover a whole body; a further statement before or after the
    // expected ones would bring the count to 0.
    EXPECT_EQ(occurrences(out, std::string("{ ") + c.info + " }"), 1u) << c.input << "\n" << zent::syntax::to_string(out);
  }
}

TEST_F(Opaque, OpaqueContainersHaveNoFieldBounds) {
  // The analysis has to accept this item although field b carries the word `bogus`, and neither
  // field may leave a trace in the generated code.
  AnalysedItem item("#[reflect(opaque)] struct S<T> { a: Vec<T>, #[reflect(bogus)] b: NotReflected }",
                    kDeriveReflect);
  // The bounds concern the type as a whole and its parameter T. A bound for a field type would
  // change this text and so lower the count below.
  const char* clause =
      "where S<T>: ::core::any::Any + ::core::marker::Send + ::core::marker::Sync, T: P::TypePath";
  TokenStream out = opaque(item.derive->meta());
  // Registration, TypePath, Typed, Reflect, PartialReflect; no field type
  // is named anywhere.
  EXPECT_EQ(occurrences(out, clause), 5u) << zent::syntax::to_string(out);
  // Counts are unsigned, so a sum of 0 means that both are 0.
  EXPECT_EQ(occurrences(out, "NotReflected") + occurrences(out, "Vec"), 0u);
  EXPECT_TRUE(code_is(from_reflect(item.derive->meta()),
                      std::string("impl<T> P::FromReflect for S<T> ") + clause +
                          "{ fn from_reflect(reflect: &dyn P::PartialReflect) -> ::core::option::Option<Self> {"
                          "  ::core::option::Option::Some(::core::clone::Clone::clone("
                          "    <dyn P::PartialReflect>::try_downcast_ref::<S<T>>(reflect)?)) } }"));
}

TEST_F(Opaque, FromReflectDowncastsAndClones) {
  OpaqueInput input("u32");
  // A value of another type fails the downcast, and the `?` then makes from_reflect return None.
  EXPECT_TRUE(code_is(from_reflect(*input.meta),
                      "impl P::FromReflect for u32 where {"
                      "  fn from_reflect(reflect: &dyn P::PartialReflect) -> ::core::option::Option<Self> {"
                      "    ::core::option::Option::Some(::core::clone::Clone::clone("
                      "      <dyn P::PartialReflect>::try_downcast_ref::<u32>(reflect)?)) } }"));
}

}  // namespace

/*
 * Checks the GetTypeRegistration impl generated for a derived item: the function that builds the
 * registration and the one that registers the types it depends on. A test analyses an item from
 * source text, lets `generated` choose the generator for the item's kind, and compares the output
 * with text assembled by `registration`, `dependencies` and `depends_on`. Those helpers fix the
 * layout, with the from-pointer data first, the other inserts next and the dependency function
 * last. One test looks at spans instead of text.
 */
#include "impls/type_registration.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/cpp/derive_model_test_util.hpp"
#include "tests/cpp/expected_code.hpp"
#include "tests/cpp/framework_crate.hpp"

using zent::derive::ImplContext;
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

constexpr ReflectProvenance kDeriveReflect{ReflectImplSource::Derive, ReflectTraitToImpl::Reflect};

// Part of every expected registration, so the helper `registration` adds it itself. The
// from-reflect line is passed in by the tests, because `from_reflect = false` removes it.
const char* const kFromPtr =
    "registration.insert(<P::ReflectFromPtr as P::CreateTypeData::<Self>>::create_type_data(()));";
// The trait's argument is written `<Self>` here and `::<Self>` in the line above. Rust reads both
// alike in a type, but they are different tokens.
const char* const kFromReflect =
    "registration.insert(<P::ReflectFromReflect as P::CreateTypeData<Self>>::create_type_data(()));";

// `head` ends in `where`, optionally with predicates; Rust accepts the keyword with nothing after
// it. `inserts` goes between the from-pointer line and the returned value, `after` inside the impl
// behind the function.
std::string registration(const char* head, const std::string& inserts, const std::string& after) {
  return std::string(head) +
         " { fn get_type_registration() -> P::TypeRegistration {"
         "  let mut registration = P::TypeRegistration::of::<Self>(); " +
         kFromPtr + inserts + " registration } " + after + "}";
}

std::string dependencies(const std::string& statements) {
  return "#[inline(never)] fn register_type_dependencies(registry: &mut P::TypeRegistry) { " + statements + " }";
}

std::string depends_on(const char* type) {
  return std::string("<") + type + " as P::__macro_exports::RegisterForReflection>::__register(registry);";
}

// What the kind's forwarder writes for the item.
TokenStream generated(const AnalysedItem& item) {
  const zent::derive::ReflectDerive& derive = *item.derive;
  TokenStream out;
  // The kind is asked before the shape, so a struct marked opaque takes the meta's generator
  // although it has fields. The context then has no where-clause options, and no dependency
  // function is written.
  if (derive.kind() == ReflectDeriveKind::Opaque) {
    derive.meta().get_type_registration(ImplContext(derive.meta()), out);
  } else if (const auto* e = derive.as_enum()) {
    e->get_type_registration(ImplContext(e->meta(), e->where_clause_options()), out);
  } else {
    // Tuple and unit structs arrive here too, so as_struct has to give a non-null result for
    // whatever is neither opaque nor an enum.
    const auto* s = derive.as_struct();
    s->get_type_registration(ImplContext(s->meta(), s->where_clause_options()), out);
  }
  return out;
}

class TypeRegistration : public ::testing::Test {
 protected:
  zent::testing::FrameworkCrate crate_;
};

TEST_F(TypeRegistration, EachKindWritesItsParts) {
  struct Case {
    const char* item;
    std::string expected;
  };
  // Expected for `{ a: u8, b: u16 }` with `b` skipped: `1usize` is b's position counted from 0,
  // and the closure makes a boxed default of b's type when called.
  const std::string serialization =
      "registration.insert::<P::serde::SerializationData>(P::serde::SerializationData::new("
      "::core::iter::IntoIterator::into_iter([(1usize, P::serde::SkippedField::new(|| {"
      " P::__macro_exports::alloc_utils::Box::new(<u16 as ::core::default::Default>::default()) }))])));";
  // Types are compared whole. In `S(Vec<u8>, u16, Vec<u8>, u8)` the second `Vec<u8>` is dropped,
  // while the u8 inside it does not count as met, so the last field still gets its own statement.
  // Ignoring a field and skipping it for serialization differ: the ignored String is not
  // registered, the skipped u16 is.
  const Case cases[] = {
      // No dependencies and no serialization data for an opaque type.
      {"#[reflect(opaque)] struct O { #[reflect(skip_serializing)] a: u8 }",
       registration("impl P::GetTypeRegistration for O where", kFromReflect, "")},
      // One statement per distinct active type, in the order first met.
      {"struct S { a: u8, #[reflect(ignore)] b: String, c: u8 }",
       registration("impl P::GetTypeRegistration for S where", kFromReflect, dependencies(depends_on("u8")))},
      {"struct S(Vec<u8>, u16, Vec<u8>, u8);",
       registration("impl P::GetTypeRegistration for S where", kFromReflect,
                    dependencies(depends_on("Vec<u8>") + depends_on("u16") + depends_on("u8")))},
      // A remote field registers its wrapper.
      {"struct S { #[reflect(remote = W)] a: Foo }",
       registration("impl P::GetTypeRegistration for S where", kFromReflect, dependencies(depends_on("W")))},
      // Nothing active: the function is still there.
      {"struct U;", registration("impl P::GetTypeRegistration for U where", kFromReflect, dependencies(""))},
      {"enum E {}", registration("impl P::GetTypeRegistration for E where", kFromReflect, dependencies(""))},
      {"#[reflect(from_reflect = false)] struct U;",
       registration("impl P::GetTypeRegistration for U where", "", dependencies(""))},
      // A field skipped for serialization brings the data; an enum never does.
      {"struct S { a: u8, #[reflect(skip_serializing)] b: u16 }",
       registration("impl P::GetTypeRegistration for S where", kFromReflect + serialization,
                    dependencies(depends_on("u8") + depends_on("u16")))},
      {"enum E { A(#[reflect(skip_serializing)] u8) }",
       registration("impl P::GetTypeRegistration for E where", kFromReflect, dependencies(depends_on("u8")))},
  };
  for (const Case& c : cases) {
    AnalysedItem item(c.item, kDeriveReflect);
    EXPECT_TRUE(code_is(generated(item), c.expected)) << c.item;
  }
}

TEST_F(TypeRegistration, TypeDataInSourceOrderWithOneArgument) {
  // The last segment of a name gets the prefix `Reflect` unless it has it already: `Default`
  // becomes `ReflectDefault`, `a::Bar` becomes `a::ReflectBar`, and `ReflectQux` stays.
  AnalysedItem item("#[reflect(Default, Foo(1, 2), a::Bar(x), Baz(y,), ReflectQux())] struct S;", kDeriveReflect);
  // The written parentheses are passed on inside those of the call, so the method receives one
  // argument however many were given: `(1, 2)` is a pair, `(x)` is plain x, `(y,)` a tuple of one.
  // No parentheses and empty ones both give `()`.
  EXPECT_TRUE(code_is(generated(item),
                      registration("impl P::GetTypeRegistration for S where",
                                   std::string(kFromReflect) +
                                       "registration.register_type_data_with::<ReflectDefault, Self, _>(());"
                                       "registration.register_type_data_with::<ReflectFoo, Self, _>((1, 2));"
                                       "registration.register_type_data_with::<a::ReflectBar, Self, _>((x));"
                                       "registration.register_type_data_with::<ReflectBaz, Self, _>((y,));"
                                       "registration.register_type_data_with::<ReflectQux, Self, _>(());",
                                   dependencies(""))));
}

TEST_F(TypeRegistration, EmptyInputIsAtTheDataPath) {
  AnalysedItem item("#[reflect(Default, Foo(1))] struct S;", kDeriveReflect);
  TokenStream out = generated(item);
  // Counted from 0, the tokens run `#`, `[`, `reflect`, `(`, `Default`, `,`, `Foo`, so indices 4
  // and 6 must change along with the snippet.
  Span at_default = item.source.tokens[4].span;
  ASSERT_EQ(item.source.tokens.text(4), "Default");
  // The name and the `()` after it; every other token of the macro's own is
  // at the call site.
  EXPECT_EQ(tokens_at(out, at_default), "ReflectDefault ( )");
  // With an argument written, the parentheses around it are not placed at the name, so the name
  // stands alone here.
  EXPECT_EQ(tokens_at(out, item.source.tokens[6].span), "ReflectFoo");
  std::string own = tokens_at(out, Span::call_site());
  // Tokens with other spans are missing from this text, which leaves the gap after `::<`. The
  // first call shows one pair of parentheses, as its `()` sits at `Default`; the second shows two,
  // without the `1`. The raw token text spells the local `__registration`.
  EXPECT_NE(own.find("__registration . register_type_data_with ::< , Self , _ > ( ) ; __registration . "
                     "register_type_data_with ::< , Self , _ > ( ( ) ) ;"),
            std::string::npos)
      << own;
}

TEST_F(TypeRegistration, GenericTypeCarriesTheKindsWhereClause) {
  AnalysedItem item("struct G<T> where T: Clone { t: T }", kDeriveReflect);
  // The predicates come in a fixed order: the bound on the type itself, the user's own clause,
  // TypePath for the parameter, then the bounds on the field's type, which here is T again.
  EXPECT_TRUE(code_is(generated(item),
                      registration("impl<T> P::GetTypeRegistration for G<T> where G<T>: ::core::any::Any + "
                                   "::core::marker::Send + ::core::marker::Sync, T: Clone, T: P::TypePath, "
                                   "T: P::FromReflect + P::TypePath + P::MaybeTyped + "
                                   "P::__macro_exports::RegisterForReflection",
                                   kFromReflect, dependencies(depends_on("T")))));
}

}  // namespace

/*
 * Checks the model that ReflectDerive builds from a Rust item, and the errors raised when an item
 * can't be modelled. The fixture's model() and errors() helpers each analyse one item text: the
 * first expects success and hands back the item with its model, the second expects failure and
 * returns pairs of message and source text at the error. The tests then go through container
 * attributes, item kinds, field indices, active types, where clauses and remote paths. Many
 * expectations depend on the order of the analysis steps, since an early failure hides later ones.
 */
#include "derive_data.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "syntax/items/derive_input.hpp"
#include "tests/cpp/derive_model_test_util.hpp"
#include "tests/cpp/framework_crate.hpp"

using zent::derive::EnumVariantFieldsKind;
using zent::derive::ReflectDerive;
using zent::derive::ReflectDeriveKind;
using zent::derive::ReflectImplSource;
using zent::derive::ReflectProvenance;
using zent::derive::ReflectTraitToImpl;
using zent::derive::RemoteType;
using zent::derive::StructField;
using zent::derive::testing::print;
using zent::derive::testing::Remote;
using zent::derive::testing::same_as_source;
using zent::derive::testing::Source;
using zent::syntax::Error;
using zent::syntax::TokenStream;

namespace {

constexpr ReflectProvenance kDeriveReflect{ReflectImplSource::Derive, ReflectTraitToImpl::Reflect};
// Differs from kDeriveReflect in the source alone, which is enough to make a missing type path an
// error.
constexpr ReflectProvenance kImplReflect{ReflectImplSource::ImplMacro, ReflectTraitToImpl::Reflect};

using Messages = std::vector<std::pair<std::string, std::string>>;

// The item and its model, or the messages of the analysis that failed.
struct Model : zent::derive::testing::AnalysedItem {
  Messages errors;

  // The base class handles the text before the try block begins, so only errors thrown by
  // from_input end up in `errors`. When it throws, the assignment doesn't happen and `derive`
  // stays unset, which is what errors() checks.
  Model(const char* text, ReflectProvenance provenance) : AnalysedItem(text) {
    try {
      derive = ReflectDerive::from_input(input, provenance);
    } catch (const Error& e) {
      errors = source.messages(e);
    }
  }
};

class DeriveModel : public ::testing::Test {
 protected:
  // A failed check here doesn't stop the test. The streamed text is evaluated only on failure, so
  // errors[0] is read only when the list has an entry.
  std::unique_ptr<Model> model(const char* text, ReflectProvenance provenance = kDeriveReflect) {
    auto m = std::make_unique<Model>(text, provenance);
    EXPECT_TRUE(m->errors.empty()) << text << ": " << m->errors[0].first;
    return m;
  }
  Messages errors(const char* text, ReflectProvenance provenance = kDeriveReflect) {
    Model m(text, provenance);
    EXPECT_FALSE(m.derive) << text << " analysed without error";
    return m.errors;
  }

  zent::testing::FrameworkCrate crate_;
};

// Joins the members with single spaces in list order. Named fields print as their name and tuple
// fields as their position, so `B(#[reflect(ignore)] u8, u8)` gives "1" for its active fields.
std::string names(const zent::syntax::Vec<const StructField*>& fields) {
  std::string out;
  for (const StructField* f : fields) out += (out.empty() ? "" : " ") + print(f->to_member());
  return out;
}

TEST_F(DeriveModel, CustomTypePathAndName) {
  auto m = model(R"(#[type_path = "my_crate::foo"] struct Bar;)");
  const auto& type_path = m->derive->meta().type_path;
  ASSERT_TRUE(type_path.custom_path());
  EXPECT_EQ(print(*type_path.custom_path()), "my_crate :: foo :: Bar");
  // The appended identifier is the item's own, with its span.
  EXPECT_EQ(m->source.at(type_path.custom_path()->segments.items.back().ident.span), "Bar");
  EXPECT_EQ(print(m->derive->meta().zent_reflect_path), ":: zent :: reflect");

  // Reassigning `m` destroys the first model and leaves the `type_path` reference above dangling,
  // so the checks from here on go through `m` again.
  m = model(R"(#[type_path = "my_crate::foo"] #[type_name = "Baz"] struct Bar;)");
  EXPECT_EQ(print(*m->derive->meta().type_path.custom_path()), "my_crate :: foo :: Baz");
  // The custom name changes only the custom path; the type itself still prints as `Bar`, the name
  // the item is declared under.
  EXPECT_EQ(print(m->derive->meta().type_path), "Bar");

  // Raw strings are strings.
  m = model(R"-(#[type_path = r"my_crate::foo"] #[type_name = r#"Baz"#] struct Bar;)-");
  EXPECT_EQ(print(*m->derive->meta().type_path.custom_path()), "my_crate :: foo :: Baz");

  // The later attribute wins.
  m = model(R"(#[type_path = "a"] #[type_path = "b::c"] struct Bar;)");
  EXPECT_EQ(print(*m->derive->meta().type_path.custom_path()), "b :: c :: Bar");
  // Bare and name-value `reflect` attributes on the container are passed over.
  m = model(R"(#[reflect] #[reflect = "x"] #[serde(skip)] #[doc = "d"] struct Bar;)");
  EXPECT_FALSE(m->derive->meta().type_path.has_custom_path());
  EXPECT_EQ(m->derive->kind(), ReflectDeriveKind::UnitStruct);
  // Attributes of other tools before ours, doc comments above all, hide nothing.
  m = model("/// Doc.\n#[type_path = \"a\"] struct Bar;");
  EXPECT_EQ(print(*m->derive->meta().type_path.custom_path()), "a :: Bar");
  m = model("#[repr(C)] #[reflect(Debug)] struct Bar;");
  EXPECT_FALSE(m->derive->meta().attrs.debug_impl.is_absent());
}

TEST_F(DeriveModel, ContainerFailures) {
  struct Case {
    const char* input;
    const char* message;
    // Source text at the error's span, or "<call site>" when the span doesn't point into the item.
    // Here, faults inside the string of a `type_path` or `type_name` give the call site, while a
    // value of the wrong literal kind is reported at the attribute's name.
    const char* at;
  };
  const Case cases[] = {
      {R"(#[type_name = "Baz"] struct S;)",
       "cannot use `#[type_name = \"...\"]` without a `#[type_path = \"...\"]` attribute.", "<call site>"},
      {R"(#[type_path = "::a"] struct S;)", "did not expect a leading double colon (`::`)", "<call site>"},
      {R"(#[type_path = "a::b c"] struct S;)", "unexpected token", "<call site>"},
      {R"(#[type_path = ""] struct S;)", "unexpected end of input, expected identifier", "<call site>"},
      {R"(#[type_path = "a"] #[type_path = "::b"] struct S;)", "did not expect a leading double colon (`::`)",
       "<call site>"},
      {R"(#[type_path = a] struct S;)", "`#[type_path = \"...\"]` must be a string literal", "type_path"},
      {R"(#[type_name = 3] struct S;)", "`#[type_name = \"...\"]` must be a string literal", "type_name"},
      {R"(#[type_path = b"a"] struct S;)", "`#[type_path = \"...\"]` must be a string literal", "type_path"},
      {R"(#[type_path = "a"] #[type_name = br"N"] struct S;)", "`#[type_name = \"...\"]` must be a string literal",
       "type_name"},
      {R"(#[type_path = "a"] #[type_name = "a b"] struct S;)", "unexpected token", "<call site>"},
      {R"(#[type_path = "a"] #[type_name = "type"] struct S;)", "expected identifier, found keyword `type`",
       "<call site>"},
      {R"(#[reflect[Debug]] struct S;)", "`#[reflect(\"...\")]` must use parentheses `(` and `)`", "[Debug]"},
      {R"(#[reflect{Debug}] struct S;)", "`#[reflect(\"...\")]` must use parentheses `(` and `)`", "{Debug}"},
      // Attribute errors come before the type-name check.
      {R"(#[type_name = "X"] #[reflect[Debug]] struct S;)", "`#[reflect(\"...\")]` must use parentheses `(` and `)`",
       "[Debug]"},
      {R"(union U { a: u8 })", "reflection not supported for unions", "union"},
      {R"(#[doc = "u"] pub union U { a: u8 })", "reflection not supported for unions", "#"},
  };
  for (const Case& c : cases) {
    Messages got = errors(c.input);
    // Stops before got[0] is read from an empty list, and also shows that a container failure
    // yields a single message.
    ASSERT_EQ(got.size(), 1u) << c.input;
    EXPECT_EQ(got[0].first, c.message) << c.input;
    EXPECT_EQ(got[0].second, c.at) << c.input;
  }
  // Container lists stop at the first failing one.
  Messages two = errors("#[reflect(from_reflect)] #[reflect(nonsense = 1)] struct S;");
  ASSERT_EQ(two.size(), 1u);
  // The message belongs to `from_reflect`, which lacks its value; nothing is reported for
  // `nonsense`.
  EXPECT_EQ(two[0].first, "expected `=`");
}

TEST_F(DeriveModel, ImplReflectNeedsATypePath) {
  Messages got = errors("struct Foo { a: u8 }", kImplReflect);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].first, "a #[type_path = \"...\"] attribute must be specified when using `impl_reflect`");
  EXPECT_EQ(got[0].second, "Foo");
  // It is checked before the fields are looked at, after the type name.
  got = errors("struct Foo { #[reflect(bogus)] a: u8 }", kImplReflect);
  // With the fields analysed first, this would be "bogus" instead of the item's name.
  EXPECT_EQ(got[0].second, "Foo");
  got = errors(R"(#[type_name = "X"] struct Foo;)", kImplReflect);
  // This item breaks two rules: a type name without a path, and no path for `impl_reflect`. The
  // call site shows that the type name rule was reported, because the other error points at the
  // item's name.
  EXPECT_EQ(got[0].second, "<call site>");

  model(R"(#[type_path = "a"] struct Foo;)", kImplReflect);
  // Opting out with `type_path = false` lifts the requirement. The returned models are dropped, as
  // the check sits inside the helper.
  model("#[reflect(type_path = false)] struct Foo;", kImplReflect);
  // The derives never ask for one.
  model("struct Foo;");
}

TEST_F(DeriveModel, OpaqueSkipsFieldsAndItemKind) {
  // `bogus` is an error on a field of an ordinary struct, so success here shows that the field
  // attributes aren't analysed.
  auto m = model("#[reflect(opaque)] struct S { #[reflect(bogus)] a: u8 }");
  EXPECT_EQ(m->derive->kind(), ReflectDeriveKind::Opaque);
  EXPECT_FALSE(m->derive->as_struct());
  // Without `opaque` a union is rejected, so the opaque case has to be decided before the item
  // kind is looked at.
  m = model("#[reflect(opaque)] union U { a: u8 }");
  EXPECT_EQ(m->derive->kind(), ReflectDeriveKind::Opaque);
  // An opaque type's clause gets no field bounds.
  m = model("#[reflect(opaque)] struct S<T> { a: Vec<T> }");
  EXPECT_TRUE(same_as_source(m->derive->where_clause_options().extend_where_clause(nullptr),
                             "where S<T>: ::core::any::Any + ::core::marker::Send + ::core::marker::Sync,"
                             " T: ::zent::reflect::TypePath"));
}

TEST_F(DeriveModel, KindsAndIndices) {
  auto m = model(
      "struct S { #[reflect(ignore)] a: u8, b: u16, #[reflect(skip_serializing)] c: u32, #[reflect(ignore)] d: u8 }");
  ASSERT_EQ(m->derive->kind(), ReflectDeriveKind::Struct);
  const auto* s = m->derive->as_struct();
  ASSERT_EQ(s->fields().size(), 4u);
  const std::optional<uint32_t> none;
  std::vector<std::optional<uint32_t>> reflection;
  for (uint32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(s->fields()[i].declaration_index, i);
    reflection.push_back(s->fields()[i].reflection_index);
  }
  // The declaration index counts all fields, the reflection index only those not ignored. Of a, b,
  // c and d, the outer two are ignored and get none, while b gets 0 and c gets 1.
  EXPECT_EQ(reflection, (std::vector<std::optional<uint32_t>>{none, 0u, 1u, none}));
  EXPECT_EQ(names(s->active_fields()), "b c");
  EXPECT_EQ(names(s->ignored_fields()), "a d");
  ASSERT_TRUE(s->serialization_data());
  ASSERT_EQ(s->serialization_data()->skipped_fields().size(), 1u);
  // Skipped fields are listed by reflection index: c is 1 here, although it is declared at
  // position 2. It also stays among the active fields.
  EXPECT_EQ(s->serialization_data()->skipped_fields()[0].first, 1u);

  m = model("struct T(#[reflect(ignore)] u8, u16);");
  ASSERT_EQ(m->derive->kind(), ReflectDeriveKind::TupleStruct);
  const StructField& second = m->derive->as_struct()->fields()[1];
  // The member keeps its declared position, since generated code must access `.1`, while the
  // reflection index closes the gap left by the ignored field and is 0.
  EXPECT_EQ(print(second.to_member()), "1");
  // A tuple field has no identifier in the source that a span could point to.
  EXPECT_EQ(m->source.at(second.to_member().span), "<call site>");
  EXPECT_EQ(second.reflection_index, 0u);
  // Ignoring a field doesn't by itself produce serialization data; in the struct above it came
  // with `skip_serializing`.
  EXPECT_FALSE(m->derive->as_struct()->serialization_data());

  EXPECT_EQ(model("struct U;")->derive->kind(), ReflectDeriveKind::UnitStruct);
  // The braces decide the kind, not the number of fields, so an empty `{}` is a Struct and not a
  // UnitStruct.
  EXPECT_EQ(model("struct N {}")->derive->kind(), ReflectDeriveKind::Struct);

  m = model("enum E { A, B(#[reflect(ignore)] u8, u8), C { x: u8, #[reflect(skip_serializing)] y: u8 } }");
  ASSERT_EQ(m->derive->kind(), ReflectDeriveKind::Enum);
  const auto& variants = m->derive->as_enum()->variants();
  ASSERT_EQ(variants.size(), 3u);
  EXPECT_EQ(variants[0].variant_fields.kind, EnumVariantFieldsKind::Unit);
  EXPECT_TRUE(variants[0].fields().empty());
  EXPECT_EQ(variants[1].variant_fields.kind, EnumVariantFieldsKind::Unnamed);
  EXPECT_EQ(variants[2].variant_fields.kind, EnumVariantFieldsKind::Named);
  // Indices restart in every variant.
  EXPECT_EQ(variants[1].fields()[1].reflection_index, 0u);
  EXPECT_EQ(variants[2].fields()[1].reflection_index, 1u);
  EXPECT_EQ(names(variants[1].active_fields()), "1");
  // The enum's list runs through the variants in order: nothing from A, "1" from B, then x and y
  // from C. The skipped y is still active.
  EXPECT_EQ(names(m->derive->as_enum()->active_fields()), "1 x y");
}

TEST_F(DeriveModel, FieldAndVariantErrorsMerge) {
  Messages got = errors("struct S { #[reflect(bogus)] a: u8, b: u8, #[reflect(ignore, ignore)] c: u8 }");
  // Unlike container attributes, field errors are collected: a and c are both reported, in
  // declaration order, with the valid b between them.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].second, "bogus");
  EXPECT_EQ(got[1].first, "only one of [\"ignore\", \"skip_serializing\"] is allowed");
  EXPECT_EQ(got[1].second, "ignore");

  // A variant's field errors hide its own attribute errors; the next faulty
  // variant follows.
  got = errors(
      "enum E { #[reflect(bad_variant)] A(#[reflect(bad_field)] u8), B, #[reflect(clone, clone)] C, "
      "D { #[reflect] x: u8 } }");
  // One message each from A, C and D. `bad_variant` is missing because A's field already failed,
  // and the valid B adds nothing.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].second, "bad_field");
  EXPECT_EQ(got[1].first, "only one of [\"clone\"] is allowed");
  // A bare `#[reflect]` is an error on a field, though the same attribute on a container is passed
  // over.
  EXPECT_EQ(got[2].first, "expected meta list");
  EXPECT_EQ(got[2].second, "#");
}

TEST_F(DeriveModel, ActiveTypesInFirstOccurrenceOrder) {
  auto m = model(
      "struct S<T, U, W> { a: T, b: Vec<T>, c: T, #[reflect(ignore)] i: String, d: U, "
      "#[reflect(remote = W)] e: Remote, f: Vec < T > }");
  std::string types;
  for (const auto& ty : m->derive->as_struct()->active_types()) types += print(ty) + "; ";
  // c repeats T, and f repeats b because spacing doesn't matter in the comparison. The ignored
  // String is left out, and e counts as W, its `remote` type, rather than Remote.
  EXPECT_EQ(types, "T; Vec < T >; U; W; ");

  m = model("enum E<T> { A(T), B { x: u8, y: T }, C(#[reflect(ignore)] String, u8) }");
  types.clear();
  for (const auto& ty : m->derive->as_enum()->active_types()) types += print(ty) + "; ";
  // Duplicates are dropped across variants as well: y repeats T from A, and the last u8 repeats
  // the type of x.
  EXPECT_EQ(types, "T; u8; ");

  // The struct's clause bounds its active types only.
  m = model("struct S<T> { a: T, #[reflect(ignore)] b: Vec<T> }");
  // T gets two predicates, one as a type parameter and one as the type of field a. Vec<T> appears
  // only on an ignored field and so adds none.
  TokenStream clause = m->derive->where_clause_options().extend_where_clause(nullptr);
  EXPECT_TRUE(same_as_source(clause,
                             "where S<T>: ::core::any::Any + ::core::marker::Send + ::core::marker::Sync, "
                             "T: ::zent::reflect::TypePath, T: ::zent::reflect::FromReflect + ::zent::reflect::TypePath "
                             "+ ::zent::reflect::MaybeTyped + ::zent::reflect::__macro_exports::RegisterForReflection"))
      << zent::syntax::to_string(clause);
}

TEST_F(DeriveModel, RemoteExpressionPathsAndUnitPaths) {
  // In a Rust expression, generic arguments need `::` before the `<`, which would otherwise read
  // as a comparison. Only the last segment is changed: the third case leaves `a<X>` alone and
  // doesn't double the `::` already before `<T>`.
  EXPECT_EQ(print(Remote("a::Foo<T>").remote().as_expr_path()), "a :: Foo :: < T >");
  EXPECT_EQ(print(Remote("Foo").remote().as_expr_path()), "Foo");
  EXPECT_EQ(print(Remote("a<X>::Foo::<T>").remote().as_expr_path()), "a < X > :: Foo :: < T >");
  EXPECT_EQ(print(Remote("<T as Tr>::Foo<U>").remote().as_expr_path()), "< T as Tr > :: Foo :: < U >");
  Remote paren("a::Fn(u8) -> u8");
  try {
    paren.remote().as_expr_path();
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(paren.source.messages(e), (Messages{{"cannot use parenthesized type as remote type", "(u8)"}}));
    // The error covers a range: it starts at the parenthesised arguments and ends on a `u8` token.
    EXPECT_EQ(paren.source.at(e.messages()[0].end), "u8");
  }
  // The same without throwing, the error handed over as tokens.
  EXPECT_FALSE(paren.remote().try_expr_path());
  // The output pointer is optional. The call above fails without it, and this one also fills in a
  // `compile_error!` invocation with the same message.
  TokenStream error;
  EXPECT_FALSE(paren.remote().try_expr_path(&error));
  EXPECT_TRUE(same_as_source(error, "::core::compile_error! { \"cannot use parenthesized type as remote type\" }"));
  EXPECT_EQ(print(*Remote("a::Foo<T>").remote().try_expr_path(&error)), "a :: Foo :: < T >");

  auto m = model("enum E<T> { V(T) }");
  const auto* e = m->derive->as_enum();
  const zent::syntax::Ident& v = e->variants()[0].syntax_variant->ident;
  EXPECT_TRUE(same_as_source(e->get_unit(v), "E::V"));

  Remote remote("a::Foo<T>");
  // set_remote changes the model in place, so the `e` pointer taken earlier sees the new path: the
  // same get_unit(v) call goes from `E::V` to `a::Foo::<T>::V`.
  m->derive->set_remote(remote.remote());
  EXPECT_TRUE(m->derive->meta().is_remote_wrapper());
  EXPECT_TRUE(same_as_source(e->get_unit(v), "a::Foo::<T>::V"));
  Remote bad("Fn(u8)");
  m->derive->set_remote(bad.remote());
  // get_unit doesn't throw for an unusable remote type. It puts the `compile_error!` tokens where
  // the type path would stand, so the message surfaces when the generated Rust code is compiled.
  EXPECT_TRUE(same_as_source(e->get_unit(v),
                             "::core::compile_error! { \"cannot use parenthesized type as remote type\" } :: V"));
}

}  // namespace

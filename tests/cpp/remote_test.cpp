/*
 * Checks the code generated for a wrapper around a remote type, given the attribute's argument and
 * a mirror of that type's definition. Invocation lexes both as one source and expands the whole
 * macro, while RemoteItem adds the parsed model so that a test can run one generator alone.
 * Results are compared as code, as the tokens found at a span, or by searching the printed text.
 * Expected code writes `P::` where the printed text has the full `::zent::reflect::` path.
 */
#include "remote.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "syntax/parse/error.hpp"
#include "tests/cpp/derive_model_test_util.hpp"
#include "tests/cpp/expected_code.hpp"
#include "tests/cpp/framework_crate.hpp"

using zent::derive::ReflectImplSource;
using zent::derive::ReflectProvenance;
using zent::derive::ReflectTraitToImpl;
using zent::derive::RemoteArgs;
using zent::derive::testing::Source;
using zent::syntax::Span;
using zent::syntax::TokenStream;
using zent::testing::code_is;
using zent::testing::tokens_at;

namespace {

// RemoteItem passes this to from_input, so that its model is built as for the remote attribute.
constexpr ReflectProvenance kRemote{ReflectImplSource::RemoteAttribute, ReflectTraitToImpl::Reflect};

// The span of the `nth` token of `source` with `text` (`(` for a parenthesized
// group).
Span span_of(const Source& source, const char* text, int nth = 0) {
  // Compared as std::string, so by characters and not by pointer. `(` is then matched by token
  // kind and delimiter, which keeps `[` and `{` groups out.
  const bool paren = std::string(text) == "(";
  for (uint32_t i = 0; i < source.tokens.size(); ++i) {
    const zent::syntax::Token& t = source.tokens[i];
    bool match = paren
                     ? t.kind == zent::syntax::TokenKind::Open && t.delimiter() == zent::syntax::Delimiter::Parenthesis
                     : source.tokens.text(i) == text;
    // The count goes down only on a match, because && skips the decrement otherwise. With nth 1
    // the first match is passed over and the second returned.
    if (match && nth-- == 0) return t.span;
  }
  // A fatal assertion can't be used in a function that returns a value, so the failure is recorded
  // and the caller goes on with the call site.
  ADD_FAILURE() << "no " << text;
  return Span::call_site();
}

// An attribute's arguments and the item it annotates, lexed as one source so
// that their spans differ.
struct Invocation {
  Source source;
  TokenStream args;
  TokenStream item;

  Invocation(const std::string& args_text, const std::string& item_text) : source("(" + args_text + ") " + item_text) {
    uint32_t close = source.tokens[0].a;
    // `close` is the index of the `)` that pairs with the added `(` at index 0, and the end of
    // each range is exclusive. For `(T) struct S;` close is 2, so args gets token 1 and item gets
    // tokens 3 to 5. The argument text must have balanced delimiters for this to hold.
    args.append(source.tokens, 1, close);
    item.append(source.tokens, close + 1, source.tokens.size());
  }
  // Faults in the arguments or the item come out of this as exceptions, not as tokens.
  TokenStream expand() const { return zent::derive::remote::reflect_remote(args, item); }
};

// The same with the item's model, the remote type set as the macro sets it.
struct RemoteItem : Invocation {
  RemoteArgs remote;
  zent::syntax::DeriveInput input;
  // Optional because it is built in the constructor's body, after the input is parsed. It is set
  // once the constructor returns, so derive() reads it without a check.
  std::optional<zent::derive::ReflectDerive> model;

  RemoteItem(const char* remote_ty, const char* text) : Invocation(remote_ty, text) {
    remote = zent::syntax::parse_all(args, RemoteArgs::parse);
    input = zent::syntax::parse_all(item, zent::syntax::parse_derive_input);
    model = zent::derive::ReflectDerive::from_input(input, kRemote);
    // from_input isn't given the remote type, so it must be set here, before a generator reads the
    // model.
    model->set_remote(zent::derive::RemoteType(remote.remote_ty));
  }
  const zent::derive::ReflectDerive& derive() const { return *model; }
};

TokenStream wrapper(const char* remote_ty, const char* text) {
  RemoteItem remote(remote_ty, text);
  TokenStream out;
  zent::derive::generate_remote_wrapper(remote.input, remote.remote.remote_ty, out);
  return out;
}

// Takes the RemoteItem and not its texts, because the position tests also need its source to look
// up spans.
TokenStream definition_check(const RemoteItem& remote) {
  TokenStream out;
  zent::derive::generate_remote_definition_assertions(remote.derive(), out);
  return out;
}

// The function around a definition check's body; `generics` and `where_clause`
// as the function writes them.
std::string check_fn(const std::string& generics, const std::string& remote_ty, const std::string& where_clause,
                     const std::string& body) {
  // Items inside `const _` can't be named from outside, so several checks can use the same
  // function name in one module. Nothing calls the function: that it compiles is the check.
  return "const _: () = {"
         "  #[allow(non_snake_case)] #[allow(unused_variables)] #[allow(unused_assignments)]"
         "  #[allow(unreachable_patterns)] #[allow(clippy::multiple_bound_locations)]"
         "  fn assert_wrapper_definition_matches_remote_type " +
         generics + " (mut __remote__: " + remote_ty + ") " + where_clause + " { " + body +
         " }"
         "};";
}

// `(|| -> FQOption<ty> { FQOption::None })().unwrap()`
std::string none_of(const std::string& ty) { return "(|| -> FQOption<" + ty + "> { FQOption::None })().unwrap()"; }

// gtest makes a new fixture object for each test, so crate_ is set up before the test's body runs
// and torn down after it.
class Remote : public ::testing::Test {
  zent::testing::FrameworkCrate crate_;
};

TEST_F(Remote, TheWrapperKeepsAllButTheReflectAttributes) {
  struct Case {
    const char* remote_ty;
    const char* item;
    const char* expected;
  };
  // The item's fields, variants and kind are gone from the wrapper: the enum `B` and the union `U`
  // both become a tuple struct with one field. The where clause moves behind the field list, where
  // Rust wants it for a tuple struct.
  const Case cases[] = {
      {"external::Remote<T>", "pub struct Mirror<T: Default> where T: Clone { pub a: T }",
       "#[repr(transparent)] #[doc(hidden)] pub struct Mirror<T: Default>(pub external::Remote<T>) where T: Clone;"},
      // The mirror's own list configures the model only; what follows the
      // macro's attribute stays, in order, before the wrapper's own.
      {"a::B", "#[derive(Default)] #[reflect(Debug)] /// Doc.\n #[a::reflect] #[type_path = \"x\"] enum B { C }",
       "#[derive(Default)] #[doc = \" Doc.\"] #[a::reflect] #[type_path = \"x\"] #[repr(transparent)] #[doc(hidden)]"
       " struct B(pub a::B);"},
      // The field is public whatever the item's visibility; defaults and
      // const parameters are the item's.
      {"<X as Tr>::Y", "pub(crate) struct S<'a, T = u8, const N: usize = 2>(&'a T);",
       "#[repr(transparent)] #[doc(hidden)] pub(crate) struct S<'a, T = u8, const N: usize = 2>(pub <X as Tr>::Y);"},
      {"ext::Fn(u8) -> u16", "#[reflect(opaque)] union U { a: u8 }",
       "#[repr(transparent)] #[doc(hidden)] struct U(pub ext::Fn(u8) -> u16);"},
  };
  for (const Case& c : cases) EXPECT_TRUE(code_is(wrapper(c.remote_ty, c.item), c.expected)) << c.item;
}

TEST_F(Remote, ConversionsMoveAndBorrowTheRemoteValue) {
  RemoteItem remote("external::Remote<T>", "struct Mirror<T> { pub a: T, pub b: u32 }");
  TokenStream out;
  // The pointer casts in as_wrapper and as_wrapper_mut rely on the `#[repr(transparent)]` that the
  // wrapper test above expects: with it, the wrapper has the same layout as its only field. The
  // bounds come from the parameter `T`, and the field of type `u32` adds none.
  zent::derive::impl_reflect_remote(remote.derive(), remote.remote.remote_ty, out);
  EXPECT_TRUE(
      code_is(out,
              "impl<T> P::ReflectRemote for Mirror<T> where Mirror<T>: FQAny + FQSend + FQSync,"
              "    T: P::TypePath,"
              "    T: P::FromReflect + P::TypePath + P::MaybeTyped + P::__macro_exports::RegisterForReflection {"
              "  type Remote = external::Remote<T>;"
              "  fn as_remote(&self) -> &Self::Remote { &self.0 }"
              "  fn as_remote_mut(&mut self) -> &mut Self::Remote { &mut self.0 }"
              "  fn into_remote(self) -> Self::Remote { self.0 }"
              "  fn as_wrapper(remote: &Self::Remote) -> &Self {"
              "    unsafe { &*(remote as *const Self::Remote as *const Self) }"
              "  }"
              "  fn as_wrapper_mut(remote: &mut Self::Remote) -> &mut Self {"
              "    unsafe { &mut *(remote as *mut Self::Remote as *mut Self) }"
              "  }"
              "  fn into_wrapper(remote: Self::Remote) -> Self { Self(remote) }"
              "}"));
}

TEST_F(Remote, StructChecksAssignEveryFieldInOrder) {
  // Ignored fields are checked too.
  RemoteItem remote("external::Remote<T>", "struct Mirror<T> { pub a: T, #[reflect(ignore)] pub b: u32 }");
  // The closure call has the type `T` without a value of it being made, so each assignment
  // compares the mirror's field type with the remote's and asks nothing of `T`, such as a default.
  // The unwrap would panic if it ran, but the function isn't called.
  EXPECT_TRUE(code_is(definition_check(remote),
                      check_fn("<T>", "external::Remote<T>",
                               "where Mirror<T>: FQAny + FQSend + FQSync, T: P::TypePath,"
                               " T: P::FromReflect + P::TypePath + P::MaybeTyped + "
                               "P::__macro_exports::RegisterForReflection",
                               "__remote__.a = " + none_of("T") + "; __remote__.b = " + none_of("u32") + ";")));

  // Fields of a tuple struct are addressed by position, as in `__remote__.0`. Without type
  // parameters there are no bounds, and a bare `where` is left.
  RemoteItem tuple("ext::Pair", "struct Pair(u8, String);");
  EXPECT_TRUE(code_is(definition_check(tuple),
                      check_fn("", "ext::Pair", "where",
                               "__remote__.0 = " + none_of("u8") + "; __remote__.1 = " + none_of("String") + ";")));
  // A unit struct has no fields to compare, and those of an opaque mirror are not compared, so `a:
  // u8` leaves no trace. The function is still generated, with an empty body.
  for (const char* text : {"struct Unit;", "#[reflect(opaque)] struct Opaque { a: u8 }"}) {
    RemoteItem empty("ext::X", text);
    EXPECT_TRUE(code_is(definition_check(empty), check_fn("", "ext::X", "where", ""))) << text;
  }
}

TEST_F(Remote, EnumChecksMatchEveryVariantAndFieldWithoutAWildcard) {
  // One variant of each shape: unit, tuple, named fields, and braces with nothing in them. The raw
  // name `r#h` stays as it is for the member, but its binding is `field_h`, since `r#` can't stand
  // inside an identifier.
  RemoteItem remote("other::Shape<T>", "enum Shape<T> { Dot, Line(T), Rect { w: f32, r#h: f32 }, Empty {} }");
  // There is one arm for each field, not for each variant: `Rect` gives one arm for `w` and one
  // for `r#h`, with `..` skipping the rest. The second can't be reached, which is why the function
  // allows unreachable patterns.
  auto arm = [](const std::string& variant, const std::string& member, const std::string& binding,
                const std::string& ty) {
    return "other::Shape::<T>::" + variant + " { " + member + ": mut " + binding + ", .. } => { " + binding + " = " +
           none_of(ty) + "; }";
  };
  // No `_` arm follows, so Rust's exhaustiveness check rejects a mirror that lacks one of the
  // remote enum's variants. Variants without fields, even `Empty {}`, get a plain arm with an
  // empty body.
  const std::string arms = "other::Shape::<T>::Dot => {}" + arm("Line", "0", "field_0", "T") +
                           arm("Rect", "w", "field_w", "f32") + arm("Rect", "r#h", "field_h", "f32") +
                           "other::Shape::<T>::Empty => {}";
  EXPECT_TRUE(code_is(definition_check(remote), check_fn("<T>", "other::Shape<T>",
                                                         "where Shape<T>: FQAny + FQSend + FQSync, T: P::TypePath,"
                                                         " T: P::FromReflect + P::TypePath + P::MaybeTyped + "
                                                         "P::__macro_exports::RegisterForReflection",
                                                         "match __remote__ { " + arms + " }")));
}

TEST_F(Remote, ChecksAreReportedAtTheMirroredFieldsType) {
  RemoteItem remote("ext::S", "struct S { a: Vec<u8>, b: u8 }");
  TokenStream out = definition_check(remote);
  // The expected texts below have gaps where a token has another span: the member is missing
  // between `.` and `=`, and the type between `<` and `>`.
  const Span vec = span_of(remote.source, "Vec");
  // The statement is written at the type, resolved at the call site; the
  // member and the type keep their own spans.
  EXPECT_EQ(tokens_at(out, vec.located_call_site()), "__remote__ . = ( || -> < > { :: None } ) ( ) . unwrap ( ) ;");
  EXPECT_EQ(tokens_at(out, vec), "Vec");
  EXPECT_EQ(tokens_at(out, span_of(remote.source, "a")), "a");
  // Nothing is placed at the name `b`, because its statement is placed at the type `u8`.
  EXPECT_EQ(tokens_at(out, span_of(remote.source, "b").located_call_site()), "");

  RemoteItem shape("ext::E", "enum E { A { x: u8 }, B(u16) }");
  out = definition_check(shape);
  // Here the arm's punctuation is placed at the type as well. The gaps are the variant's path, the
  // member and the binding.
  EXPECT_EQ(tokens_at(out, span_of(shape.source, "u8").located_call_site()),
            ":: { : mut , .. } => { = ( || -> < > { :: None } ) ( ) . unwrap ( ) ; }");
  // The binding is named at the member: the field's name, or the call site
  // for a position.
  EXPECT_EQ(tokens_at(out, span_of(shape.source, "x")), "x field_x field_x");
  EXPECT_EQ(tokens_at(out, span_of(shape.source, "A")), "A");
  // Searched and not compared whole, because other generated tokens can share this span.
  std::string at_call_site = tokens_at(out, Span::call_site());
  EXPECT_NE(at_call_site.find("0 field_0"), std::string::npos) << at_call_site;
}

TEST_F(Remote, ExpansionHoldsTheWrapperThenOneConstantInOrder) {
  TokenStream out =
      Invocation("ext::Point", "#[derive(Clone)] struct Point { #[reflect(remote = W)] x: ext::X }").expand();
  std::string text = zent::syntax::to_string(out);
  // Pieces of to_string's output, so the spacing must match it exactly. The outer constant opens
  // in the second entry, and the later `const _ : () = {` belongs to the definition check inside
  // it. The last two entries come from the field's own `remote = W`.
  const char* const in_order[] = {
      "# [derive(Clone)]",
      "# [repr(transparent)] # [doc(hidden)] struct Point(pub ext :: Point); const _ : () = {",
      "impl :: zent :: reflect :: ReflectRemote for Point",
      ":: zent :: reflect :: GetTypeRegistration for Point",
      ":: zent :: reflect :: structs :: Struct for Point",
      ":: zent :: reflect :: FromReflect for Point",
      "const _ : () = {",
      "fn assert_wrapper_definition_matches_remote_type",
      "struct RemoteFieldAssertions; impl RemoteFieldAssertions",
      "fn assert__x__is_valid_remote",
  };
  // Each search starts at the previous match, which is what fixes the order of the parts.
  size_t at = 0;
  for (const char* part : in_order) {
    size_t found = text.find(part, at);
    ASSERT_NE(found, std::string::npos) << part << " after " << at << " in " << text;
    at = found;
  }
  // The constant is the last item.
  zent::syntax::Cursor last = out.begin();
  while (!last.is_ident("const")) last = last.next();
  // From `const`, steps one to five pass to `_`, `:`, `()`, `=` and the braced body, a group
  // counting as one step, and the sixth lands on `;`. The seventh must be the end.
  EXPECT_TRUE(last.next().next().next().next().next().next().is_punct(';'));
  EXPECT_TRUE(last.next().next().next().next().next().next().next().eof());

  // No FromReflect when the container says so; an opaque mirror gets the
  // opaque implementations.
  text = zent::syntax::to_string(
      Invocation("ext::Point", "#[reflect(from_reflect = false)] struct Point { x: u8 }").expand());
  EXPECT_EQ(text.find("FromReflect for"), std::string::npos) << text;
  // Turning FromReflect off must not drop the definition check.
  EXPECT_NE(text.find("fn assert_wrapper_definition_matches_remote_type"), std::string::npos) << text;
  text =
      zent::syntax::to_string(Invocation("ext::Point", "#[reflect(opaque)] #[derive(Clone)] struct Point;").expand());
  // Unlike the mirror before it, the opaque one still gets its FromReflect implementation.
  EXPECT_NE(text.find("ReflectRef :: Opaque"), std::string::npos) << text;
  EXPECT_NE(text.find("FromReflect for Point"), std::string::npos) << text;
}

TEST_F(Remote, AParenthesizedRemotePathIsReportedInPlaceOfTheCheck) {
  Invocation callback("other::Callback(u8) -> u16", "struct Callback { a: u8 }");
  TokenStream out = callback.expand();
  std::string text = zent::syntax::to_string(out);
  EXPECT_EQ(text.find("assert_wrapper_definition_matches_remote_type"), std::string::npos) << text;
  // The FromReflect implementation reports it too; the clone method is left
  // out; the wrapper and the rest stay.
  size_t first = text.find("\"cannot use parenthesized type as remote type\"");
  // Fatal on failure, since the next search starts at first + 1. Starting there, it can only be
  // met by a separate second occurrence.
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_NE(text.find("\"cannot use parenthesized type as remote type\"", first + 1), std::string::npos) << text;
  EXPECT_EQ(text.find("fn reflect_clone"), std::string::npos) << text;
  // rfind with position 0 can match only at the very start, so the output must begin with the
  // wrapper.
  EXPECT_EQ(text.rfind("# [repr(transparent)] # [doc(hidden)] struct Callback(pub other :: Callback(u8) -> u16);", 0),
            0u)
      << text;
  EXPECT_NE(text.find("type Remote = other :: Callback(u8) -> u16;"), std::string::npos) << text;
  // At the arguments.
  const Span paren = span_of(callback.source, "(", 1);
  // `paren` is taken with nth 1 because nth 0 is the parenthesis that Invocation puts around the
  // arguments. One compile_error token with that span is enough.
  bool found = false;
  for (uint32_t i = 0; i + 1 < out.size(); ++i)
    if (out.text(i) == "compile_error" && out[i].span == paren) found = true;
  EXPECT_TRUE(found) << text;
}

// These faults end the expansion with an exception, so not even the wrapper comes out. The
// parenthesized path above differs: it puts compile_error into the output and keeps the rest.
TEST_F(Remote, FaultsLeaveOnlyTheError) {
  struct Case {
    const char* args;
    const char* item;
    const char* message;
    // The source text where the first message starts, or `<call site>` when it points at no token.
    const char* at;
  };
  const Case cases[] = {
      {"a::Remote extra", "struct S;", "unexpected token", "extra"},
      {"", "struct S;", "unexpected end of input, expected identifier", "<call site>"},
      {"a::Remote", "fn f() {}", "expected one of: `struct`, `enum`, `union`", "fn"},
      {"a::Remote", "union U { a: u8 }", "reflection not supported for unions", "union"},
      {"a::Remote", "struct S { #[reflect(bogus)] a: u8 }",
       "expected one of: `@`, `ignore`, `skip_serializing`, `clone`, `default`, `remote`", "bogus"},
  };
  for (const Case& c : cases) {
    Invocation invocation(c.args, c.item);
    try {
      invocation.expand();
      // Reached only when expand throws nothing. Without it, a missing error would pass unnoticed.
      ADD_FAILURE() << c.item << ": no error";
    } catch (const zent::syntax::Error& e) {
      EXPECT_EQ(e.message(), c.message) << c.item;
      EXPECT_EQ(invocation.source.at(e.messages()[0].start), c.at) << c.item;
    }
  }
}

}  // namespace

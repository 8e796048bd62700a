/*
 * Runs the macro entry points on Rust items written as text and checks either the error they throw
 * or the shape of the code they return. Each input is lexed by a `Source`, and its tokens go to an
 * entry held in a table of cases. For faulty input, failure() pairs the first message with the
 * source text it points at. For good input, implemented_traits() reduces the expansion to a list
 * of trait names, so a case can state which implementations appear and in what order without
 * spelling out their bodies.
 */
#include "lib.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/cpp/framework_crate.hpp"
#include "tests/cpp/model_test_util.hpp"

using zent::derive::testing::Source;
using zent::syntax::Error;
using zent::syntax::TokenStream;

namespace {

class Entries : public ::testing::Test {
  // GoogleTest builds a new fixture for each test, so this object exists before a test body starts
  // and until it ends. It is private, so the bodies, being members of derived classes, cannot name
  // it.
  zent::testing::FrameworkCrate crate_;
};

// The first message an entry throws for `text`, and the text it points at.
std::pair<std::string, std::string> failure(const std::function<TokenStream(const TokenStream&)>& entry,
                                            const char* text) {
  // Declared outside the try block because the handler needs it again to turn the error into
  // messages and source text.
  Source source(text);
  try {
    entry(source.tokens);
  } catch (const Error& e) {
    // Further messages of the same error are dropped, so a case says nothing about whether more
    // follow.
    return source.messages(e)[0];
  }
  // An entry that succeeds yields this pair. No case expects it, so a missing error shows up as a
  // mismatch in both message and position.
  return {"<no error>", ""};
}

TEST_F(Entries, FaultsOfEachInputForm) {
  namespace d = zent::derive;
  // `at` is compared as text, not as an offset. For `struct S; struct T;` the expected `struct`
  // therefore does not by itself tell which of the two keywords is meant.
  struct Case {
    std::function<TokenStream(const TokenStream&)> entry;
    const char* input;
    const char* message;
    const char* at;
  };
  const Case cases[] = {
      {d::derive_reflect, "fn f() {}", "expected one of: `struct`, `enum`, `union`", "fn"},
      {d::derive_reflect, "struct S; struct T;", "unexpected token", "struct"},
      {d::derive_from_reflect, "struct S(#[reflect(bogus)] u8);",
       "expected one of: `@`, `ignore`, `skip_serializing`, `clone`, `default`, `remote`", "bogus"},
      // TypePath builds the whole model: field faults and unions fail it.
      {d::derive_type_path, "struct S { #[reflect(ignore, ignore)] a: u8 }",
       "only one of [\"ignore\", \"skip_serializing\"] is allowed", "ignore"},
      {d::derive_type_path, "union U { a: u8 }", "reflection not supported for unions", "union"},
      {d::impl_reflect, "struct S;", "a #[type_path = \"...\"] attribute must be specified when using `impl_reflect`",
       "S"},
      {d::impl_type_path, "a::B", "unexpected end of input, non-customized paths must start with a double colon (`::`)",
       "<call site>"},
      {d::impl_reflect_opaque, "Foo(Bogus x)", "expected `,`", "x"},
      {d::impl_from_reflect_opaque, "(in ::a) Foo", "did not expect a leading double colon (`::`)", ":"},
  };
  for (const Case& c : cases) {
    auto [message, at] = failure(c.entry, c.input);
    EXPECT_EQ(message, c.message) << c.input;
    EXPECT_EQ(at, c.at) << c.input;
  }

  // An attribute macro parses its arguments before its item.
  Source args("a::Remote extra");
  // This item is no struct, enum or union, which the first case above shows to be an error for
  // derive_reflect. Getting the complaint about `extra` instead is what shows that the arguments
  // are parsed first.
  Source item("fn f() {}");
  try {
    d::reflect_remote(args.tokens, item.tokens);
    // Reached when reflect_remote returns normally; without it a missing error would let the test
    // pass unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    // Resolved through `args`, not `item`, because the error points into the argument text.
    EXPECT_EQ(args.messages(e)[0], (std::pair<std::string, std::string>{"unexpected token", "extra"}));
  }
  // These tokens form no item, so the check covers two things: the call does not throw on them,
  // and it returns nothing.
  EXPECT_TRUE(d::load_type_registrations(Source("@ # not = = rust 3").tokens).empty());
}

TEST_F(Entries, RemotePathsMayEndInParenthesizedArguments) {
  // A path with parenthesized arguments expands, with its error in place of
  // what needs it as an expression.
  const std::string error = "\"cannot use parenthesized type as remote type\"";
  // Two paths end in parenthesized arguments and one in angle brackets; the last is the control
  // that must expand without the error.
  for (const char* path : {"external::Callback(u8)", "Callback(u8, &str) -> u16", "external::Remote<T>"}) {
    Source args(path);
    std::string text =
        zent::syntax::to_string(zent::derive::reflect_remote(args.tokens, Source("struct Callback(u8);").tokens));
    // Compares two booleans: the error text must be present exactly when the path contains `(`.
    // For `external::Remote<T>` both sides are false, for the other two both are true.
    EXPECT_EQ(text.find(error) != std::string::npos, std::string(path).find('(') != std::string::npos)
        << path << ": " << text;
  }
}

TEST_F(Entries, TypePathExpansionsAreOneAnonymousConstant) {
  for (TokenStream out : {zent::derive::derive_type_path(Source("struct S;").tokens),
                          zent::derive::impl_type_path(Source("::a::B<T>").tokens)}) {
    std::string text = zent::syntax::to_string(out);
    // With a start position of 0, rfind can match at the beginning or not at all, so this is a
    // prefix test: 0 on success, npos otherwise.
    EXPECT_EQ(text.rfind("const _ : () = {", 0), 0u) << text;
    EXPECT_TRUE(out[out.size() - 1].is_punct(';')) << text;
  }
}

// The top-level trait implementations of an expansion, by the trait's last
// segment, in order.
std::string implemented_traits(const TokenStream& out) {
  // Finds the first top-level brace group, which is the body of the anonymous constant, and then
  // looks at the items directly inside it.
  std::string traits;
  zent::syntax::Cursor body = out.begin();
  while (!body.eof() && !body.is_group(zent::syntax::Delimiter::Brace)) body = body.next();
  if (body.eof()) return "<no constant>";
  // Moves from token to token at one level and does not enter the braces of an implementation, so
  // nothing nested in a method body is counted.
  for (zent::syntax::Cursor at = body.inside(); !at.eof(); at = at.next()) {
    if (!at.is_ident("impl")) continue;
    // Overwritten by each identifier until `for`, so the last one wins: `impl P::enums::Enum for
    // E` goes through `P` and `enums` and leaves `Enum`. A trait with type arguments would leave
    // an argument's name instead.
    std::string name;
    for (zent::syntax::Cursor t = at.next(); !t.eof() && !t.is_ident("for"); t = t.next())
      if (t.is_ident()) name = std::string(t.text());
    traits += (traits.empty() ? "" : " ") + name;
  }
  return traits;
}

TEST_F(Entries, StructExpansionsByKindAndFromReflectSwitch) {
  namespace d = zent::derive;
  // Ends in a space so that a case can append the names that follow directly.
  const std::string reflect = "GetTypeRegistration Typed TypePath Reflect ";
  struct Case {
    std::function<TokenStream(const TokenStream&)> entry;
    const char* input;
    std::string traits;
  };
  const Case cases[] = {
      {d::derive_reflect, "struct S { a: u8 }", reflect + "Struct PartialReflect FromReflect"},
      {d::derive_reflect, "struct S;", reflect + "Struct PartialReflect FromReflect"},
      {d::derive_reflect, "struct S(u8);", reflect + "TupleStruct PartialReflect FromReflect"},
      {d::derive_reflect, "#[reflect(from_reflect = false)] struct S(u8);", reflect + "TupleStruct PartialReflect"},
      {d::impl_reflect, "#[type_path = \"a\"] struct S { a: u8 }", reflect + "Struct PartialReflect FromReflect"},
      // The derive of FromReflect is asked for it, whatever the switch says.
      {d::derive_from_reflect, "#[reflect(from_reflect = false)] struct S { a: u8 }", "FromReflect"},
      {d::derive_from_reflect, "struct S(u8);", "FromReflect"},
      // Fields named as remote get their checks last, from the two macros
      // that reflect; the other derives never write them.
      {d::derive_reflect, "struct S { #[reflect(remote = W)] a: Foo }",
       reflect + "Struct PartialReflect FromReflect RemoteFieldAssertions"},
      {d::derive_reflect, "#[reflect(from_reflect = false)] struct S(#[reflect(remote = W)] Foo);",
       reflect + "TupleStruct PartialReflect RemoteFieldAssertions"},
      {d::impl_reflect, "#[type_path = \"a\"] struct S { #[reflect(remote = W)] a: Foo }",
       reflect + "Struct PartialReflect FromReflect RemoteFieldAssertions"},
      {d::derive_from_reflect, "struct S { #[reflect(remote = W)] a: Foo }", "FromReflect"},
      {d::derive_type_path, "struct S { #[reflect(remote = W)] a: Foo }", "TypePath"},
  };
  // The whole list is compared, so a missing, extra or reordered implementation fails the case.
  // With `from_reflect = false` the expected list simply stops before FromReflect.
  for (const Case& c : cases) EXPECT_EQ(implemented_traits(c.entry(Source(c.input).tokens)), c.traits) << c.input;
}

TEST_F(Entries, EnumAndOpaqueExpansionsByKindAndFromReflectSwitch) {
  namespace d = zent::derive;
  // Ends in a space, while `opaque` below does not, which is why the additions to `opaque` start
  // with one.
  const std::string reflect = "GetTypeRegistration Typed TypePath Reflect ";
  // An opaque type names its TypePath before its Typed implementation.
  const std::string opaque = "GetTypeRegistration TypePath Typed Reflect PartialReflect";
  struct Case {
    std::function<TokenStream(const TokenStream&)> entry;
    const char* input;
    std::string traits;
  };
  // The opaque struct with `#[reflect(bogus)]` has to expand without throwing, although
  // FaultsOfEachInputForm expects that same attribute to be an error on a struct that is not
  // opaque.
  const Case cases[] = {
      {d::derive_reflect, "enum E { A }", reflect + "Enum PartialReflect FromReflect"},
      {d::derive_reflect, "#[reflect(from_reflect = false)] enum E { A }", reflect + "Enum PartialReflect"},
      {d::impl_reflect, "#[type_path = \"a\"] enum E { A }", reflect + "Enum PartialReflect FromReflect"},
      {d::derive_from_reflect, "#[reflect(from_reflect = false)] enum E { A }", "FromReflect"},
      {d::derive_reflect, "enum E { A(#[reflect(remote = W)] Foo) }",
       reflect + "Enum PartialReflect FromReflect RemoteFieldAssertions"},
      {d::derive_from_reflect, "enum E { A(#[reflect(remote = W)] Foo) }", "FromReflect"},
      // Opaque containers of every item kind, their fields unread.
      {d::derive_reflect, "#[reflect(opaque)] struct S { #[reflect(bogus)] a: u8 }", opaque + " FromReflect"},
      {d::derive_reflect, "#[reflect(opaque, from_reflect = false)] enum E { A }", opaque},
      {d::derive_reflect, "#[reflect(opaque)] union U { a: u8 }", opaque + " FromReflect"},
      {d::derive_reflect, "#[reflect(opaque)] struct S { #[reflect(remote = W)] a: Foo }", opaque + " FromReflect"},
      {d::derive_from_reflect, "#[reflect(opaque)] struct S(u8);", "FromReflect"},
      // The opaque macros: FromReflect whatever the list says.
      {d::impl_reflect_opaque, "u32", opaque + " FromReflect"},
      {d::impl_reflect_opaque, "::a::Foo<T>(Clone, from_reflect = false)", opaque + " FromReflect"},
      {d::impl_from_reflect_opaque, "foo::Bar<T>", "FromReflect"},
  };
  for (const Case& c : cases) EXPECT_EQ(implemented_traits(c.entry(Source(c.input).tokens)), c.traits) << c.input;
}

}  // namespace

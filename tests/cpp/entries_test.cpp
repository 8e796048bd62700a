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
  zent::testing::FrameworkCrate crate_;
};

// The first message an entry throws for `text`, and the text it points at.
std::pair<std::string, std::string> failure(const std::function<TokenStream(const TokenStream&)>& entry,
                                            const char* text) {
  Source source(text);
  try {
    entry(source.tokens);
  } catch (const Error& e) {
    return source.messages(e)[0];
  }
  return {"<no error>", ""};
}

TEST_F(Entries, FaultsOfEachInputForm) {
  namespace d = zent::derive;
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
  Source item("fn f() {}");
  try {
    d::reflect_remote(args.tokens, item.tokens);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(args.messages(e)[0], (std::pair<std::string, std::string>{"unexpected token", "extra"}));
  }
  EXPECT_TRUE(d::load_type_registrations(Source("@ # not = = rust 3").tokens).empty());
}

TEST_F(Entries, RemotePathsMayEndInParenthesizedArguments) {
  Source item("struct Callback(u8);");
  for (const char* path : {"external::Callback(u8)", "Callback(u8, &str) -> u16", "external::Remote<T>"}) {
    Source args(path);
    try {
      zent::derive::reflect_remote(args.tokens, item.tokens);
      ADD_FAILURE() << path << ": no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.message(), "`#[reflect_remote]` expansion is not built yet") << path;
    }
  }
}

TEST_F(Entries, TypePathExpansionsAreOneAnonymousConstant) {
  for (TokenStream out : {zent::derive::derive_type_path(Source("struct S;").tokens),
                          zent::derive::impl_type_path(Source("::a::B<T>").tokens)}) {
    std::string text = zent::syntax::to_string(out);
    EXPECT_EQ(text.rfind("const _ : () = {", 0), 0u) << text;
    EXPECT_TRUE(out[out.size() - 1].is_punct(';')) << text;
  }
}

}  // namespace

/*
 * Checks the strings and tokens that a ReflectTypePath gives for declared, primitive and foreign
 * types, with and without custom paths, lifetimes and generics. A test lexes and parses a snippet
 * into an Input, builds the record from the Input's pieces, then compares its string expressions
 * and token form with expected code. The record points into those pieces, so the Input has to
 * outlive it. The fixture's framework path goes into the long and short strings, where it shows up
 * once a type has type or const parameters. The last test compares source spans instead of text.
 */
#include "type_path.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "syntax/tokens/lexer.hpp"
#include "tests/cpp/expected_code.hpp"
#include "tests/cpp/framework_crate.hpp"
#include "tests/cpp/model_test_util.hpp"

using zent::derive::ReflectTypePath;
using zent::derive::StringExpr;
using zent::derive::StringExprKind;
using zent::derive::TypePathKind;
using zent::syntax::Generics;
using zent::syntax::Ident;
using zent::syntax::lex;
using zent::syntax::ParseStream;
using zent::syntax::Path;
using zent::syntax::PathStyle;
using zent::syntax::SourceMap;
using zent::syntax::TokenStream;
using zent::testing::code_is;

namespace {

::testing::AssertionResult string_is(const std::optional<StringExpr>& got, StringExprKind kind, const char* expected) {
  // This test has to come first, since the lines after it dereference the optional. Crate and
  // module names are absent for some types, and this turns such a result into a failure that names
  // the expected text.
  if (!got) return ::testing::AssertionFailure() << "absent, expected " << expected;
  // The kind is checked apart from the tokens because the text does not show it:
  // `::core::module_path!()` is expected as Const, while the same call followed by `.split(':')`
  // is Borrowed.
  if (got->kind() != kind) return ::testing::AssertionFailure() << "kind " << int(got->kind()) << " for " << expected;
  return code_is(got->tokens(), expected);
}

// to_tokens appends to the stream it is handed, so a fresh one gives just this record's tokens.
// The unqualified call is found through the namespaces of its arguments.
TokenStream tokens_of(const ReflectTypePath& type_path) {
  TokenStream out;
  to_tokens(type_path, out);
  return out;
}

// The parsed pieces of a macro input, kept alive while a record points into
// them. Spans are recorded in `map`, as the compiler's would be.
struct Input {
  SourceMap map;
  TokenStream tokens;
  Ident ident;
  Path path;
  Generics generics;

  // `Foo<...>`: an identifier and optional generics.
  static Input item(const char* text) {
    Input in;
    // The spans are recorded in the map of the same Input that holds the tokens, so a test can
    // later turn a span back into source text with `in.map.snippet`.
    in.tokens = lex(text, &in.map);
    ParseStream s(in.tokens);
    in.ident = s.parse_any_ident();
    in.generics = zent::syntax::parse_generics(s);
    // Nothing may be left after the generics; otherwise a test would run on a partial reading of
    // its snippet.
    s.require_empty();
    return in;
  }
  // `::a::b::C<...>`: a path without arguments and optional generics.
  static Input foreign(const char* text) {
    Input in;
    in.tokens = lex(text, &in.map);
    ParseStream s(in.tokens);
    // Mod style stops before a `<`, which is left for parse_generics: `::my_crate::Cell<T>` splits
    // into the path `::my_crate::Cell` and the generics `<T>`.
    in.path = zent::syntax::parse_path(s, PathStyle::Mod);
    in.generics = zent::syntax::parse_generics(s);
    s.require_empty();
    return in;
  }
};

// A custom path as text parsed from a string gives it: call-site spans.
Path custom(const char* text) {
  // No map is passed to lex here, in contrast to Input, which is why these tokens have no place in
  // the source. The span test depends on this difference.
  TokenStream tokens = lex(text);
  ParseStream s(tokens);
  Path path = zent::syntax::parse_path(s, PathStyle::Mod);
  s.require_empty();
  return path;
}

class TypePathTest : public ::testing::Test {
 protected:
  // The tests never name this member. gtest builds a new fixture for each test, and as the first
  // member it is set up before `p_` is lexed and torn down after it.
  zent::testing::FrameworkCrate crate_;
  // The framework path handed to long_type_path and short_type_path. Strings of types without type
  // or const parameters show no trace of it; the others call `<T as ::zent::reflect::TypePath>`.
  TokenStream p_ = lex("::zent::reflect");
};

}  // namespace

TEST_F(TypePathTest, DeclaredWithoutCustomPath) {
  Input in = Input::item("Foo");
  ReflectTypePath tp = ReflectTypePath::declared(in.ident, std::nullopt, in.generics);
  EXPECT_EQ(tp.kind(), TypePathKind::Declared);
  // A declared type is known by its identifier, so there is no written path to point to and
  // callers must allow for null. The foreign test gets a real address here.
  EXPECT_EQ(tp.get_path(), nullptr);
  EXPECT_FALSE(tp.has_custom_path());
  EXPECT_FALSE(tp.impl_is_generic());
  EXPECT_TRUE(code_is(tokens_of(tp), "Foo"));
  EXPECT_TRUE(code_is(tp.true_type(), "Foo"));
  EXPECT_TRUE(string_is(tp.module_path(), StringExprKind::Const, "::core::module_path!()"));
  EXPECT_TRUE(string_is(tp.type_ident(), StringExprKind::Const, R"("Foo")"));
  // The crate is the first segment of the module path, found at run time: for `a::b`, split(':')
  // yields `a`, an empty piece and `b`, and next() takes `a`. The result is a slice of the
  // constant, hence Borrowed.
  EXPECT_TRUE(string_is(tp.crate_name(), StringExprKind::Borrowed,
                        "::core::module_path!().split(':').next().unwrap()"));
  // concat! accepts literals and built-in macros that expand to literals, so the nested form stays
  // a compile-time constant. The inner call adds `::` to the module, the outer one adds the name.
  EXPECT_TRUE(string_is(tp.long_type_path(p_), StringExprKind::Const,
                        R"(::core::concat!(::core::concat!(::core::module_path!(), "::"), "Foo"))"));
  EXPECT_TRUE(string_is(tp.short_type_path(p_), StringExprKind::Const, R"("Foo")"));

  // Lifetimes alone leave the strings constant, without angle brackets.
  Input lt = Input::item("Foo<'a, 'b: 'a>");
  ReflectTypePath with_lifetime = ReflectTypePath::declared(lt.ident, std::nullopt, lt.generics);
  EXPECT_FALSE(with_lifetime.impl_is_generic());
  // The bound in `'b: 'a` is gone, because a type's argument list takes lifetime names but no
  // bounds.
  EXPECT_TRUE(code_is(with_lifetime.true_type(), "Foo<'a, 'b>"));
  EXPECT_TRUE(string_is(with_lifetime.long_type_path(p_), StringExprKind::Const,
                        R"(::core::concat!(::core::concat!(::core::module_path!(), "::"), "Foo"))"));
  EXPECT_TRUE(string_is(with_lifetime.short_type_path(p_), StringExprKind::Const, R"("Foo")"));
}

TEST_F(TypePathTest, DeclaredWithCustomPathAndName) {
  Input in = Input::item("Foo");
  // The custom path is cut by segments: the first, `my_crate`, is the crate; everything before the
  // last, `my_crate::foo`, is the module; the last is the name. All three are known to the macro,
  // so crate_name is a Const literal here and needs no split at run time.
  ReflectTypePath tp = ReflectTypePath::declared(in.ident, custom("my_crate::foo::Foo"), in.generics);
  EXPECT_TRUE(tp.has_custom_path());
  EXPECT_TRUE(string_is(tp.crate_name(), StringExprKind::Const, R"("my_crate")"));
  EXPECT_TRUE(string_is(tp.module_path(), StringExprKind::Const, R"("my_crate::foo")"));
  EXPECT_TRUE(string_is(tp.type_ident(), StringExprKind::Const, R"("Foo")"));
  EXPECT_TRUE(string_is(tp.long_type_path(p_), StringExprKind::Const,
                        R"(::core::concat!(::core::concat!("my_crate::foo", "::"), "Foo"))"));
  EXPECT_TRUE(string_is(tp.short_type_path(p_), StringExprKind::Const, R"("Foo")"));

  // `#[type_name = "Bar"]` renames the strings, not the implementation target.
  ReflectTypePath renamed = ReflectTypePath::declared(in.ident, custom("my_crate::foo::Bar"), in.generics);
  // get_ident follows the custom path and gives its last segment, although the record was built
  // from the identifier Foo. Code that needs the type to implement for must use to_tokens or
  // true_type instead.
  EXPECT_EQ(renamed.get_ident()->text, "Bar");
  EXPECT_TRUE(string_is(renamed.type_ident(), StringExprKind::Const, R"("Bar")"));
  EXPECT_TRUE(string_is(renamed.long_type_path(p_), StringExprKind::Const,
                        R"(::core::concat!(::core::concat!("my_crate::foo", "::"), "Bar"))"));
  // An impl written for `Bar` would name a type that the input does not declare.
  EXPECT_TRUE(code_is(tokens_of(renamed), "Foo"));
  EXPECT_TRUE(code_is(renamed.true_type(), "Foo"));
}

TEST_F(TypePathTest, Primitive) {
  Input in = Input::item("bool");
  // A primitive is built from the identifier alone; the generics that Input::item parsed are not
  // passed on.
  ReflectTypePath tp = ReflectTypePath::primitive(in.ident);
  EXPECT_EQ(tp.kind(), TypePathKind::Primitive);
  EXPECT_EQ(tp.get_path(), nullptr);
  EXPECT_FALSE(tp.has_custom_path());
  // The generics accessor still answers for a primitive, with an empty list and no where clause,
  // so a caller can read it for this kind too.
  EXPECT_TRUE(tp.generics().empty());
  EXPECT_FALSE(tp.generics().where_clause.has_value());
  EXPECT_FALSE(tp.impl_is_generic());
  // Absent, not an empty string: `bool` belongs to no crate or module, and the TypePath impl turns
  // this into `None`.
  EXPECT_FALSE(tp.crate_name());
  EXPECT_FALSE(tp.module_path());
  EXPECT_TRUE(string_is(tp.type_ident(), StringExprKind::Const, R"("bool")"));
  // With no module there is nothing to join, so the long path is the bare name without any
  // concat!.
  EXPECT_TRUE(string_is(tp.long_type_path(p_), StringExprKind::Const, R"("bool")"));
  EXPECT_TRUE(string_is(tp.short_type_path(p_), StringExprKind::Const, R"("bool")"));
  EXPECT_TRUE(code_is(tokens_of(tp), "bool"));
  EXPECT_TRUE(code_is(tp.true_type(), "bool"));
}

TEST_F(TypePathTest, GenericLongAndShortPaths) {
  Input in = Input::item("Foo<T, const N: usize>");
  ReflectTypePath tp = ReflectTypePath::declared(in.ident, std::nullopt, in.generics);
  EXPECT_TRUE(tp.impl_is_generic());
  // The text between the angle brackets. With T = u8 and N = 3 it runs `u8` plus `, ` plus `3`,
  // giving `u8, 3`. Add wants an owned string on the left, so the first piece goes through
  // to_string, and a borrowed one on the right, hence the `&` before the string made from N. A
  // const parameter contributes its value, printed by its type's ToString.
  const char* args =
      R"(::core::ops::Add::<&FQstr>::add(
           ::core::ops::Add::<&FQstr>::add(
             ::zent::reflect::__macro_exports::alloc_utils::ToString::to_string(<T as ::zent::reflect::TypePath>::type_path()),
             ", "),
           &<usize as ::zent::reflect::__macro_exports::alloc_utils::ToString>::to_string(&N)))";
  // Three pieces are added: prefix, arguments, `>`. The opening `<` is already folded into the
  // constant prefix by concat!, so in a module `m` the sum is `m::Foo<` plus `u8, 3` plus `>`.
  std::string long_path =
      std::string(R"(::core::ops::Add::<&FQstr>::add(::core::ops::Add::<&FQstr>::add(
           ::zent::reflect::__macro_exports::alloc_utils::ToString::to_string(
             ::core::concat!(::core::concat!(::core::concat!(::core::module_path!(), "::"), "Foo"), "<")),
           &)") + args + R"(), ">"))";
  // Owned, since the path of T is unknown to the macro and the string can be put together only at
  // run time.
  EXPECT_TRUE(string_is(tp.long_type_path(p_), StringExprKind::Owned, long_path.c_str()));

  // The arguments are shortened as well: T is asked for short_type_path, or module names would
  // come back in through the parameters. With T = `m::Bar` and N = 3 the result is `Foo<Bar, 3>`.
  const char* short_path =
      R"(::core::ops::Add::<&FQstr>::add(::core::ops::Add::<&FQstr>::add(
           ::zent::reflect::__macro_exports::alloc_utils::ToString::to_string(::core::concat!("Foo", "<")),
           &::core::ops::Add::<&FQstr>::add(
             ::core::ops::Add::<&FQstr>::add(
               ::zent::reflect::__macro_exports::alloc_utils::ToString::to_string(
                 <T as ::zent::reflect::TypePath>::short_type_path()),
               ", "),
             &<usize as ::zent::reflect::__macro_exports::alloc_utils::ToString>::to_string(&N))), ">"))";
  EXPECT_TRUE(string_is(tp.short_type_path(p_), StringExprKind::Owned, short_path));
}

TEST_F(TypePathTest, GenericArguments) {
  struct Case {
    const char* item;
    const char* long_args;
  };
  const Case cases[] = {
      // One type parameter after a lifetime: no separator.
      {"Foo<'a, T>", "<T as ::zent::reflect::TypePath>::type_path()"},
      {"Pair<A, B>",
       R"(::core::ops::Add::<&FQstr>::add(::core::ops::Add::<&FQstr>::add(
            ::zent::reflect::__macro_exports::alloc_utils::ToString::to_string(<A as ::zent::reflect::TypePath>::type_path()),
            ", "), <B as ::zent::reflect::TypePath>::type_path()))"},
      {"Arr<const N: usize>", "<usize as ::zent::reflect::__macro_exports::alloc_utils::ToString>::to_string(&N)"},
      // Bounds and defaults do not reach the strings.
      {"Foo<T: Clone = u8>", "<T as ::zent::reflect::TypePath>::type_path()"},
  };
  for (const Case& c : cases) {
    Input in = Input::item(c.item);
    // The reducer is called directly here. The piece function makes one string expression per
    // parameter and the reducer joins them with `, `. A single piece needs no joining and comes
    // out unchanged, without an Add or a to_string. In the Pair case B's type_path() is already a
    // borrowed string and takes no `&`, unlike the owned string of a const parameter.
    EXPECT_TRUE(code_is(
        zent::derive::reduce_generics(in.generics, zent::derive::long_type_param_piece, p_).tokens(), c.long_args))
        << c.item;
  }

  // The pieces name the path they are given; the conversions between them
  // resolve the framework path themselves.
  Input in = Input::item("Pair<A, B>");
  // A path that differs from the framework's tells the two sources apart; with `p_` both would
  // read `::zent::reflect` and a mix-up would not show.
  TokenStream other = lex("my_reflect");
  EXPECT_TRUE(code_is(
      zent::derive::reduce_generics(in.generics, zent::derive::short_type_param_piece, other).tokens(),
      R"(::core::ops::Add::<&FQstr>::add(::core::ops::Add::<&FQstr>::add(
           ::zent::reflect::__macro_exports::alloc_utils::ToString::to_string(<A as my_reflect::TypePath>::short_type_path()),
           ", "), <B as my_reflect::TypePath>::short_type_path()))"));
}

TEST_F(TypePathTest, TrueTypeHasParameterNamesOnly) {
  Input in = Input::item("Foo<'a, T: Clone + 'a, const N: usize = 3>");
  ReflectTypePath tp = ReflectTypePath::declared(in.ident, std::nullopt, in.generics);
  // Bounds, the const's type and its default belong where parameters are declared; where arguments
  // are passed, only the names `'a, T, N` are valid.
  EXPECT_TRUE(code_is(tp.true_type(), "Foo<'a, T, N>"));
  // The token form stops at the bare name even for a generic type, so whoever needs the arguments
  // has to take true_type.
  EXPECT_TRUE(code_is(tokens_of(tp), "Foo"));
}

TEST_F(TypePathTest, ForeignPaths) {
  Input in = Input::foreign("::foreign_crate::foo::bar::Baz");
  ReflectTypePath tp = ReflectTypePath::foreign(in.path, std::nullopt, in.generics);
  EXPECT_EQ(tp.kind(), TypePathKind::Foreign);
  EXPECT_FALSE(tp.has_custom_path());
  // This compares addresses, not contents: the record must refer to the caller's path itself, and
  // the pointer is good only as long as `in` lives.
  EXPECT_EQ(tp.get_path(), &in.path);
  EXPECT_TRUE(string_is(tp.crate_name(), StringExprKind::Const, R"("foreign_crate")"));
  // The leading `::` is left out of the strings, and the segments before the last are joined into
  // one literal.
  EXPECT_TRUE(string_is(tp.module_path(), StringExprKind::Const, R"("foreign_crate::foo::bar")"));
  EXPECT_TRUE(string_is(tp.type_ident(), StringExprKind::Const, R"("Baz")"));
  EXPECT_TRUE(string_is(tp.long_type_path(p_), StringExprKind::Const,
                        R"(::core::concat!(::core::concat!("foreign_crate::foo::bar", "::"), "Baz"))"));
  EXPECT_TRUE(string_is(tp.short_type_path(p_), StringExprKind::Const, R"("Baz")"));
  // The token form keeps the leading `::`. Without it Rust could resolve `foreign_crate` to a
  // local item of that name.
  EXPECT_TRUE(code_is(tokens_of(tp), "::foreign_crate::foo::bar::Baz"));

  // `(in other_crate::foo as Baz) Bar`: the strings of the custom path, the
  // tokens of the written one.
  Input bar = Input::foreign("Bar");
  // The written path `Bar` has a single segment and could supply no module, so a module string
  // here can only come from the custom path.
  ReflectTypePath renamed = ReflectTypePath::foreign(bar.path, custom("other_crate::foo::Baz"), bar.generics);
  EXPECT_TRUE(renamed.has_custom_path());
  EXPECT_TRUE(string_is(renamed.crate_name(), StringExprKind::Const, R"("other_crate")"));
  EXPECT_TRUE(string_is(renamed.module_path(), StringExprKind::Const, R"("other_crate::foo")"));
  EXPECT_TRUE(string_is(renamed.type_ident(), StringExprKind::Const, R"("Baz")"));
  EXPECT_TRUE(code_is(tokens_of(renamed), "Bar"));

  // A generic foreign type: the written path, then its type generics.
  Input cell = Input::foreign("::my_crate::Cell<T>");
  ReflectTypePath generic = ReflectTypePath::foreign(cell.path, std::nullopt, cell.generics);
  EXPECT_TRUE(code_is(generic.true_type(), "::my_crate::Cell<T>"));
  // One type argument is a borrowed string already, so it is added as it stands: with T = u8,
  // `Cell<` plus `u8` plus `>` gives `Cell<u8>`.
  EXPECT_TRUE(string_is(generic.short_type_path(p_), StringExprKind::Owned,
                        R"(::core::ops::Add::<&FQstr>::add(::core::ops::Add::<&FQstr>::add(
                             ::zent::reflect::__macro_exports::alloc_utils::ToString::to_string(::core::concat!("Cell", "<")),
                             <T as ::zent::reflect::TypePath>::short_type_path()), ">"))"));
}

TEST_F(TypePathTest, SingleSegmentForeignPathNamesNoModule) {
  Input in = Input::foreign("::Foo");
  ReflectTypePath tp = ReflectTypePath::foreign(in.path, std::nullopt, in.generics);
  // The only segment serves as crate and as type name. No segment comes before it, so the module
  // is absent.
  EXPECT_FALSE(tp.module_path());
  EXPECT_TRUE(string_is(tp.crate_name(), StringExprKind::Const, R"("Foo")"));
  EXPECT_TRUE(string_is(tp.type_ident(), StringExprKind::Const, R"("Foo")"));
  // Joining an empty module with `::` would give `::Foo`; because the module is absent, the name
  // stands alone.
  EXPECT_TRUE(string_is(tp.long_type_path(p_), StringExprKind::Const, R"("Foo")"));
  EXPECT_TRUE(string_is(tp.short_type_path(p_), StringExprKind::Const, R"("Foo")"));
  EXPECT_TRUE(code_is(tokens_of(tp), "::Foo"));

  Input generic = Input::foreign("::Foo<T>");
  ReflectTypePath gtp = ReflectTypePath::foreign(generic.path, std::nullopt, generic.generics);
  // Without a module the long prefix equals the short one, so the two forms differ only in the
  // method called on T: with T = `m::Bar` this one gives `Foo<m::Bar>`.
  EXPECT_TRUE(string_is(gtp.long_type_path(p_), StringExprKind::Owned,
                        R"(::core::ops::Add::<&FQstr>::add(::core::ops::Add::<&FQstr>::add(
                             ::zent::reflect::__macro_exports::alloc_utils::ToString::to_string(::core::concat!("Foo", "<")),
                             <T as ::zent::reflect::TypePath>::type_path()), ">"))"));
}

TEST_F(TypePathTest, RawIdentifiersKeepTheirPrefix) {
  Input in = Input::item("r#match");
  ReflectTypePath tp = ReflectTypePath::declared(in.ident, std::nullopt, in.generics);
  // The string keeps the source spelling, so the reported name is `r#match` and not `match`.
  EXPECT_TRUE(string_is(tp.type_ident(), StringExprKind::Const, R"("r#match")"));
  // The tokens cannot do without the prefix: `match` is a keyword and would not parse as a type
  // name in an impl.
  EXPECT_TRUE(code_is(tokens_of(tp), "r#match"));

  Input foreign = Input::foreign("r#type::r#match");
  ReflectTypePath ftp = ReflectTypePath::foreign(foreign.path, std::nullopt, foreign.generics);
  // With two segments the part before the last is also the first, so module and crate are the same
  // string.
  EXPECT_TRUE(string_is(ftp.module_path(), StringExprKind::Const, R"("r#type")"));
  EXPECT_TRUE(string_is(ftp.crate_name(), StringExprKind::Const, R"("r#type")"));
}

TEST_F(TypePathTest, Spans) {
  Input in = Input::item("Foo<T>");
  ReflectTypePath tp = ReflectTypePath::declared(in.ident, std::nullopt, in.generics);
  // The identifier's literal carries the identifier's span.
  EXPECT_EQ(tp.type_ident()->tokens()[0].span, in.ident.span);
  // Equal spans alone would not prove that the place was recorded. Reading the source back does:
  // the quoted literal maps to the three unquoted letters of the input.
  EXPECT_EQ(in.map.snippet(tp.type_ident()->tokens()[0].span), "Foo");

  // In the generic strings: the literal of `Foo` and the parameter keep the
  // input's spans; `"<"`, `">"` and every written token are at the call site.
  StringExpr short_path = tp.short_type_path(p_);
  const TokenStream& ts = short_path.tokens();
  // Counts the tokens found with an input span. Without it the loop would also pass if neither the
  // name nor the parameter turned up.
  int from_input = 0;
  for (uint32_t i = 0; i < ts.size(); ++i) {
    std::string_view text = ts.text(i);
    // A literal's text includes its quotes, and whole tokens are compared, so `ToString` or
    // `TypePath` does not match `T`.
    if (text == R"("Foo")" || text == "T") {
      EXPECT_FALSE(ts[i].span.is_call_site()) << text;
      EXPECT_EQ(in.map.snippet(ts[i].span), text == "T" ? "T" : "Foo");
      ++from_input;
    } else {
      // The compiler reports errors on such tokens at the macro's use, not at some unrelated place
      // in the item.
      EXPECT_TRUE(ts[i].span.is_call_site()) << i << " " << text;
    }
  }
  EXPECT_EQ(from_input, 2);

  // A written path: the module literal has the path's span (its first
  // token), the crate literal that of the first segment.
  Input foreign = Input::foreign("::other::foo::Baz");
  ReflectTypePath ftp = ReflectTypePath::foreign(foreign.path, std::nullopt, foreign.generics);
  zent::syntax::Span module_span = ftp.module_path()->tokens()[0].span;
  // ASSERT and not EXPECT, because the range lookup that follows makes sense only for a span
  // recorded in the map.
  ASSERT_FALSE(module_span.is_call_site());
  // Offset 0 is the leading `::`; the segment `other` begins at offset 2, so a span taken from the
  // first segment would fail here.
  EXPECT_EQ(foreign.map.range(module_span).begin, 0u);
  EXPECT_EQ(foreign.map.snippet(ftp.crate_name()->tokens()[0].span), "other");
  EXPECT_EQ(foreign.map.snippet(ftp.type_ident()->tokens()[0].span), "Baz");

  // A custom path parsed from a string is at the call site throughout.
  ReflectTypePath custom_tp = ReflectTypePath::declared(in.ident, custom("my_crate::foo::Foo"), in.generics);
  // `in` was lexed with a map, so a call-site span here shows that the literals take their place
  // from the custom path and not from the identifier Foo.
  EXPECT_TRUE(custom_tp.module_path()->tokens()[0].span.is_call_site());
  EXPECT_TRUE(custom_tp.type_ident()->tokens()[0].span.is_call_site());
  // The token form is the input's identifier whatever the custom path says.
  EXPECT_EQ(tokens_of(custom_tp)[0].span, in.ident.span);
}

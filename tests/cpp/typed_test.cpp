/*
 * Checks the generated TypePath and Typed impls, above all when a value is returned as a constant
 * and when it is kept in a static cell. The TypePath generator needs just a ReflectMeta, taken
 * from an analysed item or, for primitive and foreign types, built by hand. The Typed generator
 * also takes the where-clause options of the item's kind and the info expression to store. Type
 * and const parameters lead to cells keyed by the type, while lifetimes alone do not. The last
 * tests cover the panic for an invalid cell request and the wrapping in Option.
 */
#include "impls/typed.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "macro_utils/panic.hpp"

#include "syntax/tokens/lexer.hpp"
#include "tests/cpp/derive_model_test_util.hpp"
#include "tests/cpp/expected_code.hpp"
#include "tests/cpp/framework_crate.hpp"

using zent::derive::ContainerAttributes;
using zent::derive::ImplContext;
using zent::derive::ReflectImplSource;
using zent::derive::ReflectMeta;
using zent::derive::ReflectProvenance;
using zent::derive::ReflectTraitToImpl;
using zent::derive::ReflectTypePath;
using zent::derive::StaticCellKind;
using zent::derive::testing::Source;
using zent::syntax::TokenStream;

namespace {

constexpr ReflectProvenance kDeriveReflect{ReflectImplSource::Derive, ReflectTraitToImpl::Reflect};
// The default for `model`; tests that go on to generate a Typed impl pass kDeriveReflect instead.
constexpr ReflectProvenance kDeriveTypePath{ReflectImplSource::Derive, ReflectTraitToImpl::TypePath};

using zent::testing::code_is;

// Expected in front of the TypePath impls and, for a primitive, also on the alias that asserts it.
// The Typed impls are expected without it.
const char* const kAllow = "#[allow(deprecated, reason = \"derives on a deprecated type shouldn't be considered a usage\")]";

// The constant `type_ident`, `crate_name` and `module_path` functions of a
// declared type without a custom path.
std::string declared_tail(const char* name) {
  // Generic types use this tail too: the three functions name the type without its arguments, so
  // they need no cell even where type_path does.
  return std::string("fn type_ident() -> ::core::option::Option<&'static FQstr> { ::core::option::Option::Some(\"") +
         name +
         "\") }"
         "fn crate_name() -> ::core::option::Option<&'static FQstr> {"
         "  ::core::option::Option::Some(::core::module_path!().split(':').next().unwrap()) }"
         "fn module_path() -> ::core::option::Option<&'static FQstr> {"
         "  ::core::option::Option::Some(::core::module_path!()) }";
}

// The item and its model, whose meta the generators take.
struct Model : zent::derive::testing::AnalysedItem {
  using AnalysedItem::AnalysedItem;
  const ReflectMeta& meta() const { return derive->meta(); }
  // `impl_typed` in the context of the kind's where-clause builder.
  TokenStream typed(const char* info) const {
    TokenStream out;
    // `info` ends up as the body of the closure that fills the cell. The tests pass the bare word
    // INFO, so the code around it can be compared without a real info expression.
    zent::derive::impl_typed(ImplContext(meta(), derive->where_clause_options()), zent::syntax::lex(info), out);
    return out;
  }
};

// Takes the meta alone, without where-clause options, so a TypePath impl has no bounds from the
// fields. The result is empty when the item turns type_path off.
TokenStream type_path_impl(const ReflectMeta& meta) {
  TokenStream out;
  zent::derive::typed::impl_type_path(meta, out);
  return out;
}

class Typed : public ::testing::Test {
 protected:
  // The caller owns the item, and the meta that the generators read belongs to it, so the pointer
  // has to be kept until the output has been generated.
  std::unique_ptr<Model> model(const char* text, ReflectProvenance provenance = kDeriveTypePath) {
    return std::make_unique<Model>(text, provenance);
  }
  zent::testing::FrameworkCrate crate_;
};

TEST_F(Typed, NonGenericTypePathIsConstant) {
  auto m = model("struct Foo;");
  // No cell appears: both strings are compile-time constants with a static lifetime and can be
  // returned directly.
  EXPECT_TRUE(code_is(type_path_impl(m->meta()),
                         std::string(kAllow) +
                             "impl P::TypePath for Foo where {"
                             "fn type_path() -> &'static FQstr {"
                             "  ::core::concat!(::core::concat!(::core::module_path!(), \"::\"), \"Foo\") }"
                             "fn short_type_path() -> &'static FQstr { \"Foo\" }" +
                             declared_tail("Foo") + "}"));
}

TEST_F(Typed, GenericTypePathHasACellPerFunction) {
  auto m = model("struct Foo<T, const N: usize>;");
  // The `%s` is filled in by args_of and never reaches a format function. The long and the short
  // form differ only in the method called on T, so one template serves both.
  const std::string args =
      "::core::ops::Add::<&FQstr>::add(::core::ops::Add::<&FQstr>::add("
      "P::__macro_exports::alloc_utils::ToString::to_string(<T as P::TypePath>::%s()), \", \"), "
      "&<usize as P::__macro_exports::alloc_utils::ToString>::to_string(&N))";
  // The replacement works on a copy, which leaves `args` intact for the second call. `replace`
  // returns a reference to that copy, but the lambda's deduced return type is a plain string, so
  // nothing dangles.
  auto args_of = [&](const char* fn) {
    std::string s = args;
    return s.replace(s.find("%s"), 2, fn);
  };
  // In Rust a static inside a generic function is shared by all instantiations: `Foo<u8, 1>` and
  // `Foo<u16, 2>` reach the same CELL. The lookup is therefore keyed by `Self`; a single stored
  // value would give the second type the first one's path.
  auto cell = [](const std::string& body) {
    return "static CELL: P::utility::GenericTypePathCell = P::utility::GenericTypePathCell::new();"
           "CELL.get_or_insert::<Self, _>(#[inline(never)] || { " +
           body + " })";
  };
  // The `&` before the arguments is needed because two joined parameters are an owned string,
  // which Add takes on its right side only when borrowed.
  std::string long_path =
      "::core::ops::Add::<&FQstr>::add(::core::ops::Add::<&FQstr>::add("
      "P::__macro_exports::alloc_utils::ToString::to_string("
      "::core::concat!(::core::concat!(::core::concat!(::core::module_path!(), \"::\"), \"Foo\"), \"<\")), &" +
      args_of("type_path") + "), \">\")";
  std::string short_path =
      "::core::ops::Add::<&FQstr>::add(::core::ops::Add::<&FQstr>::add("
      "P::__macro_exports::alloc_utils::ToString::to_string(::core::concat!(\"Foo\", \"<\")), &" +
      args_of("short_type_path") + "), \">\")";
  // The impl header declares `const N: usize`, while the type is written with plain `N`. T needs
  // the TypePath bound because the closures call its path functions; N gets none. Each function
  // holds its own CELL, so the equal names do not clash and long and short strings stay apart.
  EXPECT_TRUE(code_is(type_path_impl(m->meta()),
                         std::string(kAllow) +
                             "impl<T, const N: usize> P::TypePath for Foo<T, N>"
                             "  where Foo<T, N>: ::core::any::Any + ::core::marker::Send + ::core::marker::Sync,"
                             "  T: P::TypePath {"
                             "fn type_path() -> &'static FQstr { " +
                             cell(long_path) +
                             " }"
                             "fn short_type_path() -> &'static FQstr { " +
                             cell(short_path) + " }" + declared_tail("Foo") + "}"));
}

TEST_F(Typed, PrimitiveIsAssertedAndHasNoCrateOrModule) {
  Source source("bool");
  // Built by hand with the span of the source's only token, so that the loop further down can
  // recognise this identifier in the output.
  zent::syntax::Ident ident{"bool", source.tokens[0].span};
  ReflectMeta meta = ReflectMeta::make(ReflectTypePath::primitive(ident), ContainerAttributes());
  TokenStream out = type_path_impl(meta);
  // Names of the surrounding scope are not visible inside `private_scope`, so a user's own type
  // called `bool` would not be found there and the alias would not compile. The `const _` block
  // keeps the module's name from clashing when several primitives are asserted.
  EXPECT_TRUE(code_is(out, "const _: () = { mod private_scope { " + std::string(kAllow) +
                                  " type AssertIsPrimitive = bool; } };" + kAllow +
                                  "impl P::TypePath for bool where {"
                                  "fn type_path() -> &'static FQstr { \"bool\" }"
                                  "fn short_type_path() -> &'static FQstr { \"bool\" }"
                                  "fn type_ident() -> ::core::option::Option<&'static FQstr> {"
                                  "  ::core::option::Option::Some(\"bool\") }"
                                  "fn crate_name() -> ::core::option::Option<&'static FQstr> {"
                                  "  ::core::option::Option::None }"
                                  "fn module_path() -> ::core::option::Option<&'static FQstr> {"
                                  "  ::core::option::Option::None } }"));
  // The asserted name and the implemented one are the input's token; the
  // rest is the macro's own.
  uint32_t bools = 0;
  // Only identifier tokens are looked at. The `"bool"` literals in the string functions are
  // another token kind and do not enter the count.
  for (uint32_t i = 0; i < out.size(); ++i) {
    if (out[i].kind == zent::syntax::TokenKind::Ident && out.text(i) == "bool") {
      EXPECT_EQ(out[i].span, ident.span);
      ++bools;
    } else if (out[i].kind == zent::syntax::TokenKind::Ident && out.text(i) == "mod") {
      EXPECT_EQ(out[i].span, zent::syntax::Span::call_site());
    }
  }
  // One is in the alias, the other after `for` in the impl. The count also keeps the loop from
  // passing when no such token was written.
  EXPECT_EQ(bools, 2u);
}

TEST_F(Typed, ForeignPathIsNotAsserted) {
  Source source("::foreign_crate::foo::Bar");
  zent::syntax::ParseStream s(source.tokens);
  zent::syntax::Path path = zent::syntax::parse_path(s, zent::syntax::PathStyle::Mod);
  // Path and generics are named locals because the record points into what it is given; both last
  // until the impl has been generated.
  zent::syntax::Generics generics;
  ReflectMeta meta = ReflectMeta::make(ReflectTypePath::foreign(path, std::nullopt, generics), ContainerAttributes());
  TokenStream out = type_path_impl(meta);
  // The strings are literals taken from the written path. `module_path!()` would name the module
  // where the macro is used, not the one the type belongs to. No alias is expected, since this
  // name is not built into the language.
  EXPECT_TRUE(code_is(out, std::string(kAllow) +
                                  "impl P::TypePath for ::foreign_crate::foo::Bar where {"
                                  "fn type_path() -> &'static FQstr {"
                                  "  ::core::concat!(::core::concat!(\"foreign_crate::foo\", \"::\"), \"Bar\") }"
                                  "fn short_type_path() -> &'static FQstr { \"Bar\" }"
                                  "fn type_ident() -> ::core::option::Option<&'static FQstr> {"
                                  "  ::core::option::Option::Some(\"Bar\") }"
                                  "fn crate_name() -> ::core::option::Option<&'static FQstr> {"
                                  "  ::core::option::Option::Some(\"foreign_crate\") }"
                                  "fn module_path() -> ::core::option::Option<&'static FQstr> {"
                                  "  ::core::option::Option::Some(\"foreign_crate::foo\") } }"));
}

TEST_F(Typed, TypePathOffLeavesTypedAlone) {
  auto m = model("#[reflect(type_path = false)] struct Foo;", kDeriveReflect);
  // Turning type_path off drops the whole impl, so the stream stays empty; it does not leave an
  // impl with some functions missing.
  EXPECT_TRUE(type_path_impl(m->meta()).empty());
  // One type has one info value, so get_or_set needs no key, unlike get_or_insert on the generic
  // cell.
  EXPECT_TRUE(code_is(m->typed("INFO"),
                         "impl P::Typed for Foo where { #[inline(never)] fn type_info() -> &'static P::TypeInfo {"
                         "static CELL: P::utility::NonGenericTypeInfoCell = P::utility::NonGenericTypeInfoCell::new();"
                         "CELL.get_or_set(#[inline(never)] || { INFO }) } }"));
}

TEST_F(Typed, TypedCellFollowsTypeAndConstParameters) {
  // Lifetimes alone do not make a type generic.
  auto borrowed = model("struct Name<'a> { s: &'a str }", kDeriveReflect);
  // Lifetimes are erased before code is generated, so every `Name<'_>` can share one stored value
  // and the non-generic cell is enough.
  EXPECT_TRUE(code_is(borrowed->typed("INFO"),
                         "impl<'a> P::Typed for Name<'a> where Name<'a>: 'static, {"
                         "#[inline(never)] fn type_info() -> &'static P::TypeInfo {"
                         "static CELL: P::utility::NonGenericTypeInfoCell = P::utility::NonGenericTypeInfoCell::new();"
                         "CELL.get_or_set(#[inline(never)] || { INFO }) } }"));
  TokenStream lifetime_path = type_path_impl(borrowed->meta());
  // The strings of this type are constants, as with no parameters at all, so the name of the
  // static must not occur anywhere in the output.
  EXPECT_EQ(zent::syntax::to_string(lifetime_path).find("CELL"), std::string::npos);

  // The builder of the kind brings its field bounds.
  auto generic = model("struct Wrap<T> { value: T }", kDeriveReflect);
  // T is bounded twice: first as a type parameter, then as the type of the field `value`. The cell
  // is keyed by `Self` for the same reason as in the TypePath impl.
  EXPECT_TRUE(code_is(
      generic->typed("INFO"),
      "impl<T> P::Typed for Wrap<T> where Wrap<T>: ::core::any::Any + ::core::marker::Send + ::core::marker::Sync,"
      "T: P::TypePath,"
      "T: P::FromReflect + P::TypePath + P::MaybeTyped + P::__macro_exports::RegisterForReflection {"
      "#[inline(never)] fn type_info() -> &'static P::TypeInfo {"
      "static CELL: P::utility::GenericTypeInfoCell = P::utility::GenericTypeInfoCell::new();"
      "CELL.get_or_insert::<Self, _>(#[inline(never)] || { INFO }) } }"));
}

TEST_F(Typed, NonGenericTypePathCellIsAnInternalError) {
  // The lifetime does not count as a generic parameter, so this type's path is a constant and a
  // request for a TypePath cell is a mistake in the generator itself.
  auto m = model("struct Foo<'a>(&'a u8);");
  try {
    TokenStream out;
    zent::derive::static_type_cell(ImplContext(m->meta()), StaticCellKind::TypePath, TokenStream(), out);
    // Reached only if the call returns. FAIL records the failure and leaves the test body, so the
    // handler below sees nothing but the expected panic.
    FAIL() << "no panic";
  } catch (const zent::Panic& p) {
    EXPECT_EQ(p.message,
              "internal error: entered unreachable code: Cannot have a non-generic type path cell. Use string "
              "literals and core::concat instead.");
  }
}

TEST_F(Typed, WrapInOption) {
  // The full `::core` path keeps the generated code working where the user's module has its own
  // `Option` or `Some`.
  EXPECT_TRUE(code_is(zent::derive::wrap_in_option(zent::syntax::lex("x")), "::core::option::Option::Some(x)"));
  // An absent value becomes a written `None`, the form the primitive test expects from crate_name
  // and module_path.
  EXPECT_TRUE(code_is(zent::derive::wrap_in_option(std::nullopt), "::core::option::Option::None"));
}

}  // namespace

// Every macro reads input that a declarative macro generated, each
// substituted fragment inside an invisible group (`$( .. )` here), as the
// same input written out: the same expansion, or the same error at the same
// token.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "container_attributes.hpp"
#include "lib.hpp"
#include "syntax/items/trait_item.hpp"
#include "tests/cpp/framework_crate.hpp"
#include "tests/cpp/model_test_util.hpp"
#include "tests/invisible_groups.hpp"

using zent::syntax::Error;
using zent::syntax::TokenStream;
using zent::syntax::testing::flattened;
using zent::syntax::testing::Marked;

namespace {

namespace d = zent::derive;

using Entry = std::function<TokenStream(const TokenStream&)>;

class MacroFragments : public ::testing::Test {
  zent::testing::FrameworkCrate crate_;
};

// The expansion as text, or the first error's message and where it starts.
std::string outcome(const Entry& entry, const Marked& source, const TokenStream& input) {
  try {
    return zent::syntax::to_string(entry(input));
  } catch (const Error& e) {
    auto [message, at] = source.messages(e)[0];
    return message + " at " + at;
  }
}

struct Case {
  Entry entry;
  const char* source;
};

Entry with_args(const char* args, TokenStream (*entry)(const TokenStream&, const TokenStream&)) {
  return [args, entry](const TokenStream& item) {
    Marked marked(args);
    return entry(marked.tokens, item);
  };
}

// Runs each case on the marked input and on the same input written out.
void expect_as_written_out(const Case* cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const Case& c = cases[i];
    Marked source(c.source);
    ASSERT_TRUE(zent::syntax::testing::has_invisible_group(source.tokens)) << c.source;
    EXPECT_EQ(outcome(c.entry, source, source.tokens), outcome(c.entry, source, flattened(source.tokens)))
        << c.source;
  }
}

TEST_F(MacroFragments, CompleteMacrosExpandAsWrittenOut) {
  const Case cases[] = {
      // Generics: lifetimes as parameters and bounds, bounds, a const
      // default block; where clauses with `for<..>`; field types.
      {d::derive_type_path,
       "$(pub) struct A<$('a), 'r: $('a), $(T): $(Clone) + $(?Sized), const N: usize = $({ 2 + 3 })>"
       " where $(Vec<u8>): $(Clone), for<$('h)> fn(&$('h) $(T)): Copy, $('r): $('a)"
       " { $(pub) a: &$('a) $(T), b: [$(u8); $(1 + 1) * 2], c: $(PhantomData<&'r [u8; N]>) }"},
      // A custom path through `#[$meta]` and `#[name = $lit]`; tuple fields
      // with an empty visibility.
      {d::derive_type_path, "#[$(type_path = \"a::b\")] #[type_name = $(\"C\")] struct X($() u8, $(pub(crate)) $(Vec<u16>));"},
      {d::derive_type_path, "#[type_path = $(\"a::b\")] enum E<$(T)> { A = $(1 + 2), B($(T)), C { x: &$('static) $(str) } }"},
      // The type-path grammar: module, name, path, generics and where clause.
      {d::impl_type_path, "(in $(a::b) as $(Name)) $(c::D)<$(T), $('a)> where $(T): $(Clone)"},
      {d::impl_type_path, "(in $(a)) $(D)"},
      {d::impl_type_path, "$(::c::D)<$(T)>"},
      // Trait items: visibility, supertraits, lifetimes in receivers and
      // references, patterns, default bodies, consts and types.
      {with_args("", d::reflect_trait),
       "$(pub(crate)) trait A: $(Debug) + $('static) {"
       " fn f<$('a)>(&$('a) self, x: &$('a) str) -> &$('a) $(str);"
       " fn g(&self, $((a, b)): $((u8, u8))) -> $(u8) $({ a })"
       " fn h<$(U)>(&self) where $(U): $(Clone) + $('static), Self: Sized;"
       " const C: $(u8) = $(1 + 1);"
       " type T: $(Clone) where Self: Sized; }"},
      {with_args("", d::reflect_trait), "$() trait B {}"},
      {with_args("", d::reflect_trait), "$(pub) unsafe trait C {}"},
  };
  expect_as_written_out(cases, sizeof cases / sizeof cases[0]);
}

TEST_F(MacroFragments, AnalysingMacrosAcceptAsWrittenOut) {
  const Case cases[] = {
      // Container, field and variant attribute lists.
      {d::derive_reflect,
       "#[reflect($(Default), Hash($(h)), PartialEq($(a::eq)), from_reflect = $(false), type_path = $(true),"
       " @$(1 + 2), where $(T): $(Clone))]"
       " struct S<T> { #[reflect(default = $(\"make\"), clone = $(\"c\"))] a: $(T), #[reflect(ignore, @$(Tip))] b: u8 }"},
      {d::derive_from_reflect, "enum E { #[reflect(@$(1))] A(#[reflect(default = $(\"f\"))] $(u8)), B = $(2) }"},
      // Opaque definitions.
      {d::impl_reflect_opaque,
       "(in $(a::b) as $(N)) $(::c::D)<$(T): $(Clone)> ($(Debug), Hash($(h)), from_reflect = $(false))"},
      {d::impl_from_reflect_opaque, "$(::c::D)<$(T)> ($(Default))"},
      {d::impl_reflect, "#[type_path = $(\"a::b\")] $(pub) struct S<$('a)> { a: &$('a) $(str) }"},
      {with_args("$(other::Remote<'static>)", d::reflect_remote), "struct L<$('a)>(&$('a) str);"},
  };
  expect_as_written_out(cases, sizeof cases / sizeof cases[0]);
}

TEST_F(MacroFragments, RefusedFragmentsGetTheMessageOfTheirTokensWrittenOut) {
  const Case cases[] = {
      {d::impl_type_path, "(in a) $(&u8)"},
      {d::impl_type_path, "(in $(::a::b)) Foo"},
      {d::impl_reflect_opaque, "$([u8; 4])"},
      {d::derive_reflect, "#[reflect(Hash($(1 + 2)))] struct S;"},
      {d::derive_reflect, "#[reflect(from_reflect = $(\"yes\"), Debug)] struct S;"},
      {d::derive_type_path, "struct S<$(&u8)>;"},
      {d::derive_type_path, "#[type_path = $(1)] struct S;"},
  };
  expect_as_written_out(cases, sizeof cases / sizeof cases[0]);
  // And the message is an error at the fragment, not where it was named.
  Marked source("(in a) $(&u8)");
  EXPECT_EQ(outcome(d::impl_type_path, source, source.tokens), "expected identifier at &");
}

// The groups the tree keeps print back as they came: a type, a bound, an
// expression, a visibility, a meta.
TEST(MacroFragmentsPrinting, GroupsThatHoldANodePrintAsTheyCame) {
  Marked source(
      "#[$(doc = \"x\")] #[doc = $(\"y\")] $(pub(crate)) trait A: $(Clone) {"
      " fn f(&self) -> &$(dyn Send + Sync) { [0; $(1 + 1) * 2] } }");
  zent::syntax::ItemTrait item = zent::syntax::parse_all(source.tokens, zent::syntax::parse_item_trait);
  TokenStream printed;
  zent::syntax::to_tokens(item, printed);
  EXPECT_TRUE(zent::syntax::same_tokens(printed, source.tokens)) << zent::syntax::to_string(printed);
}

}  // namespace

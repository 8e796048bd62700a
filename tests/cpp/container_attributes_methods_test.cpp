/*
 * Checks the method that each container keyword (`Hash`, `PartialEq`, `PartialOrd`, `Debug`,
 * `Clone`) generates, both in its plain form and with a user's function in parentheses. Attribute
 * text is parsed into a ContainerAttributes record, one getter is called on it through a small
 * dispatcher, and the tokens it appends are compared with expected code put together from a
 * signature and a body. Further tests require a getter whose keyword is absent to return false and
 * write nothing, and check which source span each generated token carries, since that decides
 * where the Rust compiler reports an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "container_attributes.hpp"
#include "syntax/tokens/lexer.hpp"
#include "tests/cpp/expected_code.hpp"
#include "tests/cpp/model_test_util.hpp"

using zent::derive::ContainerAttributes;
using zent::derive::ReflectTraitToImpl;
using zent::derive::testing::AttrSource;
using zent::syntax::Span;
using zent::syntax::TokenStream;
using zent::testing::code_is;
using zent::testing::tokens_at;

namespace {

// The reflect lists of `text` read into one record.
struct Container {
  // Declared before attrs so that it is ready when the constructor reads its attributes, and kept
  // so that span_of searches the same tokens the record was parsed from.
  AttrSource source;
  ContainerAttributes attrs;

  explicit Container(const char* text) : source(text) {
    // Lists are read in source order into the same record and other attributes are skipped. A
    // parse error is not caught here, so it fails the test that built the container.
    for (const zent::syntax::Attribute& attr : source.attrs)
      if (attr.path_is("reflect")) attrs.parse_meta_list(attr, ReflectTraitToImpl::Reflect);
  }
  // The span of the first token spelled `text` in the source.
  Span span_of(const char* text) const {
    // Compares whole tokens, so `Hash` does not match inside `my_hash_func`. When a spelling
    // occurs more than once, the first one wins.
    for (uint32_t i = 0; i < source.tokens.size(); ++i)
      if (source.tokens.text(i) == text) return source.tokens[i].span;
    // The failure is recorded without leaving the function, so a span must still be returned.
    ADD_FAILURE() << "no " << text;
    return Span::call_site();
  }
};

const TokenStream& framework() {
  // Built at the first call and never deleted, so the reference stays valid until the process
  // ends. It is lexed without a source map, and its tokens count as call site tokens in the span
  // test below.
  static const TokenStream* p = new TokenStream(zent::syntax::lex("::zent::reflect"));
  return *p;
}

enum class Method { Hash, PartialEq, PartialOrd, Debug, Clone };

// Gives the five getters one signature for the tables below. The debug getter alone takes no
// framework path; the method expected from it names just `::core` items and the user's function.
bool get(const ContainerAttributes& attrs, Method method, TokenStream& out) {
  switch (method) {
    case Method::Hash: return attrs.get_hash_impl(framework(), out);
    case Method::PartialEq: return attrs.get_partial_eq_impl(framework(), out);
    case Method::PartialOrd: return attrs.get_partial_ord_impl(framework(), out);
    case Method::Debug: return attrs.get_debug_impl(out);
    case Method::Clone: return attrs.get_clone_impl(framework(), out);
  }
  // Reached only for a value outside the enumerators, as each case above returns.
  return false;
}

const char* const kOption = "::core::option::Option";
const std::string kHashHead = std::string("fn reflect_hash(&self) -> ") + kOption + "<FQu64>";
// The parameter beside a user's function takes two underscores.
std::string eq_head(const char* value) {
  // eq_head("__value") gives `fn reflect_partial_eq(&self, __value: &dyn` and so on. The plain
  // keyword form passes "value", the name its body binds again to the result of the downcast.
  return std::string("fn reflect_partial_eq(&self, ") + value + ": &dyn P::PartialReflect) -> " + kOption + "<FQbool>";
}
std::string ord_head(const char* value) {
  return std::string("fn reflect_partial_cmp(&self, ") + value + ": &dyn P::PartialReflect) -> " + kOption +
         "<::core::cmp::Ordering>";
}
std::string debug_head(const char* f) {
  return std::string("fn debug(&self, ") + f + ": &mut ::core::fmt::Formatter<'_>) -> ::core::fmt::Result";
}
const char* const kCloneHead =
    "#[inline] fn reflect_clone(&self) -> ::core::result::Result<P::__macro_exports::alloc_utils::Box<dyn P::Reflect>, "
    "P::ReflectCloneError>";

TEST(ContainerAttributesMethods, EveryKeywordFormWritesItsMethod) {
  struct Case {
    const char* attrs;
    Method method;
    std::string expected;
  };
  const Case cases[] = {
      {"#[reflect(Hash)]", Method::Hash,
       kHashHead +
           "{ use ::core::hash::{Hash, Hasher};"
           "  let mut hasher = P::utility::reflect_hasher();"
           "  Hash::hash(&::core::any::Any::type_id(self), &mut hasher);"
           "  Hash::hash(self, &mut hasher);"
           "  ::core::option::Option::Some(Hasher::finish(&hasher)) }"},
      {"#[reflect(Hash(my_hash_func))]", Method::Hash,
       kHashHead + "{ ::core::option::Option::Some(my_hash_func(self)) }"},
      {"#[reflect(PartialEq)]", Method::PartialEq,
       eq_head("value") +
           "{ let value = <dyn P::PartialReflect>::try_downcast_ref::<Self>(value);"
           "  if let ::core::option::Option::Some(value) = value {"
           "    ::core::option::Option::Some(::core::cmp::PartialEq::eq(self, value))"
           "  } else { ::core::option::Option::Some(false) } }"},
      {"#[reflect(PartialEq(my_partial_eq_func))]", Method::PartialEq,
       eq_head("__value") + "{ ::core::option::Option::Some(my_partial_eq_func(self, __value)) }"},
      {"#[reflect(PartialOrd)]", Method::PartialOrd,
       ord_head("value") +
           "{ let value = <dyn P::PartialReflect>::try_downcast_ref::<Self>(value);"
           "  if let ::core::option::Option::Some(value) = value {"
           "    ::core::cmp::PartialOrd::partial_cmp(self, value)"
           "  } else { ::core::option::Option::None } }"},
      // The function's result is the method's, without `Some`.
      {"#[reflect(PartialOrd(my_partial_cmp_fn))]", Method::PartialOrd, ord_head("__value") + "{ my_partial_cmp_fn(self, __value) }"},
      {"#[reflect(Debug)]", Method::Debug, debug_head("f") + "{ ::core::fmt::Debug::fmt(self, f) }"},
      {"#[reflect(Debug(my_debug_func))]", Method::Debug, debug_head("__f") + "{ my_debug_func(self, __f) }"},
      {"#[reflect(Clone)]", Method::Clone,
       std::string(kCloneHead) +
           "{ ::core::result::Result::Ok(P::__macro_exports::alloc_utils::Box::new(::core::clone::Clone::clone(self))) }"},
      {"#[reflect(Clone(::my_crate::copy_it))]", Method::Clone,
       std::string(kCloneHead) +
           "{ ::core::result::Result::Ok(P::__macro_exports::alloc_utils::Box::new(::my_crate::copy_it(self))) }"},
  };
  // Each case gets a new record and an empty output, so neither keywords nor tokens carry over to
  // the next. The getter must return true and also write exactly the expected method.
  for (const Case& c : cases) {
    Container container(c.attrs);
    TokenStream out;
    EXPECT_TRUE(get(container.attrs, c.method, out)) << c.attrs;
    EXPECT_TRUE(code_is(out, c.expected)) << c.attrs;
  }
}

TEST(ContainerAttributesMethods, AbsentKeywordsWriteNothing) {
  // Each method reads its own keyword only.
  const char* const lists[] = {"", "#[reflect(Default, Hash)]", "#[reflect(Debug)]"};
  // None of the lists above holds one of these three keywords, though two hold others. A getter
  // that looked at another keyword's entry would return true here.
  const Method others[] = {Method::PartialEq, Method::PartialOrd, Method::Clone};
  for (const char* list : lists) {
    Container container(list);
    for (Method method : others) {
      TokenStream out;
      EXPECT_FALSE(get(container.attrs, method, out)) << list;
      EXPECT_TRUE(out.empty()) << list;
    }
  }
  // `Default` is type data, not a method keyword, so hash and debug stay absent. Both getters
  // share one output, which must still be empty after the second.
  Container none("#[reflect(Default)]");
  TokenStream out;
  EXPECT_FALSE(none.attrs.get_hash_impl(framework(), out));
  EXPECT_FALSE(none.attrs.get_debug_impl(out));
  EXPECT_TRUE(out.empty());
}

TEST(ContainerAttributesMethods, OwnTokensCarryTheKeywordsSpan) {
  Container container("#[reflect(Hash(my_hash_func), Clone)]");
  TokenStream hash;
  container.attrs.get_hash_impl(framework(), hash);
  // The function keeps its span and the standard paths the call site; the
  // rest is at `Hash`, so a fault inside is reported there.
  EXPECT_EQ(tokens_at(hash, container.span_of("my_hash_func")), "my_hash_func");
  // The two call site paths are the one in the return type and the one before `::Some`. The path
  // of `u64` is at the keyword instead, as the next check shows.
  EXPECT_EQ(tokens_at(hash, Span::call_site()), ":: core :: option :: Option :: core :: option :: Option");
  EXPECT_EQ(tokens_at(hash, container.span_of("Hash")), "fn reflect_hash ( & self ) -> <:: core :: primitive :: u64 > { :: Some ( ( self ) ) }");

  TokenStream clone;
  container.attrs.get_clone_impl(framework(), clone);
  std::string at_keyword = tokens_at(clone, container.span_of("Clone"));
  // The first 32 characters end just after the parenthesis that opens the parameter list, so this
  // pins the start of the method without spelling out the rest.
  EXPECT_EQ(at_keyword.substr(0, 32), "# [ inline ] fn reflect_clone ( ") << at_keyword;
  EXPECT_NE(at_keyword.find(":: __macro_exports :: alloc_utils :: Box"), std::string::npos) << at_keyword;
  // The framework path occurs four times: before `Box`, `Reflect` and `ReflectCloneError` in the
  // return type, and before `Box::new` in the body. The segments that follow it are not at the
  // call site, so they are missing from this text.
  EXPECT_EQ(tokens_at(clone, Span::call_site()),
            ":: core :: result :: Result :: zent :: reflect :: zent :: reflect :: zent :: reflect "
            ":: core :: result :: Result :: zent :: reflect :: core :: clone :: Clone");
}

}  // namespace

/*
 * Checks what the names in the generators' quote templates stand for, by expanding them in a
 * context and comparing the resulting tokens. An ImplContext offers the item's name, generics and
 * where clause along with the framework and core paths, while a PathContext is made from a path
 * alone and offers just the paths.
 */
#include "impls/impl_context.hpp"
#include "impls/path_context.hpp"

#include <gtest/gtest.h>

#include "syntax/quote/quote.hpp"
#include "tests/cpp/derive_model_test_util.hpp"
#include "tests/cpp/framework_crate.hpp"

using zent::derive::ImplContext;
using zent::derive::PathContext;
using zent::derive::ReflectImplSource;
using zent::derive::ReflectProvenance;
using zent::derive::ReflectTraitToImpl;
using zent::derive::testing::AnalysedItem;
using zent::derive::testing::tokens_are;
using zent::syntax::TokenStream;

namespace {

constexpr ReflectProvenance kDeriveReflect{ReflectImplSource::Derive, ReflectTraitToImpl::Reflect};

class ImplContextTest : public ::testing::Test {
  zent::testing::FrameworkCrate crate_;
};

// The order is that of the `#FQ` names in both tests, so a change here has to be made in both
// templates.
constexpr const char* kMarkers =
    "::core::any::Any ::core::clone::Clone ::core::default::Default ::core::option::Option "
    "::core::result::Result ::core::marker::Send ::core::marker::Sync ::core::convert::Into "
    "::core::iter::Iterator";

TEST_F(ImplContextTest, EveryNameStandsForItsPart) {
  // The item has a lifetime, a bound on its parameter and a where clause of its own, so the
  // generics parts all differ. `T: Default` has to come through between the added bounds. Only
  // `value` leads to a field bound; `name` adds none.
  AnalysedItem item("struct Wrap<'a, T: Clone> where T: Default { value: T, name: &'a str }", kDeriveReflect);
  const ImplContext ctx(item.derive->meta(), item.derive->where_clause_options());
  const ImplContext alone(item.derive->meta());
  struct Case {
    TokenStream got;
    const char* expected;
  } cases[] = {
      {ZENT_QUOTED_IN(ctx, "#P"), "::zent::reflect"},
      {ZENT_QUOTED_IN(ctx, "#T"), "Wrap"},
      {ZENT_QUOTED_IN(ctx, "#IG"), "<'a, T: Clone>"},
      {ZENT_QUOTED_IN(ctx, "#TG"), "<'a, T>"},
      // The kind's builder brings the field bounds; the model alone has none.
      {ZENT_QUOTED_IN(ctx, "#WC"),
       "where Wrap<'a, T>: ::core::any::Any + ::core::marker::Send + ::core::marker::Sync, T: Default,"
       "T: ::zent::reflect::TypePath,"
       "T: ::zent::reflect::FromReflect + ::zent::reflect::TypePath + ::zent::reflect::MaybeTyped"
       "  + ::zent::reflect::__macro_exports::RegisterForReflection"},
      {ZENT_QUOTED_IN(alone, "#WC"),
       "where Wrap<'a, T>: ::core::any::Any + ::core::marker::Send + ::core::marker::Sync, T: Default,"
       "T: ::zent::reflect::TypePath"},
      {ZENT_QUOTED_IN(ctx, "#Box"), "::zent::reflect::__macro_exports::alloc_utils::Box"},
      {ZENT_QUOTED_IN(ctx, "#FQAny #FQClone #FQDefault #FQOption #FQResult #FQSend #FQSync #FQInto #FQIterator"),
       kMarkers},
  };
  for (const Case& c : cases) EXPECT_TRUE(tokens_are(c.got, c.expected)) << c.expected;
}

TEST_F(ImplContextTest, APathContextLendsThePathsAlone) {
  // `::other` differs from the path in the test above, so finding it in `#P` and `#Box` shows that
  // they follow the argument. The core names stay the same under either path.
  const PathContext ctx(zent::syntax::lex("::other"));
  EXPECT_TRUE(tokens_are(ZENT_QUOTED_IN(ctx, "#P #Box"), "::other ::other::__macro_exports::alloc_utils::Box"));
  EXPECT_TRUE(tokens_are(
      ZENT_QUOTED_IN(ctx, "#FQAny #FQClone #FQDefault #FQOption #FQResult #FQSend #FQSync #FQInto #FQIterator"),
      kMarkers));
}

}  // namespace

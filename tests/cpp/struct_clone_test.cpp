/*
 * Checks the `reflect_clone` method generated for structs by comparing its tokens with expected
 * Rust code. Small string builders supply the fixed parts, so a case states little more than the
 * copy expression, and clone_of runs the generator on an analysed item. The outcome depends on the
 * container's own `Clone`, the fields' ignore and clone attributes, and remote types for a field
 * or for the whole wrapper. In expected code `P::` stands for the framework's path. The last test
 * covers access_for_field, whose forms also appear in the copies.
 */
#include <gtest/gtest.h>

#include <string>

#include "derive_data.hpp"
#include "tests/cpp/derive_model_test_util.hpp"
#include "tests/cpp/expected_code.hpp"
#include "tests/cpp/framework_crate.hpp"

using zent::derive::ReflectImplSource;
using zent::derive::ReflectProvenance;
using zent::derive::ReflectStruct;
using zent::derive::ReflectTraitToImpl;
using zent::derive::testing::AnalysedItem;
using zent::derive::testing::Remote;
using zent::syntax::TokenStream;
using zent::testing::code_is;

namespace {

constexpr ReflectProvenance kDeriveReflect{ReflectImplSource::Derive, ReflectTraitToImpl::Reflect};

// The method around the copy expression `copy`.
std::string clone_method(const std::string& copy) {
  // The `allow` is needed because an uncloneable field turns into a `return` inside the struct
  // literal, which leaves the code after it unreachable.
  return "#[inline]"
         "#[allow(unreachable_code, reason = \"Ignored fields without a `clone` attribute will early-return with an "
         "error\")]"
         "fn reflect_clone(&self) -> ::core::result::Result<P::__macro_exports::alloc_utils::Box<dyn P::Reflect>, "
         "P::ReflectCloneError> {"
         "  ::core::result::Result::Ok(P::__macro_exports::alloc_utils::Box::new(" +
         copy + ")) }";
}

std::string not_cloneable(const std::string& id) {
  // The `return` stands where a field value is expected. Rust accepts it there because its type,
  // never, fits any type.
  return "return ::core::result::Result::Err(P::ReflectCloneError::FieldNotCloneable { field: " + id +
         ", variant: ::core::option::Option::None, container_type_path: "
         "P::__macro_exports::alloc_utils::Cow::Borrowed(<Self as P::TypePath>::type_path()) })";
}

std::string by_reflection(const char* ty, const char* ref) {
  return std::string("<") + ty + " as P::PartialReflect>::reflect_clone_and_take(" + ref + ")?";
}

// The generator appends to `out`, so an empty result means that it wrote no method at all.
TokenStream clone_of(const AnalysedItem& item) {
  TokenStream out;
  item.derive->as_struct()->get_clone_impl(out);
  return out;
}

class StructClone : public ::testing::Test {
 protected:
  zent::testing::FrameworkCrate crate_;
};

TEST_F(StructClone, FieldByFieldByCloneBehaviour) {
  struct Case {
    const char* item;
    std::string copy;
  };
  // Rust allows `Self { 0: ... }` for tuple structs and `Self {}` for unit structs, so one brace
  // form covers all three shapes. In the first named struct, `b` is ignored without a clone
  // attribute: it yields the error return, while `a` and `c` go through reflection.
  const Case cases[] = {
      {"struct U;", "Self {}"},
      {"struct S { a: u8, #[reflect(ignore)] b: u8, c: String }",
       "Self { a: " + by_reflection("u8", "&self.a") + ", b: " +
           not_cloneable("P::FieldId::Named(P::__macro_exports::alloc_utils::Cow::Borrowed(\"b\"))") + ", c: " +
           by_reflection("String", "&self.c") + ", }"},
      {"struct S { #[reflect(ignore, clone)] b: u8, #[reflect(ignore, clone = \"my_clone\")] c: u8,"
       "  #[reflect(skip_serializing, clone)] d: u8 }",
       "Self { b: ::core::clone::Clone::clone(&self.b), c: my_clone(&self.c), d: ::core::clone::Clone::clone(&self.d), }"},
      // Members and field ids count declarations, not reflection indices.
      {"struct S(u8, #[reflect(ignore)] u16, u32);",
       "Self { 0: " + by_reflection("u8", "&self.0") + ", 1: " + not_cloneable("P::FieldId::Unnamed(1usize)") +
           ", 2: " + by_reflection("u32", "&self.2") + ", }"},
      {"struct S { #[reflect(remote = W)] f: Foo }",
       "Self { f: " + by_reflection("W", "<W as P::ReflectRemote>::as_wrapper(&self.f)") + ", }"},
      // A remote field's own `Clone` clones the field, not the wrapper's view.
      {"struct S { #[reflect(remote = W, clone)] f: Foo, #[reflect(remote = W, ignore, clone)] g: Foo,"
       "  #[reflect(remote = W, clone = \"dup\")] h: Foo }",
       "Self { f: ::core::clone::Clone::clone(&self.f), g: ::core::clone::Clone::clone(&self.g),"
       " h: dup(<W as P::ReflectRemote>::as_wrapper(&self.h)), }"},
  };
  for (const Case& c : cases) {
    AnalysedItem item(c.item, kDeriveReflect);
    EXPECT_TRUE(code_is(clone_of(item), clone_method(c.copy))) << c.item;
  }
}

TEST_F(StructClone, ContainerCloneWins) {
  // `b` alone would force the error return, but the container's `Clone` copies the whole value,
  // ignored fields included. The method then has no early return and carries no `allow`.
  AnalysedItem item("#[reflect(Clone)] struct S { #[reflect(ignore)] b: u8 }", kDeriveReflect);
  EXPECT_TRUE(code_is(clone_of(item),
                      "#[inline] fn reflect_clone(&self) -> ::core::result::Result<"
                      "P::__macro_exports::alloc_utils::Box<dyn P::Reflect>, P::ReflectCloneError> {"
                      "::core::result::Result::Ok(P::__macro_exports::alloc_utils::Box::new("
                      "::core::clone::Clone::clone(self))) }"));
  // The remote path is never asked for.
  Remote paren("Fn(u8)");
  item.derive->set_remote(paren.remote());
  EXPECT_FALSE(clone_of(item).empty());
}

TEST_F(StructClone, RemoteWrapperBuildsTheRemoteValue) {
  AnalysedItem item("struct W { a: u8 }", kDeriveReflect);
  // The path is given as a type, but the copy uses it as a struct expression, where generics need
  // the turbofish: `ext::Foo<T>` becomes `ext::Foo::<T>`.
  Remote remote("ext::Foo<T>");
  item.derive->set_remote(remote.remote());
  // The wrapper holds the remote value in its field 0, so reads go through `self.0` and the result
  // is wrapped again by `Self(...)`.
  EXPECT_TRUE(code_is(clone_of(item), clone_method("Self(ext::Foo::<T> { a: " + by_reflection("u8", "&self.0. a") +
                                                   ", })")));
  AnalysedItem cloned("struct W { #[reflect(clone)] a: u8, #[reflect(remote = R, clone)] b: Foo }", kDeriveReflect);
  cloned.derive->set_remote(remote.remote());
  EXPECT_TRUE(code_is(clone_of(cloned), clone_method("Self(ext::Foo::<T> { a: ::core::clone::Clone::clone(&self.0. a),"
                                                     " b: ::core::clone::Clone::clone(&self.0. b), })")));
  // No expression form, no method.
  Remote paren("ext::Fn(u8) -> u8");
  item.derive->set_remote(paren.remote());
  EXPECT_TRUE(clone_of(item).empty());
}

TEST_F(StructClone, FieldAccess) {
  AnalysedItem item("struct W { a: u8, #[reflect(remote = R)] b: u8 }", kDeriveReflect);
  // A reference into the item, so the set_remote call further down takes effect on `s` too.
  const ReflectStruct& s = *item.derive->as_struct();
  EXPECT_TRUE(code_is(s.access_for_field(s.fields()[0], false), "&self.a"));
  EXPECT_TRUE(code_is(s.access_for_field(s.fields()[0], true), "&mut self.a"));
  EXPECT_TRUE(code_is(s.access_for_field(s.fields()[1], true), "<R as P::ReflectRemote>::as_wrapper_mut(&mut self.b)"));
  Remote remote("ext::Foo");
  item.derive->set_remote(remote.remote());
  TokenStream wrapped = s.access_for_field(s.fields()[0], true);
  EXPECT_TRUE(code_is(wrapped, "&mut self.0. a"));
  // `0.` is one literal, as `self.0.` lexes (written `0. a` above for that).
  ASSERT_EQ(wrapped.size(), 6u);
  // The six tokens are `&`, `mut`, `self`, `.`, `0.` and `a`, so index 4 is the literal with its
  // dot.
  EXPECT_EQ(wrapped.text(4), "0.");
  EXPECT_TRUE(code_is(s.access_for_field(s.fields()[1], false), "<R as P::ReflectRemote>::as_wrapper(&self.0. b)"));
}

}  // namespace

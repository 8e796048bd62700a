/*
 * Appends the PartialReflect methods shared by the kinds of model as bare items for the caller's
 * impl block. The conversion methods come first with fixed bodies, then hashing, equality and
 * ordering, where the container's attributes are asked before the kind's default function, and
 * debug formatting last. When neither the container nor the kind supplies a hash or comparison, no
 * method is written for it.
 */
#include "impls/common_methods.hpp"

namespace zent::derive {

using syntax::TokenStream;

void common_partial_reflect_methods(const ImplContext& ctx, DefaultFunction partial_eq_fallback,
                                    DefaultFunction hash_fallback, DefaultFunction partial_cmp_fallback,
                                    TokenStream& out) {
  const ContainerAttributes& attrs = ctx.meta.attrs;
  const TokenStream& p = ctx.P;
  ZENT_QUOTE_IN(ctx, out,
                "#[inline]"
                "fn try_into_reflect(self: #Box<Self>) -> #FQResult<#Box<dyn #P::Reflect>, #Box<dyn #P::PartialReflect>> {"
                "  #FQResult::Ok(self)"
                "}"
                "#[inline]"
                "fn try_as_reflect(&self) -> #FQOption<&dyn #P::Reflect> { #FQOption::Some(self) }"
                "#[inline]"
                "fn try_as_reflect_mut(&mut self) -> #FQOption<&mut dyn #P::Reflect> { #FQOption::Some(self) }"
                "#[inline]"
                "fn into_partial_reflect(self: #Box<Self>) -> #Box<dyn #P::PartialReflect> { self }"
                "#[inline]"
                "fn as_partial_reflect(&self) -> &dyn #P::PartialReflect { self }"
                "#[inline]"
                "fn as_partial_reflect_mut(&mut self) -> &mut dyn #P::PartialReflect { self }");

  // The container's choice wins; a default function only fills a gap.
  if (!attrs.get_hash_impl(p, out) && hash_fallback) {
    // The getter comes first in the condition because it writes the container's method as well as
    // reporting it; testing the default first would skip that write for a kind without one. The
    // default yields a path, so an enum gets (#P::enums::enum_hash)(self).
    auto f = [&](TokenStream& o) { hash_fallback(ctx, o); };
    ZENT_QUOTE_IN(ctx, out, "fn reflect_hash(&self) -> #FQOption<::core::primitive::u64> { (#f)(self) }", f);
  }
  if (!attrs.get_partial_eq_impl(p, out) && partial_eq_fallback) {
    auto f = [&](TokenStream& o) { partial_eq_fallback(ctx, o); };
    ZENT_QUOTE_IN(ctx, out,
                  "fn reflect_partial_eq(&self, value: &dyn #P::PartialReflect) -> #FQOption<::core::primitive::bool> {"
                  "  (#f)(self, value)"
                  "}",
                  f);
  }
  if (!attrs.get_partial_ord_impl(p, out) && partial_cmp_fallback) {
    auto f = [&](TokenStream& o) { partial_cmp_fallback(ctx, o); };
    ZENT_QUOTE_IN(ctx, out,
                  "fn reflect_partial_cmp(&self, value: &dyn #P::PartialReflect)"
                  "    -> #FQOption<::core::cmp::Ordering> {"
                  "  (#f)(self, value)"
                  "}",
                  f);
  }
  // Debug formatting takes no default function from the kind, so the container alone decides it
  // here.
  attrs.get_debug_impl(out);
}

}  // namespace zent::derive

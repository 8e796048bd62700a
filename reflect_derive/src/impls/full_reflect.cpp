/*
 * Writes the `Reflect` implementation from one template in which only the three `Any` conversions
 * vary, and the inventory submission that hands over the type's `__register` function. Both take a
 * finished ImplContext, which the struct, tuple-struct and opaque generators build once and pass
 * to each in turn.
 */
#include "impls/full_reflect.hpp"

namespace zent::derive {

using syntax::TokenStream;

void impl_full_reflect(const ImplContext& ctx, TokenStream& out) {
  TokenStream into_any, as_any, as_any_mut;
  // The three bodies must expose the same type and so change together: a type test made through
  // `as_any` has to hold for the box that `into_any` returns.
  if (ctx.meta.is_remote_wrapper()) {
    // `self` is a `Box<Self>` here, so taking field 0 moves the remote value out and needs a new
    // box; the plain case passes the existing box on.
    ZENT_QUOTE_IN(ctx, into_any, "#Box::new(self.0)");
    ZENT_QUOTE_IN(ctx, as_any, "&self.0");
    ZENT_QUOTE_IN(ctx, as_any_mut, "&mut self.0");
  } else {
    ZENT_QUOTE_IN(ctx, into_any, "self");
    ZENT_QUOTE_IN(ctx, as_any, "self");
    ZENT_QUOTE_IN(ctx, as_any_mut, "self");
  }
  // In `set`, `?` returns before the assignment, so a value of the wrong type goes back to the
  // caller and `*self` keeps its old value.
  ZENT_QUOTE_IN(ctx, out,
                "impl #IG #P::Reflect for #T #TG #WC {"
                "  #[inline]"
                "  fn into_any(self: #Box<Self>) -> #Box<dyn #FQAny> { #into_any }"
                "  #[inline]"
                "  fn as_any(&self) -> &dyn #FQAny { #as_any }"
                "  #[inline]"
                "  fn as_any_mut(&mut self) -> &mut dyn #FQAny { #as_any_mut }"
                "  #[inline]"
                "  fn into_reflect(self: #Box<Self>) -> #Box<dyn #P::Reflect> { self }"
                "  #[inline]"
                "  fn as_reflect(&self) -> &dyn #P::Reflect { self }"
                "  #[inline]"
                "  fn as_reflect_mut(&mut self) -> &mut dyn #P::Reflect { self }"
                "  #[inline]"
                "  fn set(&mut self, __value: #Box<dyn #P::Reflect>) -> #FQResult<(), #Box<dyn #P::Reflect>> {"
                "    *self = <dyn #P::Reflect>::take(__value)?;"
                "    #FQResult::Ok(())"
                "  }"
                "}",
                into_any, as_any, as_any_mut);
}

void reflect_auto_registration(const ImplContext& ctx, TokenStream& out) {
  // A generic type has no one implementation to name.
  if (ctx.meta.attrs.no_auto_register() || ctx.T.impl_is_generic()) return;
  // `#T` stands without `#TG` because the check above leaves no type or const arguments to write.
  ZENT_QUOTE_IN(ctx, out,
                "#P::__macro_exports::auto_register::inventory::submit! {"
                "  #P::__macro_exports::auto_register::AutomaticReflectRegistrations("
                "    <#T as #P::__macro_exports::auto_register::RegisterForReflection>::__register"
                "  )"
                "}");
}

}  // namespace zent::derive

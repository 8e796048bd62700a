/*
 * Writes an opaque type's `from_reflect` as a single expression. The `?` after the downcast makes
 * the generated function return `None` when the reflected value has another concrete type.
 */
#include "impls/from_reflect_opaque.hpp"

#include "impls/impl_context.hpp"
#include "syntax/quote/quote.hpp"

namespace zent::derive::from_reflect {

using syntax::TokenStream;

void impl_opaque(const ReflectMeta& meta, TokenStream& out) {
  const ImplContext ctx(meta);
  auto body = [&](TokenStream& o) {
    // The downcast names the remote type because a wrapper's `Any` view exposes the remote value,
    // not the wrapper; `into_wrapper` then turns the clone back into `Self`.
    if (meta.remote_ty) {
      const RemoteType& REMOTE_TY = *meta.remote_ty;
      ZENT_QUOTE_IN(ctx, o,
                    "#FQOption::Some(<Self as #P::ReflectRemote>::into_wrapper(#FQClone::clone("
                    "  <dyn #P::PartialReflect>::try_downcast_ref::<#REMOTE_TY>(__reflect)?)))",
                    REMOTE_TY);
    } else {
      ZENT_QUOTE_IN(ctx, o,
                    "#FQOption::Some(#FQClone::clone("
                    "  <dyn #P::PartialReflect>::try_downcast_ref::<#T #TG>(__reflect)?))");
    }
  };
  ZENT_QUOTE_IN(ctx, out,
                "impl #IG #P::FromReflect for #T #TG #WC {"
                "  fn from_reflect(__reflect: &dyn #P::PartialReflect) -> #FQOption<Self> { #body }"
                "}",
                body);
}

}  // namespace zent::derive::from_reflect

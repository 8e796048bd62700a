/*
 * Generates the reflection of a type handled as one value. One ImplContext is built from the model
 * and passed to the shared generators for registration, `Typed` and `Reflect`, then to the local
 * template for `PartialReflect`. That template takes its `try_apply` success path from `apply` and
 * adds the failure path itself, so the two must be read together.
 */
#include "impls/opaque.hpp"

#include <optional>

#include "impls/common_methods.hpp"
#include "impls/full_reflect.hpp"
#include "impls/typed.hpp"
#include "syntax/quote/quote.hpp"

namespace zent::derive {

using syntax::TokenStream;

namespace {

// Writes statements ending in an expression, the `TypeInfo` value, to serve as the body that
// impl_opaque passes to impl_typed. The `with_generics` call is written only when the model yields
// generics tokens.
void opaque_info(const ImplContext& ctx, TokenStream& out) {
  std::optional<TokenStream> generics = generate_generics(ctx.meta);
  if (generics) {
    const TokenStream& G = *generics;
    ZENT_QUOTE_IN(ctx, out,
                  "let __info = #P::OpaqueInfo::new::<Self>().with_generics(#G);"
                  "#P::TypeInfo::Opaque(__info)",
                  G);
  } else {
    ZENT_QUOTE_IN(ctx, out, "let __info = #P::OpaqueInfo::new::<Self>(); #P::TypeInfo::Opaque(__info)");
  }
}

// Replaces the value by a clone of `__value` when that is of the type itself
// (for a remote wrapper: of the remote type, wrapped again).
void apply(const ImplContext& ctx, TokenStream& out) {
  // Both branches write an `if let` that returns `Ok` on a match and otherwise falls through. They
  // write no error, so whatever template includes them must follow them with one. The remote
  // branch has to downcast to the remote type, since that is what a wrapper shows through `Any`.
  if (ctx.meta.remote_ty) {
    const RemoteType& REMOTE_TY = *ctx.meta.remote_ty;
    ZENT_QUOTE_IN(ctx, out,
                  "if let #FQOption::Some(__value) ="
                  "    <dyn #P::PartialReflect>::try_downcast_ref::<#REMOTE_TY>(__value) {"
                  "  *self = Self(#FQClone::clone(__value));"
                  "  return #FQResult::Ok(());"
                  "}",
                  REMOTE_TY);
  } else {
    ZENT_QUOTE_IN(ctx, out,
                  "if let #FQOption::Some(__value) = <dyn #P::PartialReflect>::try_downcast_ref::<Self>(__value) {"
                  "  *self = #FQClone::clone(__value);"
                  "  return #FQResult::Ok(());"
                  "}");
  }
}

}  // namespace

void impl_opaque_partial_reflect(const ImplContext& ctx, TokenStream& out) {
  auto APPLY = [&](TokenStream& o) { apply(ctx, o); };
  // The first and third null stand where the struct kinds pass their equality and ordering
  // functions; those work on a struct's fields, and an opaque type shows none.
  auto shared = [&](TokenStream& o) { common_partial_reflect_methods(ctx, nullptr, nullptr, nullptr, o); };
  auto clone = [&](TokenStream& o) { ctx.meta.attrs.get_clone_impl(ctx.P, o); };
  // `to_dynamic` boxes a clone of the value itself, so the result still has the concrete type,
  // unlike a struct, which becomes a `DynamicStruct`. In `try_apply` the `MismatchedTypes` error
  // directly follows `#APPLY` and is reached only when the downcast there fails; the value is then
  // unchanged.
  ZENT_QUOTE_IN(ctx, out,
                "impl #IG #P::PartialReflect for #T #TG #WC {"
                "  #[inline]"
                "  fn get_represented_type_info(&self) -> #FQOption<&'static #P::TypeInfo> {"
                "    #FQOption::Some(<Self as #P::Typed>::type_info())"
                "  }"
                "  #[inline]"
                "  fn to_dynamic(&self) -> #FQResult<#Box<dyn #P::PartialReflect>, #P::ReflectCloneError> {"
                "    #FQResult::Ok(#Box::new(#FQClone::clone(self)))"
                "  }"
                "  #[inline]"
                "  fn try_apply(&mut self, __value: &dyn #P::PartialReflect) -> #FQResult<(), #P::ApplyError> {"
                "    #APPLY"
                "    #FQResult::Err(#P::ApplyError::MismatchedTypes {"
                "      from_type: #FQInto::into(#P::DynamicTypePath::reflect_type_path(__value)),"
                "      to_type: #FQInto::into(<Self as #P::TypePath>::type_path()),"
                "    })"
                "  }"
                "  #[inline]"
                "  fn reflect_kind(&self) -> #P::ReflectKind { #P::ReflectKind::Opaque }"
                "  #[inline]"
                "  fn reflect_ref(&self) -> #P::ReflectRef { #P::ReflectRef::Opaque(self) }"
                "  #[inline]"
                "  fn reflect_mut(&mut self) -> #P::ReflectMut { #P::ReflectMut::Opaque(self) }"
                "  #[inline]"
                "  fn reflect_owned(self: #Box<Self>) -> #P::ReflectOwned { #P::ReflectOwned::Opaque(self) }"
                "  #shared"
                "  #clone"
                "}",
                APPLY, shared, clone);
}

void impl_opaque(const ReflectMeta& meta, TokenStream& out) {
  // The constructor without options is what keeps field bounds out of the where clause.
  // impl_type_path below takes the model instead of this context.
  const ImplContext ctx(meta);
  meta.get_type_registration(ctx, out);
  typed::impl_type_path(meta, out);
  impl_typed(
      ctx, [&](TokenStream& o) { opaque_info(ctx, o); }, out);
  impl_full_reflect(ctx, out);
  reflect_auto_registration(ctx, out);
  impl_opaque_partial_reflect(ctx, out);
}

}  // namespace zent::derive

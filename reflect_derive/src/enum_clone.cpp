// `ReflectEnum::get_clone_impl`: the enum's `reflect_clone`, made variant by
// variant from the fields the value's own variant holds, unless the
// container names `Clone`.

#include "derive_data.hpp"
#include "impls/path_context.hpp"
#include "impls/variant_builders.hpp"
#include "syntax/quote/quote.hpp"
#include "syntax/support/vec.hpp"

namespace zent::derive {

using syntax::TokenStream;

void ReflectEnum::get_clone_impl(TokenStream& out) const {
  const PathContext ctx(meta_.zent_reflect_path);
  if (meta_.attrs.get_clone_impl(ctx.P, out)) return;
  const syntax::Ident this_ = syntax::ident("__this");
  VariantConstructionOutput built = ReflectCloneVariantBuilder(*this).build(this_);
  const syntax::Vec<TokenStream>& patterns = built.variant_patterns;
  const syntax::Vec<TokenStream>& constructors = built.variant_constructors;
  auto MATCH = [&](TokenStream& o) {
    ZENT_QUOTE(o, "match #this_ { #(#patterns => #constructors),* }", this_, patterns, constructors);
  };
  auto body = [&](TokenStream& o) {
    if (variants_.empty()) {
      ZENT_QUOTE(o, "::core::unreachable!()");
    } else if (meta_.is_remote_wrapper()) {
      ZENT_QUOTE_IN(ctx, o,
                    "let #this_ = <Self as #P::ReflectRemote>::as_remote(self);"
                    "#FQResult::Ok(#Box::new(<Self as #P::ReflectRemote>::into_wrapper(#MATCH)))",
                    this_, MATCH);
    } else {
      // The variants are built by the enum's bare path, so a const parameter
      // no field uses is only known from the boxed value's type.
      ZENT_QUOTE_IN(ctx, o, "let #this_ = self; #FQResult::Ok(#Box::<Self>::new(#MATCH))", this_, MATCH);
    }
  };
  syntax::Literal reason = syntax::str_lit("Ignored fields without a `clone` attribute will early-return with an error");
  ZENT_QUOTE_IN(ctx, out,
                "#[inline]"
                "#[allow(unreachable_code, reason = #reason)]"
                "fn reflect_clone(&self) -> #FQResult<#Box<dyn #P::Reflect>, #P::ReflectCloneError> { #body }",
                reason, body);
}

}  // namespace zent::derive

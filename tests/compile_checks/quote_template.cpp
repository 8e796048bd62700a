// Compiled with -fsyntax-only by CTest, once as it stands and once per
// ZENT_WRONG_* macro, each of which must stop the compiler at its template.
#include "impls/impl_context.hpp"
#include "syntax/quote/quote.hpp"

namespace zent::derive {

void quote_template_check(const ImplContext& ctx, syntax::TokenStream& out) {
  syntax::Ident name = syntax::ident("get");
#if defined(ZENT_WRONG_HOLE)
  ZENT_QUOTE(out, "fn #nmae() {}", name);
#elif defined(ZENT_WRONG_UNUSED_ARGUMENT)
  ZENT_QUOTE(out, "fn get() {}", name);
#elif defined(ZENT_WRONG_CONTEXT_HOLE)
  ZENT_QUOTE_IN(ctx, out, "impl #IGG #P::Typed for #T #TG #WC { fn #name() {} }", name);
#elif defined(ZENT_WRONG_CONTEXT_NAME_AS_ARGUMENT)
  const syntax::TokenStream& P = ctx.P;
  ZENT_QUOTE_IN(ctx, out, "impl #P::Typed for #T {}", P);
#else
  // Literals, comments, raw identifiers and `##` hold no holes.
  ZENT_QUOTE(out, "fn #name() -> &'static str { /* #x */ \"#y\"; r#\"#z\"#; '#'; r#type; ##w }", name);
  ZENT_QUOTE_IN(ctx, out, "impl #IG #P::Typed for #T #TG #WC { fn #name() {} }", name);
#endif
}

}  // namespace zent::derive

/*
 * Collects the `@` expressions of an attribute list and replays them, in order, as a builder
 * chain.
 */
#include "custom_attributes.hpp"

#include "syntax/quote/quote.hpp"

namespace zent::derive {

void CustomAttributes::parse_custom_attribute(syntax::ParseStream& input) {
  input.parse_punct("@");
  // Parsing finishes before the append, so a throw leaves the list unchanged.
  expressions_.push_back(syntax::parse_expr(input));
}

void CustomAttributes::to_tokens(const syntax::TokenStream& zent_reflect_path, syntax::TokenStream& out) const {
  const syntax::TokenStream& p = zent_reflect_path;
  const syntax::Vec<syntax::Expr>& exprs = expressions_;
  // One `.attribute(...)` per expression; an empty list would still yield `new().build()`.
  ZENT_QUOTE(out, "#p::attributes::CustomAttributesBuilder::new() #(.attribute(#exprs))* .build()", p, exprs);
}

syntax::TokenStream CustomAttributes::to_tokens(const syntax::TokenStream& zent_reflect_path) const {
  syntax::TokenStream out;
  to_tokens(zent_reflect_path, out);
  return out;
}

}  // namespace zent::derive

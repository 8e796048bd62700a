#include "string_expr.hpp"

#include "macro_utils/zent_manifest.hpp"
#include "syntax/quote/quote.hpp"

namespace zent::derive {

using syntax::TokenStream;

StringExpr::StringExpr() : StringExpr(from_str("")) {}

StringExpr StringExpr::from_str(std::string_view text) {
  TokenStream out;
  to_tokens(syntax::str_lit(text), out);
  return constant(std::move(out));
}

StringExpr StringExpr::from_lit(const syntax::Literal& literal) {
  TokenStream out;
  to_tokens(literal, out);
  return constant(std::move(out));
}

StringExpr StringExpr::from(const syntax::Ident& ident) {
  TokenStream out;
  to_tokens(syntax::str_lit(ident.text, ident.span), out);
  return constant(std::move(out));
}

StringExpr StringExpr::from_iter(std::vector<StringExpr> items) {
  if (items.empty()) return StringExpr();
  StringExpr acc = std::move(items[0]);
  for (size_t i = 1; i < items.size(); ++i) acc = std::move(acc).appended_by(std::move(items[i]));
  return acc;
}

TokenStream StringExpr::into_borrowed() && {
  if (kind_ != StringExprKind::Owned) return std::move(tokens_);
  const TokenStream& x = tokens_;
  return ZENT_QUOTED("&#x", x);
}

TokenStream StringExpr::into_owned() && {
  TokenStream p = macro_utils::get_zent_reflect_path();
  if (kind_ == StringExprKind::Owned) return std::move(tokens_);
  const TokenStream& x = tokens_;
  return ZENT_QUOTED("#p::__macro_exports::alloc_utils::ToString::to_string(#x)", p, x);
}

StringExpr StringExpr::appended_by(StringExpr other) && {
  if (kind_ == StringExprKind::Const && other.kind_ == StringExprKind::Const) {
    const TokenStream& a = tokens_;
    const TokenStream& b = other.tokens_;
    return constant(ZENT_QUOTED("::core::concat!(#a, #b)", a, b));
  }
  TokenStream o = std::move(*this).into_owned();
  TokenStream r = std::move(other).into_borrowed();
  return owned(ZENT_QUOTED("::core::ops::Add::<&str>::add(#o, #r)", o, r));
}

}  // namespace zent::derive

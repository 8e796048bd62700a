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
  if (items.size() == 1) return std::move(items[0]);
  // The left fold of appended_by, written in one pass: the constants that
  // start the list join into one constant, each later item is one more
  // addition. Both nest to the left, so every call is opened before the
  // first item and closed after its right operand; folding would copy the
  // growing left operand once per item.
  size_t constants = 1;
  if (items[0].kind_ == StringExprKind::Const)
    while (constants < items.size() && items[constants].kind_ == StringExprKind::Const) ++constants;
  const size_t additions = items.size() - constants;
  std::vector<uint32_t> open;
  open.reserve(additions > constants ? additions : constants);

  TokenStream head;
  for (size_t i = 1; i < constants; ++i) {
    ZENT_QUOTE(head, "::core::concat!");
    open.push_back(head.open(syntax::Delimiter::Parenthesis));
  }
  head.append(items[0].tokens_);
  for (size_t i = 1; i < constants; ++i) {
    const TokenStream& x = items[i].tokens_;
    ZENT_QUOTE(head, ", #x", x);
    head.close(open.back());
    open.pop_back();
  }
  if (additions == 0) return constant(std::move(head));

  TokenStream p = macro_utils::get_zent_reflect_path();
  TokenStream out;
  for (size_t i = 0; i < additions; ++i) {
    ZENT_QUOTE(out, "::core::ops::Add::<&str>::add");
    open.push_back(out.open(syntax::Delimiter::Parenthesis));
  }
  StringExpr(constants == 1 ? items[0].kind_ : StringExprKind::Const, std::move(head)).owned_to(out, p);
  for (size_t i = constants; i < items.size(); ++i) {
    ZENT_QUOTE(out, ",");
    items[i].borrowed_to(out);
    out.close(open.back());
    open.pop_back();
  }
  return owned(std::move(out));
}

void StringExpr::borrowed_to(TokenStream& out) const {
  const TokenStream& x = tokens_;
  if (kind_ == StringExprKind::Owned)
    ZENT_QUOTE(out, "&#x", x);
  else
    out.append(x);
}

void StringExpr::owned_to(TokenStream& out, const TokenStream& p) const {
  const TokenStream& x = tokens_;
  if (kind_ == StringExprKind::Owned)
    out.append(x);
  else
    ZENT_QUOTE(out, "#p::__macro_exports::alloc_utils::ToString::to_string(#x)", p, x);
}

TokenStream StringExpr::into_borrowed() && {
  if (kind_ != StringExprKind::Owned) return std::move(tokens_);
  TokenStream out;
  borrowed_to(out);
  return out;
}

TokenStream StringExpr::into_owned() && {
  TokenStream p = macro_utils::get_zent_reflect_path();
  if (kind_ == StringExprKind::Owned) return std::move(tokens_);
  TokenStream out;
  owned_to(out, p);
  return out;
}

StringExpr StringExpr::appended_by(StringExpr other) && {
  std::vector<StringExpr> pair;
  pair.reserve(2);
  pair.push_back(std::move(*this));
  pair.push_back(std::move(other));
  return from_iter(std::move(pair));
}

}  // namespace zent::derive

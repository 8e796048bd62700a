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

namespace {

// Writes `count` calls `callee(`, the outermost first, and returns where the
// group of the outermost opens. The calls are the same tokens, so the group
// of the k-th sits k strides after it: closing them innermost first needs no
// stack of open groups.
uint32_t open_calls(TokenStream& out, const TokenStream& callee, size_t count) {
  const uint32_t first = out.size() + callee.size();
  for (size_t i = 0; i < count; ++i) {
    out.append(callee);
    out.open(syntax::Delimiter::Parenthesis);
  }
  return first;
}

}  // namespace

StringExpr StringExpr::from_iter(syntax::Vec<StringExpr> items) { return join(items.data(), items.size()); }

StringExpr StringExpr::join(StringExpr* items, size_t count) {
  if (count == 0) return StringExpr();
  if (count == 1) return std::move(items[0]);
  // The left fold of appended_by, written in one pass: the constants that
  // start the list join into one constant, each later item is one more
  // addition. Both nest to the left, so every call is opened before the
  // first item and closed after its right operand; folding would copy the
  // growing left operand once per item.
  size_t constants = 1;
  if (items[0].kind_ == StringExprKind::Const)
    while (constants < count && items[constants].kind_ == StringExprKind::Const) ++constants;
  const size_t additions = count - constants;

  const TokenStream concat = ZENT_QUOTED("::core::concat!");
  TokenStream head;
  const uint32_t concats = open_calls(head, concat, constants - 1);
  head.append(items[0].tokens_);
  for (size_t i = 1; i < constants; ++i) {
    head.punct(',', syntax::Spacing::Alone);
    head.append(items[i].tokens_);
    head.close(concats + static_cast<uint32_t>(constants - 1 - i) * (concat.size() + 1));
  }
  if (additions == 0) return constant(std::move(head));

  TokenStream p = macro_utils::get_zent_reflect_path();
  const TokenStream add = ZENT_QUOTED("::core::ops::Add::<&::core::primitive::str>::add");
  TokenStream out;
  const uint32_t adds = open_calls(out, add, additions);
  StringExpr(constants == 1 ? items[0].kind_ : StringExprKind::Const, std::move(head)).owned_to(out, p);
  for (size_t i = constants; i < count; ++i) {
    out.punct(',', syntax::Spacing::Alone);
    items[i].borrowed_to(out);
    out.close(adds + static_cast<uint32_t>(count - 1 - i) * (add.size() + 1));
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
  StringExpr pair[] = {std::move(*this), std::move(other)};
  return join(pair, 2);
}

}  // namespace zent::derive

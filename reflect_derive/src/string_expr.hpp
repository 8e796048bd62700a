// A piece of generated code whose run-time value is a string, tagged with how
// it may be used. Keeping compile-time constants apart from run-time strings
// lets joins of constants go through `::core::concat!`, so a type path that
// is known at compile time costs nothing when the program runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "syntax/parse/parse_stream.hpp"
#include "syntax/support/vec.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::derive {

enum class StringExprKind : uint8_t {
  Const,     // a literal, `::core::concat!(..)` or `::core::module_path!()`: `&'static str`
  Borrowed,  // any other expression of type `&str`
  Owned,     // an expression of type `String`
};

class StringExpr {
 public:
  // The empty constant `""`.
  StringExpr();
  StringExpr(StringExprKind kind, syntax::TokenStream tokens) : kind_(kind), tokens_(std::move(tokens)) {}

  static StringExpr constant(syntax::TokenStream tokens) { return {StringExprKind::Const, std::move(tokens)}; }
  static StringExpr borrowed(syntax::TokenStream tokens) { return {StringExprKind::Borrowed, std::move(tokens)}; }
  static StringExpr owned(syntax::TokenStream tokens) { return {StringExprKind::Owned, std::move(tokens)}; }

  // A literal of `text` at the call site.
  static StringExpr from_str(std::string_view text);
  // The given string literal, span kept.
  static StringExpr from_lit(const syntax::Literal& literal);
  // A literal of the identifier as printed (`r#` kept), at its span.
  static StringExpr from(const syntax::Ident& ident);
  // The items joined left to right; `""` for none, the item itself for one.
  static StringExpr from_iter(syntax::Vec<StringExpr> items);

  StringExprKind kind() const { return kind_; }
  const syntax::TokenStream& tokens() const { return tokens_; }

  // Tokens of type `&str`: an owned value is borrowed with `&`.
  syntax::TokenStream into_borrowed() &&;
  // Tokens of type `String`. Resolves the framework path on every call, even
  // for an owned value that does not need it, so that a fault of the build
  // environment shows up however the strings were built.
  syntax::TokenStream into_owned() &&;
  // `self` followed by `other`: a constant when both are constants, else a
  // string addition.
  StringExpr appended_by(StringExpr other) &&;

 private:
  // from_iter over `count` items, which it moves from.
  static StringExpr join(StringExpr* items, size_t count);
  // Appends the tokens as a `&str` or as a `String` (`p` the framework path).
  void borrowed_to(syntax::TokenStream& out) const;
  void owned_to(syntax::TokenStream& out, const syntax::TokenStream& p) const;

  StringExprKind kind_;
  syntax::TokenStream tokens_;
};

}  // namespace zent::derive

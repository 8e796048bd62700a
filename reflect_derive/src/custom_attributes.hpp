// Custom attributes: the `@expr` items of a `#[reflect(...)]` list on a type,
// a field or a variant. The expressions are user values that the generated
// type information carries, so they are kept as written, duplicates included.
#pragma once

#include "syntax/expr/expr.hpp"
#include "syntax/parse/parse_stream.hpp"
#include "syntax/support/vec.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::derive {

class CustomAttributes {
 public:
  // `@` and one expression (it ends before the list's next top-level `,`).
  // Throws the expression parser's error; nothing is appended then.
  void parse_custom_attribute(syntax::ParseStream& input);
  void push(syntax::Expr expression) { expressions_.push_back(std::move(expression)); }

  bool is_empty() const { return expressions_.empty(); }
  const syntax::Vec<syntax::Expr>& expressions() const { return expressions_; }

  // `P::attributes::CustomAttributesBuilder::new().attribute(e1)...build()`,
  // `P` being the framework path. Callers emit it only when not empty.
  syntax::TokenStream to_tokens(const syntax::TokenStream& zent_reflect_path) const;
  void to_tokens(const syntax::TokenStream& zent_reflect_path, syntax::TokenStream& out) const;

 private:
  syntax::Vec<syntax::Expr> expressions_;
};

}  // namespace zent::derive

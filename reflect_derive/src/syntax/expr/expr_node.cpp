// How an expression node is copied, moved and destroyed, compiled once
// (docs/compile_cost.md), apart from the parser, the largest file of the
// syntax layer.
#include "syntax/expr/expr.hpp"

#include "syntax/paths/path.hpp"

namespace zent::syntax {

Expr::Expr() = default;
Expr::Expr(const Expr& other) = default;
Expr::Expr(Expr&& other) noexcept = default;
Expr& Expr::operator=(const Expr& other) = default;
Expr& Expr::operator=(Expr&& other) noexcept = default;
Expr::~Expr() = default;

}  // namespace zent::syntax

// One type-data entry of a container, `Foo` or `a::Foo<T>(arg, ...)`: the
// type registration inserts `ReflectFoo` built from the arguments.
#pragma once

#include "syntax/expr/expr.hpp"
#include "syntax/parse/parse_stream.hpp"
#include "syntax/paths/path.hpp"
#include "syntax/support/vec.hpp"

namespace zent::derive {

class TypeDataRegistration {
 public:
  // A path (angle-bracketed arguments allowed, parentheses not part of it),
  // then optionally `(expr, ...)`. Throws the syntax errors, and the raw
  // identifier error of get_reflect_ident for a raw last segment.
  static TypeDataRegistration parse(syntax::ParseStream& input);

  // As written.
  const syntax::Path& path() const { return path_; }
  // The path with `Reflect` before its last identifier (unless it already
  // starts with it).
  const syntax::Path& reflect_path() const { return reflect_path_; }
  // The arguments in parentheses; empty without parentheses.
  const syntax::Vec<syntax::Expr>& args() const { return args_; }
  // The spans of the commas written between and after the arguments; one
  // after the last argument too when it was written.
  const syntax::Vec<syntax::Span>& arg_separators() const { return arg_separators_; }

 private:
  syntax::Path path_;
  syntax::Path reflect_path_;
  syntax::Vec<syntax::Expr> args_;
  syntax::Vec<syntax::Span> arg_separators_;
};

}  // namespace zent::derive

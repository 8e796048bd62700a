// Entry points the expression and pattern parsers share. Patterns appear in
// expressions (`let`, closures, `match`, `for`) and expressions in patterns
// (`const { .. }` bounds), so each side calls the other's recogniser directly,
// without copying the tokens of every nested node.
#pragma once

#include "syntax/parse_stream.hpp"
#include "syntax/pattern.hpp"

namespace zent::syntax::detail {

// What the grammar needs to know about a pattern it has just read.
struct PatInfo {
  PatKind kind = PatKind::Verbatim;
  // Range: which bounds were written, and the first and last character of
  // `..`, `..=` or `...` (what the slice-pattern error points at).
  bool has_start = false;
  bool has_end = false;
  Span limits_first;
  Span limits_last;
  // Ident: the binding's token (its Ident is built once, for the finished
  // pattern: a string here would give every function handling one
  // unwinding code).
  Cursor ident;
  bool by_ref = false;
  bool mutability = false;
  bool has_subpattern = false;
};

PatInfo parse_pat_single(ParseStream& input);
// A leading `|` and alternatives.
PatInfo parse_pat_or(ParseStream& input);

// `const { .. }`, its content checked as statements.
void parse_const_block(ParseStream& input);
// A field name or tuple index: true for a name ("expected identifier or
// integer", "expected unsuffixed integer").
bool parse_member(ParseStream& input);

}  // namespace zent::syntax::detail

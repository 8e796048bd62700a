// Expressions, recognised with the whole Rust grammar (precedence,
// associativity, the "no struct literal" contexts, statements inside blocks)
// so that a parse ends exactly where the ecosystem's parser ends and fails
// where it fails, with its messages.
//
// The tree is shallow on purpose: the code generators re-emit expressions
// and only now and then look at a literal or a path, so a node keeps the
// verbatim tokens of the whole expression (spans included) and, for the
// kinds that someone inspects, the piece they look at.
#pragma once

#include <cstdint>

#include "syntax/parse/parse_stream.hpp"
#include "syntax/support/shared.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::syntax {

struct Path;

enum class ExprKind : uint8_t {
  Array,       // [a, b]
  Assign,      // a = b
  Async,       // async move { .. }
  Await,       // a.await
  Binary,      // a + b, a += b
  Block,       // { .. }, 'a: { .. }
  Break,       // break 'a v
  Call,        // f(a)
  Cast,        // a as T
  Closure,     // |a| a + 1
  Const,       // const { .. }
  Continue,    // continue 'a
  Field,       // a.b, a.0
  ForLoop,     // for p in e { .. }
  Group,       // an invisible group, as a macro substitutes `$e`
  If,          // if c { .. } else { .. }
  Index,       // a[i]
  Infer,       // _
  Let,         // let p = e (in conditions)
  Lit,         // 1, "s", true
  Loop,        // loop { .. }
  Macro,       // m!(..)
  Match,       // match e { .. }
  MethodCall,  // a.f::<T>(b)
  Paren,       // (a)
  Path,        // a::b, <T as Tr>::c
  Range,       // a..b, ..=b
  RawAddr,     // &raw const a
  Reference,   // &mut a
  Repeat,      // [a; n]
  Return,      // return a
  Struct,      // S { a, b: 1, ..c }
  Try,         // a?
  TryBlock,    // try { .. }
  Tuple,       // (a, b)
  Unary,       // !a, -a, *a
  Unsafe,      // unsafe { .. }
  Verbatim,    // forms kept as tokens only (`builtin # ..`, `become f()`)
  While,       // while c { .. }
  Yield,       // yield a
};

struct Expr {
  ExprKind kind = ExprKind::Verbatim;
  // The whole expression as written, outer attributes included.
  TokenStream tokens;
  // Lit: the literal (`true`/`false` too). A negated literal `-1` is a Unary
  // expression, as in the language. Group: the literal a macro substituted
  // (`$l`), when the group holds one.
  Literal lit;
  // Path without a qualified self: the path.
  Shared<const Path> path;

  // Compiled once, in expr_node.cpp (docs/compile_cost.md).
  Expr();
  Expr(const Expr& other);
  Expr(Expr&& other) noexcept;
  Expr& operator=(const Expr& other);
  Expr& operator=(Expr&& other) noexcept;
  ~Expr();

  // The literal, seen through the invisible groups around it.
  const Literal* as_lit() const {
    return kind == ExprKind::Lit || (kind == ExprKind::Group && !lit.text.empty()) ? &lit : nullptr;
  }
  const Path* as_path() const { return kind == ExprKind::Path ? path.get() : nullptr; }
};

// One expression; it ends before the first token that cannot continue it
// (a top-level `,`, `;`, `=>`...). "expected an expression" when none starts.
Expr parse_expr(ParseStream& input);
// An expression in the condition or scrutinee position of `if`, `while`,
// `match` and `for`, where `{` after a path opens the body, not a struct
// literal.
Expr parse_expr_no_struct(ParseStream& input);

// A `{ .. }` block such as a function body: its inner attributes and
// statements are checked as the ecosystem's parser checks them (items inside
// it are skipped as token trees), and the stream moves past it.
void parse_block(ParseStream& input);

void to_tokens(const Expr& expr, TokenStream& out);

// The expression recognisers the pattern grammar calls directly
// (`const { .. }` bounds, field names of struct patterns).
namespace detail {

// `const { .. }`, its content checked as statements.
void parse_const_block(ParseStream& input);
// A field name or tuple index: true for a name ("expected identifier or
// integer", "expected unsuffixed integer").
bool parse_member(ParseStream& input);
// Where the tokens of an expression or a pattern that a parse ended at `end`
// stop. A parse stops before an invisible group that holds no token; when
// such groups close an invisible group it entered, the tokens run on past
// that group's end, so that they keep both its delimiters.
uint32_t tokens_end(Cursor end);

}  // namespace detail

}  // namespace zent::syntax

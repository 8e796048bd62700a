// Patterns of `let`, function and closure parameters, `match` arms,
// `if let` and `for`, recognised with the ecosystem parser's grammar and
// messages. Like expressions, a pattern keeps its verbatim tokens plus the
// piece later code looks at: the binding of an identifier pattern.
#pragma once

#include <cstdint>

#include "syntax/parse/parse_stream.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::syntax {

enum class PatKind : uint8_t {
  Const,        // const { .. }
  Ident,        // ref mut x @ sub
  Lit,          // 1, -1, "s", true
  Macro,        // m!(..)
  Or,           // A | B
  Paren,        // (p)
  Path,         // a::B, <T as Tr>::C
  Range,        // 1..=5, ..=b, a..
  Reference,    // &mut p
  Rest,         // ..
  Slice,        // [a, .., b]
  Struct,       // P { x, y: 0, .. }
  Tuple,        // (a, b)
  TupleStruct,  // Some(x)
  Verbatim,     // box p
  Wild,         // _
};

struct Pat {
  PatKind kind = PatKind::Verbatim;
  // The whole pattern as written.
  TokenStream tokens;
  // Ident: the binding, with `ref`, `mut` and whether `@ subpattern` follows.
  Ident ident;
  bool by_ref = false;
  bool mutability = false;
  bool has_subpattern = false;

  const Ident* as_ident() const { return kind == PatKind::Ident ? &ident : nullptr; }
};

// One pattern without a top-level `|`: function and closure parameters,
// `let`.
Pat parse_pattern(ParseStream& input);
// A leading `|` and alternatives `A | B`: `match` arms, `if let`, `for`.
Pat parse_pattern_or(ParseStream& input);

void to_tokens(const Pat& pat, TokenStream& out);

// The pattern recognisers the expression grammar calls directly: patterns
// appear in `let`, closures, `match` and `for`, and are read there without
// copying the tokens of every nested node.
namespace detail {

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

}  // namespace detail

}  // namespace zent::syntax

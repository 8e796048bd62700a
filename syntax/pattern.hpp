// Patterns of `let`, function and closure parameters, `match` arms,
// `if let` and `for`, recognised with the ecosystem parser's grammar and
// messages. Like expressions, a pattern keeps its verbatim tokens plus the
// piece later code looks at: the binding of an identifier pattern.
#pragma once

#include <cstdint>

#include "syntax/parse_stream.hpp"
#include "syntax/token.hpp"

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

}  // namespace zent::syntax

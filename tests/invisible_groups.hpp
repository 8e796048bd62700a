// Invisible groups written in source text, for the tests and the fuzz
// targets: `$( .. )` stands for an invisible group holding `..`, the way a
// declarative macro hands over a fragment it substituted. The group takes
// the span of its `$`, as the compiler gives a fragment's group the span of
// the `$name` that the macro wrote; the tokens inside keep their own.
#pragma once

#include <cstdint>
#include <vector>

#include "syntax/tokens/token.hpp"

namespace zent::syntax::testing {

inline TokenStream with_invisible_groups(const TokenStream& lexed) {
  TokenStream out;
  out.reserve(lexed.size(), 0);
  std::vector<uint32_t> open;
  for (uint32_t i = 0; i < lexed.size(); ++i) {
    const Token& t = lexed[i];
    switch (t.kind) {
      case TokenKind::Ident: out.ident(lexed.text(t), t.span); break;
      case TokenKind::Literal: out.literal(lexed.text(t), t.span); break;
      case TokenKind::Punct:
        if (t.punct == '$' && i + 1 < lexed.size() && lexed[i + 1].kind == TokenKind::Open &&
            lexed[i + 1].delimiter() == Delimiter::Parenthesis) {
          open.push_back(out.open(Delimiter::None, t.span));
          ++i;
        } else {
          out.punct(t.punct, t.spacing(), t.span);
        }
        break;
      case TokenKind::Open: open.push_back(out.open(t.delimiter(), t.span, t.open_span())); break;
      case TokenKind::Close:
        out.close(open.back(), out[open.back()].delimiter() == Delimiter::None ? out[open.back()].span : t.span);
        open.pop_back();
        break;
    }
  }
  return out;
}

// The same tokens written out: every invisible group's delimiters dropped.
inline TokenStream flattened(const TokenStream& tokens) {
  TokenStream out;
  out.reserve(tokens.size(), 0);
  std::vector<uint32_t> open;
  for (const Token& t : tokens.tokens()) {
    switch (t.kind) {
      case TokenKind::Ident: out.ident(tokens.text(t), t.span); break;
      case TokenKind::Literal: out.literal(tokens.text(t), t.span); break;
      case TokenKind::Punct: out.punct(t.punct, t.spacing(), t.span); break;
      case TokenKind::Open:
        if (t.delimiter() != Delimiter::None) open.push_back(out.open(t.delimiter(), t.span, t.open_span()));
        break;
      case TokenKind::Close:
        if (t.delimiter() == Delimiter::None) break;
        out.close(open.back(), t.span);
        open.pop_back();
        break;
    }
  }
  return out;
}

// True when the group opened at `open` holds no token but invisible
// groups' delimiters.
inline bool holds_no_token(const TokenStream& tokens, uint32_t open) {
  for (uint32_t i = open + 1; i < tokens[open].a; ++i)
    if ((tokens[i].kind != TokenKind::Open && tokens[i].kind != TokenKind::Close) ||
        tokens[i].delimiter() != Delimiter::None)
      return false;
  return true;
}

// The tokens without the invisible groups that hold nothing, nested empty
// ones included: they carry no token, and a parse may leave one behind where
// it stops.
inline TokenStream without_empty_invisible_groups(const TokenStream& tokens) {
  TokenStream out;
  out.reserve(tokens.size(), 0);
  std::vector<uint32_t> open;
  for (uint32_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    switch (t.kind) {
      case TokenKind::Ident: out.ident(tokens.text(t), t.span); break;
      case TokenKind::Literal: out.literal(tokens.text(t), t.span); break;
      case TokenKind::Punct: out.punct(t.punct, t.spacing(), t.span); break;
      case TokenKind::Open:
        if (t.delimiter() == Delimiter::None && holds_no_token(tokens, i)) {
          i = t.a;
          break;
        }
        open.push_back(out.open(t.delimiter(), t.span, t.open_span()));
        break;
      case TokenKind::Close:
        out.close(open.back(), t.span);
        open.pop_back();
        break;
    }
  }
  return out;
}

// True when `tokens` hold an invisible group.
inline bool has_invisible_group(const TokenStream& tokens) {
  for (const Token& t : tokens.tokens())
    if (t.kind == TokenKind::Open && t.delimiter() == Delimiter::None) return true;
  return false;
}

}  // namespace zent::syntax::testing

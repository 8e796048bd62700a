/*
 * Recognises Rust patterns by recursive descent, reporting the kind of the outermost pattern and
 * keeping its tokens verbatim. The two entry points at the end note the cursor, let a `detail`
 * parser move the stream past the pattern, and have `finish` copy the tokens in between.
 * `parse_pat_single` picks a branch from the next token or two, and the branches recurse through
 * it, or through `parse_pat_or` where `|` alternatives may stand. Nested patterns are checked, but
 * their `PatInfo` is dropped once the caller has looked at it. Syntax errors are thrown.
 */
#include "syntax/expr/pattern.hpp"

#include "syntax/expr/expr.hpp"
#include "syntax/items/attr.hpp"
#include "syntax/parse/depth.hpp"
#include "syntax/paths/path.hpp"

namespace zent::syntax {

namespace detail {

namespace {

PatInfo pat(PatKind kind) {
  PatInfo p;
  p.kind = kind;
  return p;
}

// Leaves the stream where it was on false, so optional keywords can be tried one after another.
bool eat_keyword(ParseStream& in, std::string_view word) {
  if (!in.peek_keyword(word)) return false;
  in.set_cursor(in.cursor().next());
  return true;
}

// Steps one token per character, since each punctuation character is a token of its own: `..=`
// moves three. It checks nothing, so the caller must have peeked the operator.
void skip_op(ParseStream& in, std::string_view op) { in.set_cursor(in.cursor().advance(static_cast<uint32_t>(op.size()))); }

// `closed` means an upper bound must follow. The spans of the operator's first and last characters
// let `slice` point an error at the whole operator later.
struct Limits {
  bool closed = false;
  Span first;
  Span last;
};

// `..`, `..=`, and the obsolete `...` (read as `..=`) where `allow_dot3`.
Limits range_limits(ParseStream& in, bool allow_dot3) {
  bool dot_dot_eq = in.peek_punct("..=");
  bool dot_dot_dot = in.peek_punct("...");
  Cursor c = in.cursor();
  Limits l;
  l.first = c.span();
  if (dot_dot_eq || (dot_dot_dot && allow_dot3)) {
    l.closed = true;
    l.last = c.advance(2).span();
    // Only the length counts here, so this skips `..=` as well as `...`.
    skip_op(in, "...");
  } else if (in.peek_punct("..") && !dot_dot_dot) {
    l.last = c.next().span();
    skip_op(in, "..");
  } else {
    Lookahead la(in);
    if (la.peek_punct("..")) la.peek_punct("..=");
    throw la.error();
  }
  return l;
}

// A pattern a macro substituted (`$p`, `$lit`) arrives in an invisible group;
// its content is one whole pattern.
PatInfo grouped(ParseStream& in) {
  ParseStream content = in.parse_group(Delimiter::None);
  return parse_pat_or(content);
}

// A literal, path or const block on either side of a range pattern; false
// where the bound is left out.
bool range_bound(ParseStream& in) {
  // These tokens can follow a pattern, so they end an open range: in `1.. if c` the bound is
  // absent. A single `:` does so too, before a type, but `::` starts a path and must not.
  if (in.is_empty() || in.peek_punct("|") || in.peek_punct("=") || (in.peek_punct(":") && !in.peek_punct("::")) ||
      in.peek_punct(",") || in.peek_punct(";") || in.peek_keyword("if"))
    return false;
  if (in.peek_group(Delimiter::None)) {
    grouped(in);
    return true;
  }
  if (in.peek_literal()) {
    in.parse_literal();
  } else if (in.peek_ident() || in.peek_punct("::") || in.peek_punct("<") || in.peek_keyword("self") ||
             in.peek_keyword("Self") || in.peek_keyword("super") || in.peek_keyword("crate")) {
    parse_qpath(in, PathStyle::Expr);
  } else if (in.peek_keyword("const")) {
    parse_const_block(in);
  } else {
    Lookahead la(in);
    la.peek_literal();
    la.peek_ident();
    la.peek_punct("::");
    la.peek_punct("<");
    la.peek_keyword("self");
    la.peek_keyword("Self");
    la.peek_keyword("super");
    la.peek_keyword("crate");
    la.peek_keyword("const");
    throw la.error();
  }
  return true;
}

// Starts at the operator, the lower bound having been read by the caller. `1..` passes with
// `has_end` false, while `1..=` throws because a closed range needs its end.
PatInfo range_rest(ParseStream& in, bool has_start) {
  Limits limits = range_limits(in, true);
  bool has_end = range_bound(in);
  if (limits.closed && !has_end) throw in.error("expected range upper bound");
  PatInfo p = pat(PatKind::Range);
  p.has_start = has_start;
  p.has_end = has_end;
  p.limits_first = limits.first;
  p.limits_last = limits.last;
  return p;
}

void delimited_patterns(ParseStream& content) {
  while (!content.is_empty()) {
    parse_pat_or(content);
    if (content.is_empty()) break;
    content.parse_punct(",");
  }
}

void field_pat(ParseStream& in) {
  bool boxed = eat_keyword(in, "box");
  bool by_ref = eat_keyword(in, "ref");
  bool mut = eat_keyword(in, "mut");
  bool named = true;
  if (boxed || by_ref || mut)
    in.parse_ident();
  else
    named = parse_member(in);
  // A plain name may stand alone (`x`) or take a pattern (`x: p`). A tuple index binds nothing by
  // itself, so `0` without `:` throws in `parse_punct`. After `box`, `ref` or `mut` the name is
  // already the binding, and no `:` is read.
  if ((!boxed && !by_ref && !mut && in.peek_punct(":")) || !named) {
    in.parse_punct(":");
    parse_pat_or(in);
  }
}

void struct_body(ParseStream& in) {
  ParseStream content = in.parse_group(Delimiter::Brace);
  while (!content.is_empty()) {
    parse_outer_attributes(content);
    if (content.peek_punct("..")) {
      skip_op(content, "..");
      break;
    }
    field_pat(content);
    if (content.is_empty()) break;
    content.parse_punct(",");
  }
}

PatInfo path_or_macro_or_struct_or_range(ParseStream& in) {
  auto [qself, path] = parse_qpath(in, PathStyle::Expr);
  // `!=` is excluded because peeking `!` matches its first character too.
  if (!qself && in.peek_punct("!") && !in.peek_punct("!=") && path.is_mod_style()) {
    skip_op(in, "!");
    Cursor g = in.cursor();
    if (!g.is_group() || g.token().delimiter() == Delimiter::None) throw in.error("expected delimiter");
    // The macro's arguments are skipped as one token tree and not parsed as patterns.
    in.set_cursor(g.next_tree());
    return pat(PatKind::Macro);
  }
  if (in.peek_group(Delimiter::Brace)) {
    struct_body(in);
    return pat(PatKind::Struct);
  }
  if (in.peek_group(Delimiter::Parenthesis)) {
    ParseStream content = in.parse_group(Delimiter::Parenthesis);
    delimited_patterns(content);
    return pat(PatKind::TupleStruct);
  }
  if (in.peek_punct("..")) return range_rest(in, true);
  return pat(PatKind::Path);
}

PatInfo lit_or_range(ParseStream& in) {
  // Must be read before `range_bound` consumes the keyword. `const { N }` alone yields Const, but
  // `const { N }..=5` yields Range.
  bool is_const = in.peek_keyword("const");
  range_bound(in);
  if (in.peek_punct("..")) return range_rest(in, true);
  return pat(is_const ? PatKind::Const : PatKind::Lit);
}

PatInfo ident_pat(ParseStream& in) {
  PatInfo p = pat(PatKind::Ident);
  p.by_ref = eat_keyword(in, "ref");
  p.mutability = eat_keyword(in, "mut");
  p.ident = in.cursor();
  if (in.peek_keyword("self"))
    in.parse_any_ident();
  else
    in.parse_ident();
  if (in.peek_punct("@")) {
    skip_op(in, "@");
    // Takes a single pattern, so `x @ 1 | 2` groups as `(x @ 1) | 2` and the `|` is left to
    // `multi`.
    parse_pat_single(in);
    p.has_subpattern = true;
  }
  return p;
}

// A comma makes the tuple: `(a)` returns Paren from inside the loop, while `(a,)` clears `first`,
// runs out of content and returns Tuple. `()` and `(..)` are tuples as well.
PatInfo paren_or_tuple(ParseStream& in) {
  ParseStream content = in.parse_group(Delimiter::Parenthesis);
  bool first = true;
  while (!content.is_empty()) {
    PatInfo value = parse_pat_or(content);
    if (content.is_empty()) {
      if (first && value.kind != PatKind::Rest) return pat(PatKind::Paren);
      break;
    }
    first = false;
    content.parse_punct(",");
  }
  return pat(PatKind::Tuple);
}

PatInfo slice(ParseStream& in) {
  ParseStream content = in.parse_group(Delimiter::Bracket);
  while (!content.is_empty()) {
    PatInfo value = parse_pat_or(content);
    // `[1.., a]` and `[..5]` are rejected, but `[(1..), a]` passes because the element's kind is
    // then Paren. A bare `..` is Rest, not Range, and is allowed.
    if (value.kind == PatKind::Range && (!value.has_start || !value.has_end))
      throw Error(value.limits_first, value.limits_last,
                  "range pattern is not allowed unparenthesized inside slice pattern");
    if (content.is_empty()) break;
    content.parse_punct(",");
  }
  return pat(PatKind::Slice);
}

// What follows decides the kind: `..5` is a Range without a start, `..` before `,` or the end is
// Rest, and a bare `..=` throws.
PatInfo range_half_open(ParseStream& in) {
  Limits limits = range_limits(in, false);
  if (range_bound(in)) {
    PatInfo p = pat(PatKind::Range);
    p.has_end = true;
    p.limits_first = limits.first;
    p.limits_last = limits.last;
    return p;
  }
  if (limits.closed) throw in.error("expected range upper bound");
  return pat(PatKind::Rest);
}

PatInfo multi(ParseStream& in, bool leading_vert) {
  PatInfo p = parse_pat_single(in);
  auto peek_vert = [&] { return in.peek_punct("|") && !in.peek_punct("||") && !in.peek_punct("|="); };
  // A leading `|` makes the result Or even with one alternative, as in `| A`. `||` and `|=` are
  // other operators and end the pattern.
  if (leading_vert || peek_vert()) {
    while (peek_vert()) {
      skip_op(in, "|");
      parse_pat_single(in);
    }
    p = pat(PatKind::Or);
  }
  return p;
}

}  // namespace

PatInfo parse_pat_single(ParseStream& in) {
  // Every nested pattern passes through this function, so this one guard covers the recursion of
  // the whole grammar.
  DepthGuard guard(in);
  Cursor c = in.cursor();
  Cursor c1 = c.next();
  if (c.is_group(Delimiter::None)) {
    PatInfo inner = grouped(in);
    // A substituted literal, path or const block may be the lower bound of a range written outside
    // the group, as in `$a..5`. Other kinds are returned as they are.
    bool bound = inner.kind == PatKind::Lit || inner.kind == PatKind::Path || inner.kind == PatKind::Const;
    if (bound && in.peek_punct("..")) return range_rest(in, true);
    return inner;
  }
  // The second token separates a path from a binding: `x::y`, `x!`, `x {`, `x(` and `x..` go this
  // way, while a lone `x` or `self` falls through to `ident_pat`. This test therefore has to come
  // before that one.
  if ((in.peek_ident() && (c1.is_op("::") || c1.is_punct('!') || c1.is_group(Delimiter::Brace) ||
                           c1.is_group(Delimiter::Parenthesis) || c1.is_op(".."))) ||
      (c.is_ident("self") && c1.is_op("::")) || in.peek_punct("::") || in.peek_punct("<") || c.is_ident("Self") ||
      c.is_ident("super") || c.is_ident("crate"))
    return path_or_macro_or_struct_or_range(in);
  if (in.peek_keyword("_")) {
    in.set_cursor(c1);
    return pat(PatKind::Wild);
  }
  if (c.is_ident("box")) {
    in.set_cursor(c1);
    parse_pat_single(in);
    return pat(PatKind::Verbatim);
  }
  if (c.is_punct('-') || in.peek_literal() || in.peek_keyword("const")) return lit_or_range(in);
  if (in.peek_keyword("ref") || in.peek_keyword("mut") || c.is_ident("self") || in.peek_ident()) return ident_pat(in);
  if (in.peek_punct("&")) {
    // `&&x` works too: one `&` is taken here and the recursion takes the next. As a single pattern
    // follows, `&a | b` groups as `(&a) | b`.
    skip_op(in, "&");
    eat_keyword(in, "mut");
    parse_pat_single(in);
    return pat(PatKind::Reference);
  }
  if (in.peek_group(Delimiter::Parenthesis)) return paren_or_tuple(in);
  if (in.peek_group(Delimiter::Bracket)) return slice(in);
  if (in.peek_punct("..") && !in.peek_punct("...")) return range_half_open(in);
  // Nothing matched: the alternatives in the order the ecosystem's parser
  // peeks them (it asks for `const` twice). Replayed only here, so a pattern
  // that parses records nothing.
  Lookahead la(in);
  la.peek_ident();
  la.peek_punct("::");
  la.peek_punct("<");
  la.peek_keyword("_");
  la.peek_literal();
  la.peek_keyword("const");
  la.peek_keyword("ref");
  la.peek_keyword("mut");
  la.peek_punct("&");
  la.peek_group(Delimiter::Parenthesis);
  la.peek_group(Delimiter::Bracket);
  la.peek_punct("..");
  la.peek_keyword("const");
  throw la.error();
}

PatInfo parse_pat_or(ParseStream& in) {
  bool leading_vert = false;
  if (in.peek_punct("|")) {
    skip_op(in, "|");
    leading_vert = true;
  }
  return multi(in, leading_vert);
}

}  // namespace detail

namespace {

Pat finish(detail::PatInfo info, Cursor begin, Cursor end) {
  Pat p;
  p.kind = info.kind;
  p.tokens.append(begin.stream(), begin.pos(), detail::tokens_end(end));
  // Only `ident_pat` sets this cursor, so for the other kinds it is still at its default and
  // `p.ident` stays empty.
  if (!info.ident.eof()) p.ident = Ident{std::string(info.ident.text()), info.ident.span()};
  p.by_ref = info.by_ref;
  p.mutability = info.mutability;
  p.has_subpattern = info.has_subpattern;
  return p;
}

}  // namespace

Pat parse_pattern(ParseStream& input) {
  // Taken before parsing, since the parse moves the stream and the tokens are cut from here.
  Cursor begin = input.cursor();
  detail::PatInfo info = detail::parse_pat_single(input);
  return finish(std::move(info), begin, input.cursor());
}

// Reads `A | B` whole, where `parse_pattern` stops before the `|`.
Pat parse_pattern_or(ParseStream& input) {
  Cursor begin = input.cursor();
  detail::PatInfo info = detail::parse_pat_or(input);
  return finish(std::move(info), begin, input.cursor());
}

void to_tokens(const Pat& pat, TokenStream& out) { out.append(pat.tokens); }

}  // namespace zent::syntax

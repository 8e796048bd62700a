// Bounds (`Trait`, `?Sized`, `'a`, `(Trait)`, `use<..>`), the `for<'a>` that
// binds lifetimes before a trait or a function pointer, and outer attributes
// kept as tokens.
#include "syntax/parse/depth.hpp"
#include "syntax/parse/peek.hpp"
#include "syntax/types/type_bounds.hpp"

namespace zent::syntax {

namespace detail {

// Copies the half-open range from `begin` up to but not including `end`. Both cursors must stand
// on the same stream, because only the stream of `begin` is read and `end` gives just a position.
// Equal positions give an empty stream.
TokenStream verbatim_between(Cursor begin, Cursor end) {
  TokenStream tokens;
  tokens.append(begin.stream(), begin.pos(), end.pos());
  return tokens;
}

// Looks without consuming. After `A +` a following `,` or `>` fails this test, so the plus stays
// as a trailing separator.
bool starts_bound(Cursor c) {
  return c.is_ident() || c.is_op("::") || c.is_punct('?') || c.is_lifetime() || c.is_group(Delimiter::Parenthesis) ||
         c.is_punct('~');
}

// The path must have at least one segment, since `back()` is read without a check. `Vec<T>(A)` is
// refused because the last segment already has arguments.
bool peek_fn_sugar(const Path& path, Cursor c) {
  return path.segments.items.back().arguments.is_none() &&
         (c.is_group(Delimiter::Parenthesis) || (c.is_op("::") && peek::after(c, "::").is_group(Delimiter::Parenthesis)));
}

}  // namespace detail

// Stops before `#!`, so inner attributes are left for the caller. No attributes give an empty
// stream.
TokenStream parse_outer_attr_tokens(ParseStream& input) {
  TokenStream attrs;
  while (input.peek_punct("#") && !input.cursor().next().is_punct('!')) {
    Cursor begin = input.cursor();
    input.parse_punct("#");
    // The contents are skipped unparsed, but the group must be consumed first: the copy below runs
    // to the cursor after it, so it takes the `#` and the whole bracket from the outer stream.
    input.parse_group(Delimiter::Bracket).skip_rest();
    attrs.append(begin.stream(), begin.pos(), input.cursor().pos());
  }
  return attrs;
}

LifetimeParam parse_lifetime_param(ParseStream& input) {
  LifetimeParam param;
  param.attrs = parse_outer_attr_tokens(input);
  param.lifetime = input.parse_lifetime();
  if (input.peek_punct(":")) {
    param.colon = input.parse_punct(":");
    for (;;) {
      // Testing at the top of the loop accepts both `'a:` with no bounds and `'a: 'b +` with a
      // trailing plus.
      if (input.peek_punct(",") || input.peek_punct(">")) break;
      param.bounds.push(input.parse_lifetime());
      if (!input.peek_punct("+")) break;
      param.bounds.push_sep(input.parse_punct("+"));
    }
  }
  return param;
}

// Without `for` nothing is consumed and the result is empty. `for<>` is different: it gives a
// present value with an empty list, which path_type still treats as the mark of a trait object.
// Only plain lifetimes fit here; `for<'a: 'b>` fails at the `:` where a comma is expected.
Maybe<BoundLifetimes> parse_bound_lifetimes(ParseStream& input) {
  if (!input.peek_keyword("for")) return std::nullopt;
  BoundLifetimes b;
  b.for_token = input.parse_keyword("for");
  b.lt = input.parse_punct("<");
  while (!input.peek_punct(">")) {
    LifetimeParam param;
    param.attrs = parse_outer_attr_tokens(input);
    param.lifetime = input.parse_lifetime();
    b.lifetimes.push(std::move(param));
    if (input.peek_punct(">")) break;
    b.lifetimes.push_sep(input.parse_punct(","));
  }
  b.gt = input.parse_punct(">");
  return b;
}

// Reads `?`, then `for<..>`, then the path, in that fixed order. The `paren` and `group` spans
// stay unset; the caller that opened the group fills them in.
TraitBound parse_trait_bound(ParseStream& input) {
  TraitBound bound;
  if (input.peek_punct("?")) bound.maybe = input.parse_punct("?");
  bound.lifetimes = parse_bound_lifetimes(input);
  bound.path = parse_path(input, PathStyle::Type);
  if (detail::peek_fn_sugar(bound.path, input.cursor()))
    bound.path.segments.items.back().arguments.value = parse_parenthesized_arguments(input);
  return bound;
}

// Gives a lifetime, a trait, or plain tokens for the forms that have no node of their own.
// Lifetimes are tested before parentheses are opened, so `('a)` is not read as a lifetime bound.
TypeParamBound parse_type_param_bound(ParseStream& input, bool allow_precise_capture, bool allow_const) {
  if (input.peek_lifetime()) return TypeParamBound{input.parse_lifetime()};
  Cursor begin = input.cursor();
  if (input.peek_group(Delimiter::None)) {
    // A substituted bound is one node, so that it prints in its group.
    DepthGuard guard(input);
    Cursor group;
    TypeParamBound bound;
    {
      ParseStream content = input.parse_group(Delimiter::None, &group);
      bound = parse_type_param_bound(content, allow_precise_capture, allow_const);
    }
    // A trait can remember one group. If the inner call has set it already, or the content is no
    // trait, the tokens are kept instead, outer group included.
    if (TraitBound* t = bound.trait(); t && !t->group) {
      t->group = GroupSpan::of(group);
      return bound;
    }
    return TypeParamBound{detail::verbatim_between(begin, input.cursor())};
  }
  if (input.peek_keyword("use")) {
    input.parse_keyword("use");
    input.parse_punct("<");
    // Accepts `use<>`, `use<'a, T>` and a trailing comma: after the comma the next round meets `>`
    // and leaves the loop.
    for (;;) {
      if (input.peek_lifetime()) input.parse_lifetime();
      else if (input.peek_ident()) input.parse_ident();
      else if (input.peek_punct(">")) break;
      else throw input.error("expected lifetime or identifier");
      if (!input.peek_punct(",")) break;
      input.parse_punct(",");
    }
    input.parse_punct(">");
    // Thrown only after the closing `>`, so that the error covers the whole `use<...>`.
    if (!allow_precise_capture) throw Error::spanned(begin, input.cursor(), "`use<...>` precise capturing syntax is not allowed here");
    return TypeParamBound{detail::verbatim_between(begin, input.cursor())};
  }
  // Shared by the bare and the parenthesized form. For `const` and `~const` it returns an empty
  // token stream as a marker, since it cannot know where the caller's range began; the caller
  // replaces it. The trait is parsed even then, to check it and move past it.
  auto parse = [&](ParseStream& content, Maybe<GroupSpan> paren) -> TypeParamBound {
    Cursor c = content.cursor();
    bool tilde_const = c.is_punct('~') && c.next().is_ident("const");
    bool bare_const = c.is_ident("const");
    if (tilde_const || bare_const) {
      if (!allow_const) throw content.error(tilde_const ? "`~const` is not allowed here" : "`const` is not allowed here");
      if (tilde_const) content.parse_punct("~");
      content.parse_keyword("const");
    }
    TraitBound bound = parse_trait_bound(content);
    bound.paren = paren;
    if (tilde_const || bare_const) return TypeParamBound{TokenStream{}};
    return TypeParamBound{std::move(bound)};
  };
  if (input.peek_group(Delimiter::Parenthesis)) {
    Cursor group;
    TypeParamBound bound;
    {
      ParseStream content = input.parse_group(Delimiter::Parenthesis, &group);
      bound = parse(content, GroupSpan::of(group));
    }
    // Measured on `input` from `begin`, so the parentheses are part of the kept tokens.
    if (bound.verbatim()) bound.value = detail::verbatim_between(begin, input.cursor());
    return bound;
  }
  TypeParamBound bound = parse(input, std::nullopt);
  if (bound.verbatim()) bound.value = detail::verbatim_between(begin, input.cursor());
  return bound;
}

// At least one bound is required. With `allow_plus` false exactly one is read, and in `A + B` the
// `+ B` is left for the caller.
Punctuated<TypeParamBound> parse_type_param_bounds(ParseStream& input, bool allow_plus, bool allow_precise_capture,
                                                   bool allow_const) {
  Punctuated<TypeParamBound> bounds;
  for (;;) {
    bounds.push(parse_type_param_bound(input, allow_precise_capture, allow_const));
    if (!(allow_plus && input.peek_punct("+"))) break;
    bounds.push_sep(input.parse_punct("+"));
    if (!detail::starts_bound(input.cursor())) break;
  }
  return bounds;
}

}  // namespace zent::syntax

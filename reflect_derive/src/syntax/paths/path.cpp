/*
 * Parses paths, their generic arguments, qualified forms and macro calls from a token stream, and
 * writes the resulting trees back as tokens. The parsers advance the `ParseStream` they are given
 * and throw when the input does not fit. A path is read segment by segment; angle brackets lead on
 * to the argument parser and from there to the type parser. Operator spans are kept in the tree
 * because the printers pass them on with the tokens they write. A qualified path is stored as one
 * path plus a count of the trait's segments, so `parse_qpath` and `qpath_to_tokens` have to agree
 * on that count.
 */
#include "syntax/paths/path.hpp"

#include "syntax/expr/expr.hpp"
#include "syntax/parse/depth.hpp"
#include "syntax/parse/peek.hpp"
#include "syntax/support/one_of_impl.hpp"

namespace zent::syntax {

// The header declares both instantiations `extern`, so a change to either list of alternatives has
// to be made there and here alike.
template class OneOf<Lifetime, Box<Type>, ExprRef, AssocType, AssocConst, Constraint>;
template class OneOf<NoPathArguments, AngleBracketedGenericArguments, ParenthesizedGenericArguments>;

Path::Path() = default;
Path::Path(const Path& other) = default;
Path::Path(Path&& other) noexcept = default;
// Assignment destroys and rebuilds, which compiles no member's assignment.
Path& Path::operator=(const Path& other) {
  // The copy is complete before this value is touched, so a copy that throws leaves the old path
  // in place. The temporary then goes through the move assignment below.
  if (this != &other) *this = Path(other);
  return *this;
}
Path& Path::operator=(Path&& other) noexcept {
  if (this != &other) {
    // `other` may live inside this value.
    Path taken(std::move(other));
    // Nothing between the destructor call and the placement new may throw, or the dead object
    // would be destroyed again later. The `noexcept` move constructor ensures that.
    this->~Path();
    new (this) Path(std::move(taken));
  }
  return *this;
}
Path::~Path() = default;

// The pointer leads into this path's own segment and is valid no longer than that segment. `a`
// gives its identifier; `::a`, `a::b` and `a<T>` give null.
const Ident* Path::get_ident() const {
  if (leading_colon || segments.size() != 1 || !segments.items[0].arguments.is_none()) return nullptr;
  return &segments.items[0].ident;
}

// Looks at arguments alone: a leading `::` does not matter, and a path without segments counts as
// mod style.
bool Path::is_mod_style() const {
  for (const PathSegment& s : segments.items)
    if (!s.arguments.is_none()) return false;
  return true;
}

Path Path::from(Ident ident) {
  Path path;
  path.segments.push(PathSegment{std::move(ident), {}});
  return path;
}

namespace {

// Decides by lookahead and consumes nothing. Expr style insists on `::<` because a bare `<` there
// may be a comparison, and `<=` is excluded so that the operator is not split.
bool starts_angle_arguments(Cursor c, PathStyle style) {
  if (style == PathStyle::Mod) return false;
  if (style == PathStyle::Type && c.is_punct('<') && !c.is_op("<=")) return true;
  return c.is_op("::") && peek::after(c, "::").is_punct('<');
}

// Stops at the first token that cannot be a segment. For `a::b` it pushes `a`, the separator and
// `b`, then finds no further `::`. For `a::` followed by `3` the separator is left trailing, which
// gives the second error below.
Path parse_mod_style(ParseStream& input) {
  Path path;
  if (input.peek_punct("::")) path.leading_colon = input.parse_punct("::");
  for (;;) {
    if (!input.peek_ident() && !input.peek_keyword("super") && !input.peek_keyword("self") &&
        !input.peek_keyword("Self") && !input.peek_keyword("crate"))
      break;
    path.segments.push(PathSegment{input.parse_any_ident(), {}});
    if (!input.peek_punct("::")) break;
    path.segments.push_sep(input.parse_punct("::"));
  }
  if (path.segments.empty()) input.parse_ident();  // throws the identifier error
  if (path.segments.trailing()) throw input.error("expected path segment after `::`");
  return path;
}

}  // namespace

PathSegment parse_path_segment(ParseStream& input, PathStyle style) {
  PathSegment segment;
  // These keywords return before the check for arguments, so a `<` after them stays in the input.
  // `Self` is a keyword too, but goes on below and may carry arguments.
  if (input.peek_keyword("super") || input.peek_keyword("self") || input.peek_keyword("crate") ||
      input.peek_keyword("try")) {
    segment.ident = input.parse_any_ident();
    return segment;
  }
  segment.ident = input.peek_keyword("Self") ? input.parse_any_ident() : input.parse_ident();
  if (starts_angle_arguments(input.cursor(), style)) segment.arguments.value = parse_angle_bracketed(input);
  return segment;
}

void parse_path_rest(ParseStream& input, Path& path, PathStyle style) {
  // The lookahead past `::` comes before anything is consumed, so a `::(` is still whole for
  // `parse_qpath`, which reads it as parenthesized arguments.
  while (input.peek_punct("::") && !peek::after(input.cursor(), "::").is_group(Delimiter::Parenthesis)) {
    path.segments.push_sep(input.parse_punct("::"));
    path.segments.push(parse_path_segment(input, style));
  }
}

Path parse_path(ParseStream& input, PathStyle style) {
  if (style == PathStyle::Mod) return parse_mod_style(input);
  Path path;
  if (input.peek_punct("::")) path.leading_colon = input.parse_punct("::");
  path.segments.push(parse_path_segment(input, style));
  parse_path_rest(input, path, style);
  return path;
}

// Joins the trait's segments and those after `>` into one path. For `<T as a::B>::C` the trait
// gives `a` and `B`, `position` becomes 2 and the path is `a::B::C`. Input that does not start
// with `<` is read as an ordinary path and comes back without a `QSelf`.
std::pair<std::optional<QSelf>, Path> parse_qpath(ParseStream& input, PathStyle style) {
  if (!input.peek_punct("<")) return {std::nullopt, parse_path(input, style)};
  QSelf qself;
  qself.lt = input.parse_punct("<");
  qself.ty = parse_type(input);
  std::optional<Path> trait;
  if (input.peek_keyword("as")) {
    qself.as_token = input.parse_keyword("as");
    trait = parse_path(input, PathStyle::Type);
    // `<F as FnOnce()>::Output`
    Cursor c = input.cursor();
    // `parse_path` stops before parentheses, so they are still unread here. They are taken just
    // when the last segment has no arguments yet, since a segment holds one kind.
    if (trait->segments.items.back().arguments.is_none() &&
        (c.is_group(Delimiter::Parenthesis) || (c.is_op("::") && c.advance(2).is_group(Delimiter::Parenthesis))))
      trait->segments.items.back().arguments.value = parse_parenthesized_arguments(input);
  }
  qself.gt = input.parse_punct(">");
  Span colon2 = input.parse_punct("::");
  Punctuated<PathSegment> rest;
  for (;;) {
    rest.push(parse_path_segment(input, style));
    if (!input.peek_punct("::")) break;
    rest.push_sep(input.parse_punct("::"));
  }
  Path path;
  if (trait) {
    path = std::move(*trait);
    // Counted before the segments after `>` are appended; taken later, it would put them inside
    // the trait.
    qself.position = path.segments.size();
    // The `::` after `>` becomes the separator between the last trait segment and the first one
    // behind it, so separators keep the index of the segment they follow.
    path.segments.push_sep(colon2);
    for (size_t i = 0; i < rest.items.size(); ++i) {
      path.segments.push(std::move(rest.items[i]));
      if (rest.has_sep(i)) path.segments.push_sep(rest.seps[i]);
    }
  } else {
    path.leading_colon = colon2;
    path.segments = std::move(rest);
  }
  return {std::move(qself), std::move(path)};
}

// Testing for `>` both before and after an argument accepts `<>` and a trailing comma as in
// `<T,>`. Anything else after an argument has to be a comma.
AngleBracketedGenericArguments parse_angle_bracketed(ParseStream& input) {
  AngleBracketedGenericArguments args;
  if (input.peek_punct("::")) args.colon2 = input.parse_punct("::");
  args.lt = input.parse_punct("<");
  for (;;) {
    if (input.peek_punct(">")) break;
    args.args.push(parse_generic_argument(input));
    if (input.peek_punct(">")) break;
    args.args.push_sep(input.parse_punct(","));
  }
  args.gt = input.parse_punct(">");
  return args;
}

// Works in two steps: the argument is first consumed from `input` merely to find where it ends,
// then the same range of tokens is parsed again as an expression.
ExprRef parse_const_argument(ParseStream& input) {
  Cursor begin = input.cursor();
  if (input.peek_literal()) {
    input.parse_literal();
  } else if (input.peek_ident()) {
    input.parse_ident();
  } else if (input.peek_group(Delimiter::Brace)) {
    input.parse_group(Delimiter::Brace).skip_rest();
  } else {
    // The peeks consume nothing; they tell the lookahead which forms would have been accepted, for
    // its error.
    Lookahead lookahead(input);
    lookahead.peek_literal();
    lookahead.peek_ident();
    lookahead.peek_group(Delimiter::Brace);
    throw lookahead.error();
  }
  // The expression parser sees only these tokens, so `{ N } > 1` or `-1 >`
  // cannot grow into a comparison.
  ParseStream sub(Cursor(&begin.stream(), begin.pos(), input.cursor().pos()), input.span(), nullptr,
                  Delimiter::None);
  Expr expr = parse_expr(sub);
  // `input` has already moved past these tokens, so whatever the expression parser leaves over
  // must be an error; no later step would see it.
  sub.check_unexpected();
  sub.require_empty();
  return ExprRef(new Expr(std::move(expr)));
}

// Takes the forms that the first tokens give away, then reads a type and reinterprets it if `=` or
// `:` follows. For `Item = u8` the type `Item` is read first, and the `=` turns its identifier
// into the name of an `AssocType`.
GenericArgument parse_generic_argument(ParseStream& input) {
  Cursor c = input.cursor();
  // `'a + Trait` begins with a lifetime but is a type, so a lifetime followed by `+` is left to
  // the type parser.
  if (c.is_lifetime() && !peek::after_lifetime(c).is_punct('+')) return GenericArgument{input.parse_lifetime()};
  if (input.peek_literal() || input.peek_group(Delimiter::Brace)) return GenericArgument{parse_const_argument(input)};

  Type argument = parse_type(input);
  TypePath* tp = argument.as<TypePath>();
  // Just a single name, with or without `<...>`, can name an associated item. After `a::b` or
  // `Fn(A)` an `=` stays unread, and `parse_angle_bracketed` then fails for want of a comma.
  if (tp && !tp->qself && !tp->path.leading_colon && tp->path.segments.size() == 1 &&
      !tp->path.segments.items[0].arguments.paren()) {
    PathSegment& segment = tp->path.segments.items[0];
    // Moves the generics out of `argument`, which is no longer whole afterwards. Both branches
    // that call this return, so the last line of the function still hands out an intact type.
    auto take_generics = [&]() -> Box<AngleBracketedGenericArguments> {
      if (auto* a = segment.arguments.angle()) return Box<AngleBracketedGenericArguments>(std::move(*a));
      return {};
    };
    if (input.peek_punct("=")) {
      Span eq = input.parse_punct("=");
      // `N = 3` and `N = { M }` give an `AssocConst`, but `N = M` an `AssocType`, because a bare
      // name cannot be told from a type here.
      if (input.peek_literal() || input.peek_group(Delimiter::Brace)) {
        return GenericArgument{AssocConst{std::move(segment.ident), take_generics(), eq, parse_const_argument(input)}};
      }
      return GenericArgument{AssocType{std::move(segment.ident), take_generics(), eq, parse_type(input)}};
    }
    if (input.peek_punct(":")) {
      Constraint constraint{std::move(segment.ident), take_generics(), input.parse_punct(":"), {}};
      for (;;) {
        // Tested ahead of each bound, so `Item:` without bounds and a trailing `+` are accepted.
        if (input.peek_punct(",") || input.peek_punct(">")) break;
        constraint.bounds.push(parse_type_param_bound(input, false, true));
        if (!input.peek_punct("+")) break;
        constraint.bounds.push_sep(input.parse_punct("+"));
      }
      return GenericArgument{std::move(constraint)};
    }
  }
  return GenericArgument{Box<Type>(std::move(argument))};
}

ParenthesizedGenericArguments parse_parenthesized_arguments(ParseStream& input) {
  ParenthesizedGenericArguments args;
  if (input.peek_punct("::")) args.colon2 = input.parse_punct("::");
  Cursor group;
  {
    ParseStream content = input.parse_group(Delimiter::Parenthesis, &group);
    args.paren = GroupSpan::of(group);
    while (!content.is_empty()) {
      args.inputs.push(parse_type(content));
      if (content.is_empty()) break;
      args.inputs.push_sep(content.parse_punct(","));
    }
  }
  args.output = parse_return_type(input);
  return args;
}

ReturnType parse_return_type(ParseStream& input) {
  ReturnType output;
  // `arrow` and `ty` are set together; the printer checks the first and dereferences the second.
  // In `Fn() -> T + Send` the `+ Send` is left for the enclosing bound list.
  if (input.peek_punct("->")) {
    output.arrow = input.parse_punct("->");
    output.ty = parse_type_no_plus(input);
  }
  return output;
}

Macro parse_macro_rest(ParseStream& input, Path path) {
  Macro mac;
  mac.path = std::move(path);
  mac.bang = input.parse_punct("!");
  Cursor c = input.cursor();
  if (!c.is_group() || c.token().delimiter() == Delimiter::None) throw input.error("expected delimiter");
  mac.delimiter = c.token().delimiter();
  mac.group = GroupSpan::of(c);
  // Copies what lies between the delimiters, without the delimiters themselves; the printer opens
  // and closes the group again from `delimiter` and `group`.
  mac.tokens.append(c.stream(), c.pos() + 1, c.token().a);
  input.parse_token_tree();
  return mac;
}

// ---- printing ----

void to_tokens(const Path& path, TokenStream& out) {
  if (path.leading_colon) out.op("::", *path.leading_colon);
  print_punctuated(path.segments, "::", out, [](const PathSegment& s, TokenStream& o) { to_tokens(s, o); });
}

void to_tokens(const PathSegment& segment, TokenStream& out) {
  to_tokens(segment.ident, out);
  to_tokens(segment.arguments, out);
}

void to_tokens(const PathArguments& arguments, TokenStream& out) {
  if (auto* a = arguments.angle()) to_tokens(*a, out);
  else if (auto* p = arguments.paren()) to_tokens(*p, out);
}

void to_tokens(const AngleBracketedGenericArguments& arguments, TokenStream& out) {
  if (arguments.colon2) out.op("::", *arguments.colon2);
  out.punct('<', Spacing::Alone, arguments.lt);
  // Lifetimes first, whatever order they were written in: the compiler
  // requires it, and the ecosystem's printer does the same.
  const auto& args = arguments.args;
  // True while no comma is owed before the next argument. For `<T, 'a>` the first pass writes
  // `'a`, which had no separator, so the flag turns false and the second pass puts a comma before
  // `T`. `T` then brings its own comma, giving `<'a, T,>`.
  bool trailing_or_empty = true;
  for (size_t i = 0; i < args.size(); ++i) {
    if (!args.items[i].lifetime()) continue;
    to_tokens(args.items[i], out);
    trailing_or_empty = args.has_sep(i);
    if (trailing_or_empty) out.punct(',', Spacing::Alone, args.seps[i]);
  }
  for (size_t i = 0; i < args.size(); ++i) {
    if (args.items[i].lifetime()) continue;
    if (!trailing_or_empty) out.punct(',', Spacing::Alone);
    to_tokens(args.items[i], out);
    trailing_or_empty = args.has_sep(i);
    if (trailing_or_empty) out.punct(',', Spacing::Alone, args.seps[i]);
  }
  out.punct('>', Spacing::Alone, arguments.gt);
}

void to_tokens(const ParenthesizedGenericArguments& arguments, TokenStream& out) {
  if (arguments.colon2) out.op("::", *arguments.colon2);
  uint32_t g = arguments.paren.open_in(out, Delimiter::Parenthesis);
  print_punctuated(arguments.inputs, ",", out, [](const Type& t, TokenStream& o) { to_tokens(t, o); });
  arguments.paren.close_in(out, g);
  to_tokens(arguments.output, out);
}

void to_tokens(const ReturnType& output, TokenStream& out) {
  if (!output.arrow) return;
  out.op("->", *output.arrow);
  to_tokens(*output.ty, out);
}

namespace {

// Writes the name and its generics; the caller adds `=` or `:`, whose span each form keeps in its
// own field.
void generics_and_eq(const Ident& ident, const Box<AngleBracketedGenericArguments>& generics, TokenStream& out) {
  to_tokens(ident, out);
  if (generics) to_tokens(*generics, out);
}

}  // namespace

void to_tokens(const GenericArgument& argument, TokenStream& out) {
  const auto& value = argument.value;
  if (auto* l = value.get_if<Lifetime>()) {
    to_tokens(*l, out);
  } else if (auto* t = value.get_if<Box<Type>>()) {
    to_tokens(**t, out);
  } else if (auto* e = value.get_if<ExprRef>()) {
    to_tokens(**e, out);
  } else if (auto* a = value.get_if<AssocType>()) {
    generics_and_eq(a->ident, a->generics, out);
    out.punct('=', Spacing::Alone, a->eq);
    to_tokens(*a->ty, out);
  } else if (auto* a = value.get_if<AssocConst>()) {
    generics_and_eq(a->ident, a->generics, out);
    out.punct('=', Spacing::Alone, a->eq);
    to_tokens(*a->value, out);
  } else if (auto* c = value.get_if<Constraint>()) {
    generics_and_eq(c->ident, c->generics, out);
    out.punct(':', Spacing::Alone, c->colon);
    to_tokens(c->bounds, out);
  }
}

void to_tokens(const Macro& mac, TokenStream& out) {
  to_tokens(mac.path, out);
  out.punct('!', Spacing::Alone, mac.bang);
  uint32_t g = mac.group.open_in(out, mac.delimiter);
  out.append(mac.tokens);
  mac.group.close_in(out, g);
}

void qpath_to_tokens(const std::optional<QSelf>& qself, const Path& path, TokenStream& out) {
  if (!qself) {
    to_tokens(path, out);
    return;
  }
  out.punct('<', Spacing::Alone, qself->lt);
  to_tokens(*qself->ty, out);
  const auto& segs = path.segments;
  // Capped so that a `position` beyond the end of the path cannot index past its segments.
  size_t pos = std::min(qself->position, segs.size());
  size_t i = 0;
  auto segment = [&](size_t k) { to_tokens(segs.items[k], out); };
  if (pos > 0) {
    out.ident("as", qself->as_token.value_or(qself->lt));
    // With a trait the leading `::` belongs to the trait's path, as in `<T as ::a::B>`; at
    // position 0 it is the `::` after `>`.
    if (path.leading_colon) out.op("::", *path.leading_colon);
    for (; i < pos; ++i) {
      segment(i);
      // `>` goes between the last trait segment and its separator. `<T as a::B>::C` writes `a`,
      // `::`, `B`, `>`, `::` in this loop, and the last loop adds `C`.
      if (i + 1 == pos) out.punct('>', Spacing::Alone, qself->gt);
      if (segs.has_sep(i)) out.op("::", segs.seps[i]);
    }
  } else {
    out.punct('>', Spacing::Alone, qself->gt);
    if (path.leading_colon) out.op("::", *path.leading_colon);
  }
  for (; i < segs.size(); ++i) {
    segment(i);
    if (segs.has_sep(i)) out.op("::", segs.seps[i]);
  }
}

}  // namespace zent::syntax

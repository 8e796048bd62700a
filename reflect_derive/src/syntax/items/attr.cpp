/*
 * Reads `#[..]` and `#![..]` attributes into Attribute values and prints them back with their
 * spans. Parsing runs from parse_attribute, which takes the punctuation and the bracket group, to
 * parse_meta for the path, and on to parse_meta_after_path, which decides between a bare path, a
 * delimited list and `= value`. The kind set there is what value_lit_str and to_tokens branch on.
 * List contents stay as raw tokens, while a value is parsed as an expression.
 */
#include "syntax/items/attr.hpp"

namespace zent::syntax {

Attribute::Attribute() = default;
Attribute::Attribute(const Attribute& other) = default;
Attribute::Attribute(Attribute&& other) noexcept = default;
Attribute& Attribute::operator=(const Attribute& other) = default;
Attribute& Attribute::operator=(Attribute&& other) noexcept = default;
Attribute::~Attribute() = default;

namespace {

// The path of a meta item: any identifier, keywords included, so that
// `#[unsafe(no_mangle)]` and `#[type = ...]` read like any other attribute.
Path parse_meta_path(ParseStream& input) {
  Path path;
  if (input.peek_punct("::")) path.leading_colon = input.parse_punct("::");
  // The first segment has its own errors for an empty attribute, a literal and any other token.
  // Later segments, after a `::`, rely on parse_any_ident to report a problem.
  if (input.peek_any_ident()) {
    path.segments.push(PathSegment{input.parse_any_ident(), {}});
  } else if (input.is_empty()) {
    throw input.error("expected nested attribute");
  } else if (input.peek_literal()) {
    throw input.error("unexpected literal in nested attribute, expected ident");
  } else {
    throw input.error("unexpected token in nested attribute, expected ident");
  }
  while (input.peek_punct("::")) {
    path.segments.push_sep(input.parse_punct("::"));
    path.segments.push(PathSegment{input.parse_any_ident(), {}});
  }
  return path;
}

// True when the rest of `c`'s level is one literal (`-1` and `true` count),
// which it stores.
bool lone_literal(Cursor c, Literal* lit) {
  // Works on a second stream over a copy of the cursor, so the caller's stream does not move. For
  // `1 + 2` the literal 1 is stored although the result is false; the caller then overwrites it
  // with the parsed expression.
  ParseStream ahead(c, Span::call_site(), nullptr, Delimiter::None);
  if (!ahead.peek_literal()) return false;
  *lit = ahead.parse_literal();
  return ahead.is_empty();
}

void parse_meta_after_path(ParseStream& input, Attribute& attr);

// The invisible group counts as the whole meta only if nothing follows it. Its span is kept in
// meta_group so that to_tokens can wrap the output in the same group again.
void parse_meta(ParseStream& input, Attribute& attr) {
  // `#[$meta]`: the meta is the whole content of an invisible group.
  if (input.peek_group(Delimiter::None) && input.cursor().next_tree().eof()) {
    Cursor group;
    ParseStream content = input.parse_group(Delimiter::None, &group);
    attr.meta_group = GroupSpan::of(group);
    attr.path = parse_meta_path(content);
    parse_meta_after_path(content, attr);
    return;
  }
  attr.path = parse_meta_path(input);
  parse_meta_after_path(input, attr);
}

void parse_meta_after_path(ParseStream& input, Attribute& attr) {
  if (input.peek_group(Delimiter::Parenthesis) || input.peek_group(Delimiter::Bracket) ||
      input.peek_group(Delimiter::Brace)) {
    // The list is stepped over as one tree and not parsed. Only the tokens between the delimiters
    // are copied; the delimiter and its spans are kept apart, and to_tokens rebuilds the group
    // from them.
    Cursor group = input.cursor().peel();
    input.set_cursor(group.next_tree());
    attr.kind = MetaKind::List;
    attr.delimiter = group.token().delimiter();
    attr.list = GroupSpan::of(group);
    attr.tokens.append(group.stream(), group.pos() + 1, group.token().a);
    return;
  }
  // With neither a group nor `=`, the kind stays as the attribute was built.
  if (!input.peek_punct("=")) return;
  attr.kind = MetaKind::NameValue;
  attr.eq = input.parse_punct("=");
  // A lone literal is the common case (every doc comment): no expression
  // parse for it.
  Cursor begin = input.cursor();
  if (lone_literal(begin, &attr.value.lit)) {
    // The look-ahead ran on its own stream, so the real one still has to be moved past the
    // literal. The value is then filled in by hand, with its kind and verbatim tokens.
    input.skip_rest();
    attr.value.kind = ExprKind::Lit;
    attr.value.tokens.append(begin.stream(), begin.pos(), begin.end());
    return;
  }
  // A `#` followed by a bracket group would begin an attribute on the value, so it is refused here
  // with its own message before the expression parser sees it.
  if (input.peek_punct("#") && input.cursor().next().is_group(Delimiter::Bracket))
    throw input.error("unexpected attribute inside of attribute");
  attr.value = parse_expr(input);
}

}  // namespace

const Literal* Attribute::value_lit_str() const {
  if (kind != MetaKind::NameValue) return nullptr;
  const Literal* lit = value.as_lit();
  if (!lit || lit->text.empty()) return nullptr;
  std::string_view t = lit->text;
  // The literal's text includes its quotes and prefix: `"x"`, `r"x"` and `r#"x"#` qualify, while
  // `b"x"` and `1` do not. The size test guards the read of the second character.
  bool is_str = t[0] == '"' || (t[0] == 'r' && t.size() > 1 && (t[1] == '"' || t[1] == '#'));
  return is_str ? lit : nullptr;
}

Error Attribute::name_value_error(std::string message) const {
  // The error covers the path's start to the value's last token: for `#[doc = 1]`, from `doc` to
  // `1`. Without value tokens it ends at `=`, and without path segments it starts at `#`.
  Span end = eq;
  const TokenStream& v = value.tokens;
  if (!v.empty()) {
    const Token& last = v[v.size() - 1];
    end = last.span;
  }
  return Error(path.segments.empty() ? pound : (path.leading_colon ? *path.leading_colon : path.segments.items[0].ident.span),
               end, std::move(message));
}

namespace {

// `#`, for an inner attribute `!`, then the bracketed meta.
Attribute parse_attribute(ParseStream& input, AttrStyle style) {
  Attribute attr;
  attr.style = style;
  attr.pound = input.parse_punct("#");
  // The style comes from the caller, not the input: asking for an inner attribute makes `!`
  // mandatory.
  if (style == AttrStyle::Inner) attr.bang = input.parse_punct("!");
  Cursor group;
  ParseStream content = input.parse_group(Delimiter::Bracket, &group);
  attr.bracket = GroupSpan::of(group);
  parse_meta(content, attr);
  return attr;
}

}  // namespace

Attribute parse_outer_attribute(ParseStream& input) { return parse_attribute(input, AttrStyle::Outer); }

Attribute parse_inner_attribute(ParseStream& input) { return parse_attribute(input, AttrStyle::Inner); }

Vec<Attribute> parse_outer_attributes(ParseStream& input) {
  Vec<Attribute> attrs;
  while (input.peek_punct("#")) attrs.push_back(parse_outer_attribute(input));
  return attrs;
}

// Looks past the `#` for a `!`, so in `#![a] #[b]` it stops before `#[b]` and leaves that for the
// outer parser. Results are added after what the vector already holds.
void parse_inner_attributes(ParseStream& input, Vec<Attribute>& into) {
  while (input.peek_punct("#") && input.cursor().next().is_punct('!')) into.push_back(parse_inner_attribute(input));
}

void to_tokens(const Attribute& attr, TokenStream& out) {
  if (attr.style == AttrStyle::Inner) {
    // Joint marks the `#` as directly followed by another punctuation character, the `!`; an outer
    // `#` is followed by a group and stands alone.
    out.punct('#', Spacing::Joint, attr.pound);
    out.punct('!', Spacing::Alone, attr.bang);
  } else {
    out.punct('#', Spacing::Alone, attr.pound);
  }
  // open_in returns a position that the matching close_in needs. Groups must close in reverse
  // order: list, then invisible group, then bracket. The 0 for a missing meta group is not used.
  uint32_t bracket = attr.bracket.open_in(out, Delimiter::Bracket);
  uint32_t meta = attr.meta_group ? attr.meta_group->open_in(out, Delimiter::None) : 0;
  to_tokens(attr.path, out);
  switch (attr.kind) {
    case MetaKind::Path:
      break;
    case MetaKind::List: {
      uint32_t list = attr.list.open_in(out, attr.delimiter);
      out.append(attr.tokens);
      attr.list.close_in(out, list);
      break;
    }
    case MetaKind::NameValue:
      out.punct('=', Spacing::Alone, attr.eq);
      to_tokens(attr.value, out);
      break;
  }
  if (attr.meta_group) attr.meta_group->close_in(out, meta);
  attr.bracket.close_in(out, bracket);
}

// Together with inner_to_tokens this lets one mixed vector be printed in two places, each keeping
// the written order within its style.
void outer_to_tokens(const Vec<Attribute>& attrs, TokenStream& out) {
  for (const Attribute& a : attrs)
    if (a.style == AttrStyle::Outer) to_tokens(a, out);
}

void inner_to_tokens(const Vec<Attribute>& attrs, TokenStream& out) {
  for (const Attribute& a : attrs)
    if (a.style == AttrStyle::Inner) to_tokens(a, out);
}

}  // namespace zent::syntax

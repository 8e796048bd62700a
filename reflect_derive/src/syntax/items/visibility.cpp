/*
 * Reads a visibility from a parse stream and prints one back as tokens. parse_visibility deals
 * with the invisible group a macro may have put around it and leaves the words to parse_plain;
 * to_tokens and print_plain divide the printing the same way. A group's content is read on a
 * stream of its own, and the input moves past the group only after that content has been accepted.
 */
#include "syntax/items/visibility.hpp"

namespace zent::syntax {

namespace {

Visibility parse_plain(ParseStream& input) {
  Visibility vis;
  if (!input.peek_keyword("pub")) return vis;
  vis.kind = VisibilityKind::Public;
  vis.pub = input.parse_keyword("pub");
  if (!input.peek_group(Delimiter::Parenthesis)) return vis;

  Cursor group = input.cursor().peel();
  // The null cell makes this trial stream keep its own, so dropping it half-read reports no
  // leftovers to the caller's parse.
  ParseStream content(group.inside(), group.stream()[group.token().a].span, nullptr, Delimiter::Parenthesis);
  if (content.peek_keyword("crate") || content.peek_keyword("self") || content.peek_keyword("super")) {
    Ident word = content.parse_any_ident();
    // In `pub (crate::A)` more follows `crate`: the result stays Public and the parentheses stay
    // unread, for a type parser to take.
    if (!content.is_empty()) return vis;
    vis.path = Path::from(std::move(word));
  } else if (content.peek_keyword("in")) {
    vis.in = content.parse_keyword("in");
    vis.path = parse_path(content, PathStyle::Mod);
    // Leftovers are the parentheses' business, as for any group's content.
    if (!content.is_empty()) throw unexpected_token(content.span(), Delimiter::Parenthesis);
  } else {
    return vis;
  }
  vis.kind = VisibilityKind::Restricted;
  vis.paren = GroupSpan::of(group);
  input.set_cursor(group.next_tree());
  return vis;
}

}  // namespace

Visibility parse_visibility(ParseStream& input) {
  if (input.peek_group(Delimiter::None)) {
    Cursor group = input.cursor();
    ParseStream content(group.inside(), group.stream()[group.token().a].span, nullptr, Delimiter::None);
    Visibility vis = parse_plain(content);
    // A group that holds anything but one visibility is someone else's.
    if (!content.is_empty() || (vis.is_inherited() && !group.inside().eof())) return Visibility{};
    // An empty group gets here too: the visibility is inherited, yet the group is consumed and
    // remembered, so printing puts it back.
    vis.group = GroupSpan::of(group);
    input.set_cursor(group.next_tree());
    return vis;
  }
  return parse_plain(input);
}

namespace {

void print_plain(const Visibility& vis, TokenStream& out) {
  if (vis.kind == VisibilityKind::Inherited) return;
  out.ident("pub", vis.pub);
  if (vis.kind == VisibilityKind::Public) return;
  uint32_t g = vis.paren.open_in(out, Delimiter::Parenthesis);
  if (vis.in) out.ident("in", *vis.in);
  to_tokens(vis.path, out);
  vis.paren.close_in(out, g);
}

}  // namespace

void to_tokens(const Visibility& vis, TokenStream& out) {
  if (!vis.group) return print_plain(vis, out);
  uint32_t g = vis.group->open_in(out, Delimiter::None);
  print_plain(vis, out);
  vis.group->close_in(out, g);
}

}  // namespace zent::syntax

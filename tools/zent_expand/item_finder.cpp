#include "tools/zent_expand/item_finder.hpp"

#include "syntax/parse/parse_stream.hpp"

namespace zent::expand {

using syntax::Cursor;
using syntax::Delimiter;
using syntax::Span;

namespace {

// The position after the item that starts at `c`: past its first `;` or
// brace group at this level.
Cursor skip_item(Cursor c) {
  while (!c.eof()) {
    if (c.is_punct(';') || c.is_group(Delimiter::Brace)) return c.next();
    c = c.next();
  }
  return c;
}

// True when the item at `c` (past its keywords) ends with a body rather than
// `;`: tells a trait from a trait alias.
bool ends_with_body(Cursor c) {
  while (!c.eof()) {
    if (c.is_punct(';')) return false;
    if (c.is_group(Delimiter::Brace)) return true;
    c = c.next();
  }
  return false;
}

void walk(Cursor c, Span scope, std::vector<FoundItem>& out) {
  while (!c.eof()) {
    if (c.is_punct('#') && c.next().is_punct('!') && c.next().next().is_group(Delimiter::Bracket)) {
      c = c.advance(3);
      continue;
    }
    Cursor begin = c;
    while (c.is_punct('#') && c.next().is_group(Delimiter::Bracket)) c = c.advance(2);
    if (c.is_ident("pub")) {
      c = c.next();
      if (c.is_group(Delimiter::Parenthesis)) c = c.next();
    }
    if (c.is_ident("struct") || c.is_ident("enum") ||
        (c.is_ident("union") && c.next().is_ident() && !syntax::is_keyword(c.next().text()))) {
      out.push_back(FoundItem{ItemKind::DeriveInput, begin, scope});
    } else {
      Cursor k = c;
      if (k.is_ident("unsafe")) k = k.next();
      if (k.is_ident("auto")) k = k.next();
      if (k.is_ident("trait") && ends_with_body(k)) {
        out.push_back(FoundItem{ItemKind::Trait, begin, scope});
      } else if (c.is_ident("mod") && c.next().is_ident() && c.next().next().is_group(Delimiter::Brace)) {
        Cursor body = c.next().next();
        walk(body.inside(), body.stream()[body.token().a].span, out);
        c = body.next();
        continue;
      }
    }
    c = skip_item(c);
  }
}

}  // namespace

std::vector<FoundItem> find_items(const syntax::TokenStream& tokens, Span top_scope) {
  std::vector<FoundItem> out;
  walk(tokens.begin(), top_scope, out);
  return out;
}

}  // namespace zent::expand

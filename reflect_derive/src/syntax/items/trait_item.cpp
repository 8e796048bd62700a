// Trait definitions and the items of their bodies, parsed and printed back.
#include "syntax/items/trait_item.hpp"
#include "syntax/items/item_parts.hpp"
#include "syntax/support/one_of_impl.hpp"

namespace zent::syntax {

template class OneOf<TokenStream, TraitItemConst, TraitItemFn, TraitItemType, TraitItemMacro>;

ItemTrait::ItemTrait() = default;
ItemTrait::ItemTrait(ItemTrait&& other) noexcept = default;
ItemTrait& ItemTrait::operator=(ItemTrait&& other) noexcept = default;
ItemTrait::~ItemTrait() = default;

namespace {

// Bounds after `:` up to one of the words or puncts that end them.
template <class Stop>
void parse_bounds_until(ParseStream& input, Punctuated<TypeParamBound>& bounds, Stop&& stop) {
  // Testing `stop` before each bound allows an empty list, as in `trait A: {}`, and a trailing
  // `+`, as in `trait A: B + {}`. In `B + C where` the loop stores B, `+` and C, then breaks at
  // `where`.
  while (!stop(input)) {
    bounds.push(parse_type_param_bound(input, false, true));
    if (stop(input)) break;
    bounds.push_sep(input.parse_punct("+"));
  }
}

void print_bounds(const Punctuated<TypeParamBound>& bounds, TokenStream& out) {
  print_punctuated(bounds, "+", out, [](const TypeParamBound& b, TokenStream& o) { to_tokens(b, o); });
}

// Copies the tokens from `begin` up to but not including `end`, the next unread one. Both cursors
// must belong to the same stream, with `begin` not after `end`.
TokenStream tokens_between(Cursor begin, Cursor end) {
  TokenStream out;
  out.append(begin.stream(), begin.pos(), end.pos());
  return out;
}

// `const`? `async`? `unsafe`? (`extern` "abi"?)? `fn`
bool peek_signature(Cursor c) {
  // Skips the qualifiers in the order parse_signature reads them, on a copy of the cursor. `const
  // fn` answers true; `const X: T` stops at `X` and answers false.
  if (c.is_ident("const")) c = c.next();
  if (c.is_ident("async")) c = c.next();
  if (c.is_ident("unsafe")) c = c.next();
  if (c.is_ident("extern")) {
    c = c.next();
    // Accepts any literal, while parse_signature takes a string only; `extern 5 fn` passes here
    // and then fails there with an error.
    if (c.is_literal()) c = c.next();
  }
  return c.is_ident("fn");
}

TraitItemFn parse_trait_item_fn(ParseStream& input, Vec<Attribute> attrs) {
  TraitItemFn item;
  item.attrs = std::move(attrs);
  item.sig = parse_signature(input);
  Lookahead lookahead(input);
  if (lookahead.peek_group(Delimiter::Brace)) {
    // Taken before the group is consumed, so `body` includes the braces. The content is skipped
    // without parsing, and the printer appends it as it was.
    Cursor begin = input.cursor();
    input.parse_group(Delimiter::Brace).skip_rest();
    item.body = tokens_between(begin, input.cursor());
  } else if (lookahead.peek_punct(";")) {
    // A method has either `semi` or `body`, and the printer picks between them by `semi`.
    item.semi = input.parse_punct(";");
  } else {
    throw lookahead.error();
  }
  return item;
}

// The where clause can stand on either side of the default: `type A<T> where T: B = C;` or `type
// A<T> = C where T: B;`.
TraitItemType parse_trait_item_type(ParseStream& input, Vec<Attribute> attrs) {
  TraitItemType item;
  item.attrs = std::move(attrs);
  item.type_token = input.parse_keyword("type");
  item.ident = input.parse_ident();
  item.generics = parse_generics(input);
  if (item_detail::peek_colon(input)) {
    // The colon is kept even if no bound follows, so `type A:;` still prints it.
    item.colon = input.parse_punct(":");
    parse_bounds_until(input, item.bounds, [](const ParseStream& s) {
      return s.peek_keyword("where") || s.peek_punct("=") || s.peek_punct(";");
    });
  }
  item.generics.where_clause = parse_optional_where_clause(input);
  if (input.peek_punct("=")) {
    item.eq = input.parse_punct("=");
    item.default_type = parse_type(input);
    // The later place is tried only when the earlier one was empty. With a clause in both, the
    // second `where` is left unread and the `;` below fails.
    if (!item.generics.where_clause && input.peek_keyword("where")) {
      item.generics.where_clause = parse_where_clause(input);
      // Tells the printer on which side of the default the clause belongs.
      item.where_after_default = true;
    }
  }
  item.semi = input.parse_punct(";");
  return item;
}

TraitItemMacro parse_trait_item_macro(ParseStream& input, Vec<Attribute> attrs) {
  TraitItemMacro item;
  item.attrs = std::move(attrs);
  Path path = parse_path(input, PathStyle::Mod);
  item.mac = parse_macro_rest(input, std::move(path));
  // `m! { }` ends at its brace, while `m!(...)` and `m![...]` must be followed by a semicolon.
  if (item.mac.delimiter != Delimiter::Brace) item.semi = input.parse_punct(";");
  return item;
}

}  // namespace

TraitItem parse_trait_item(ParseStream& input) {
  // Marks the start before attributes, visibility and `default`, so that a Verbatim item can copy
  // them too.
  Cursor begin = input.cursor();
  Vec<Attribute> attrs = parse_outer_attributes(input);
  Visibility vis = parse_visibility(input);
  std::optional<Span> defaultness = item_detail::parse_optional_keyword(input, "default");

  TraitItem item;
  Lookahead lookahead(input);
  // peek_signature accepts a bare `fn` as well; asking the lookahead first lets its error mention
  // `fn`.
  if (lookahead.peek_keyword("fn") || peek_signature(input.cursor())) {
    item.kind = TraitItemKind::Fn;
    item.value = parse_trait_item_fn(input, std::move(attrs));
  } else if (lookahead.peek_keyword("const")) {
    // `const` may start a constant or a function. The fork looks past it while `input` stays put,
    // because both parsers below read `const` themselves.
    ParseStream ahead = input.fork();
    ahead.parse_keyword("const");
    Lookahead after(ahead);
    if (after.peek_ident() || after.peek_keyword("_")) {
      TraitItemConst c;
      c.attrs = std::move(attrs);
      c.const_token = input.parse_keyword("const");
      // `const _: T` is allowed, so the name may be `_`.
      c.ident = input.parse_any_ident();
      // Held outside `c`, since it only serves to decide below whether the item can be a Const.
      Generics generics = parse_generics(input);
      c.colon = input.parse_punct(":");
      c.ty = parse_type(input);
      if (input.peek_punct("=")) {
        c.eq = input.parse_punct("=");
        c.default_value = parse_expr(input);
      }
      generics.where_clause = parse_optional_where_clause(input);
      c.semi = input.parse_punct(";");
      // Generic constants are not part of the stable language: kept as
      // written.
      if (generics.lt || generics.where_clause) {
        // The attributes were moved into `c`, which is dropped here, but nothing is lost: the copy
        // from `begin` holds them as tokens.
        item.kind = TraitItemKind::Verbatim;
        item.value = tokens_between(begin, input.cursor());
        return item;
      }
      item.kind = TraitItemKind::Const;
      item.value = std::move(c);
    } else if (after.peek_keyword("async") || after.peek_keyword("unsafe") || after.peek_keyword("extern") ||
               after.peek_keyword("fn")) {
      // Reached when the qualifiers did not match peek_signature. For `const unsafe async fn`,
      // parse_signature takes `const` and `unsafe`, then reports the error at `async`.
      item.kind = TraitItemKind::Fn;
      item.value = parse_trait_item_fn(input, std::move(attrs));
    } else {
      throw after.error();
    }
  } else if (lookahead.peek_keyword("type")) {
    item.kind = TraitItemKind::Type;
    item.value = parse_trait_item_type(input, std::move(attrs));
  } else if (vis.is_inherited() && !defaultness &&
             (lookahead.peek_ident() || lookahead.peek_keyword("self") || lookahead.peek_keyword("super") ||
              lookahead.peek_keyword("crate") || lookahead.peek_punct("::"))) {
    // Open only to items without visibility or `default`, so `pub m!();` ends in the error below.
    item.kind = TraitItemKind::Macro;
    item.value = parse_trait_item_macro(input, std::move(attrs));
  } else {
    throw lookahead.error();
  }
  // The item was still parsed in full, which checks its syntax and finds its end. The parsed node
  // is then replaced by the raw tokens, so that `pub fn f();` or `default type A = B;` prints with
  // its prefix.
  if (!vis.is_inherited() || defaultness) {
    item.kind = TraitItemKind::Verbatim;
    item.value = tokens_between(begin, input.cursor());
  }
  return item;
}

ItemTrait parse_item_trait(ParseStream& input) {
  ItemTrait item;
  item.attrs = parse_outer_attributes(input);
  item.vis = parse_visibility(input);
  item.unsafety = item_detail::parse_optional_keyword(input, "unsafe");
  item.auto_token = item_detail::parse_optional_keyword(input, "auto");
  item.trait_token = input.parse_keyword("trait");
  item.ident = input.parse_ident();
  item.generics = parse_generics(input);
  if (item_detail::peek_colon(input)) {
    // Kept when no supertrait follows, so `trait A: {}` prints its colon again.
    item.colon = input.parse_punct(":");
    parse_bounds_until(input, item.supertraits, [](const ParseStream& s) {
      return s.peek_keyword("where") || s.peek_group(Delimiter::Brace);
    });
  }
  // Must follow parse_generics, which assigns the whole Generics.
  item.generics.where_clause = parse_optional_where_clause(input);
  Cursor group;
  ParseStream content = input.parse_group(Delimiter::Brace, &group);
  item.brace = GroupSpan::of(group);
  // Has to run before the item loop, as inner attributes come first in the body. They join the
  // outer ones in `item.attrs`, and the printer separates the two again. Each pass of the loop
  // consumes an item or throws, so it ends.
  parse_inner_attributes(content, item.attrs);
  while (!content.is_empty()) item.items.push_back(parse_trait_item(content));
  return item;
}

void to_tokens(const TraitItem& item, TokenStream& out) {
  // `kind` selects the accessor, whose result is dereferenced unchecked, so code that changes
  // `value` must set the matching `kind`.
  switch (item.kind) {
    case TraitItemKind::Const: {
      const TraitItemConst& c = *item.as_const();
      outer_to_tokens(c.attrs, out);
      out.ident("const", c.const_token);
      to_tokens(c.ident, out);
      out.punct(':', Spacing::Alone, c.colon);
      to_tokens(c.ty, out);
      // `default_value` is filled whenever `eq` is, which makes the dereference valid.
      if (c.eq) {
        out.punct('=', Spacing::Alone, *c.eq);
        to_tokens(*c.default_value, out);
      }
      out.punct(';', Spacing::Alone, c.semi);
      break;
    }
    case TraitItemKind::Fn: {
      const TraitItemFn& f = *item.as_fn();
      outer_to_tokens(f.attrs, out);
      to_tokens(f.sig, out);
      if (f.semi) {
        out.punct(';', Spacing::Alone, *f.semi);
      } else {
        out.append(f.body);
      }
      break;
    }
    case TraitItemKind::Type: {
      const TraitItemType& t = *item.as_type();
      outer_to_tokens(t.attrs, out);
      out.ident("type", t.type_token);
      to_tokens(t.ident, out);
      to_tokens(t.generics, out);
      if (t.colon) {
        out.punct(':', Spacing::Alone, *t.colon);
        print_bounds(t.bounds, out);
      }
      // One of the two where calls runs, so the clause prints once, on the side it was read from.
      if (!t.where_after_default) item_detail::print_where(t.generics, out);
      if (t.eq) {
        out.punct('=', Spacing::Alone, *t.eq);
        to_tokens(*t.default_type, out);
      }
      if (t.where_after_default) item_detail::print_where(t.generics, out);
      out.punct(';', Spacing::Alone, t.semi);
      break;
    }
    case TraitItemKind::Macro: {
      const TraitItemMacro& m = *item.as_macro();
      outer_to_tokens(m.attrs, out);
      to_tokens(m.mac, out);
      if (m.semi) out.punct(';', Spacing::Alone, *m.semi);
      break;
    }
    case TraitItemKind::Verbatim:
      // No attributes are printed separately here, because the stored tokens begin with them.
      out.append(item.value.get<TokenStream>());
      break;
  }
}

void to_tokens(const ItemTrait& item, TokenStream& out) {
  outer_to_tokens(item.attrs, out);
  to_tokens(item.vis, out);
  item_detail::print_optional_keyword(out, "unsafe", item.unsafety);
  item_detail::print_optional_keyword(out, "auto", item.auto_token);
  out.ident("trait", item.trait_token);
  to_tokens(item.ident, out);
  to_tokens(item.generics, out);
  if (item.colon) {
    out.punct(':', Spacing::Alone, *item.colon);
    print_bounds(item.supertraits, out);
  }
  item_detail::print_where(item.generics, out);
  uint32_t g = item.brace.open_in(out, Delimiter::Brace);
  // The inner attributes go inside the braces, ahead of the items; the call at the top printed the
  // outer ones from the same list.
  inner_to_tokens(item.attrs, out);
  for (const TraitItem& i : item.items) to_tokens(i, out);
  item.brace.close_in(out, g);
}

}  // namespace zent::syntax

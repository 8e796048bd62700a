/*
 * Parses derive inputs, function signatures and traits from a token stream into syntax trees, and
 * prints those trees back as tokens. Each parser consumes its input strictly in source order and
 * stores the spans of keywords, punctuation and delimiters, which the matching to_tokens() reuses.
 * Where the grammar allows a where clause in different places, the printers choose the place from
 * the kind of item or from a recorded flag. Optional tokens double as switches: a printer that
 * finds the span of `=` or `:` goes on to print what follows it. Trait items that the tree has no
 * form for are kept as their original tokens.
 */
#include "syntax/item.hpp"

namespace zent::syntax {

FnArg::FnArg() = default;
FnArg::FnArg(const FnArg& other) = default;
FnArg::FnArg(FnArg&& other) noexcept = default;
// Assignment destroys and rebuilds: the variant's own assignment costs as much
// compile time as all the other special members together.
FnArg& FnArg::operator=(const FnArg& other) {
  // The copy is finished in a temporary before the move assignment destroys anything, so a copy
  // that throws leaves this object as it was.
  if (this != &other) *this = FnArg(other);
  return *this;
}
FnArg& FnArg::operator=(FnArg&& other) noexcept {
  if (this != &other) {
    // Between these two statements no object lives here. The move constructor must therefore stay
    // noexcept, and the self check above keeps the source from being destroyed before it is read.
    this->~FnArg();
    new (this) FnArg(std::move(other));
  }
  return *this;
}
FnArg::~FnArg() = default;
TraitItem::TraitItem() = default;
TraitItem::TraitItem(const TraitItem& other) = default;
TraitItem::TraitItem(TraitItem&& other) noexcept = default;
TraitItem& TraitItem::operator=(const TraitItem& other) {
  if (this != &other) *this = TraitItem(other);
  return *this;
}
TraitItem& TraitItem::operator=(TraitItem&& other) noexcept {
  if (this != &other) {
    this->~TraitItem();
    new (this) TraitItem(std::move(other));
  }
  return *this;
}
TraitItem::~TraitItem() = default;

namespace {

// The span of `word` when it comes next, consumed.
std::optional<Span> parse_optional_keyword(ParseStream& input, std::string_view word) {
  // Absence is not an error and consumes nothing, so callers can try optional words one after
  // another in grammar order.
  if (!input.peek_keyword(word)) return std::nullopt;
  return input.parse_keyword(word);
}

std::optional<Span> parse_optional_punct(ParseStream& input, std::string_view op) {
  if (!input.peek_punct(op)) return std::nullopt;
  return input.parse_punct(op);
}

void keyword(TokenStream& out, std::string_view word, const std::optional<Span>& span) {
  if (span) out.ident(word, *span);
}

// `:` that does not start `::`.
bool peek_colon(const ParseStream& input) { return input.peek_punct(":") && !input.peek_punct("::"); }

template <class T, class Parse>
void parse_terminated(ParseStream& input, Punctuated<T>& list, Parse&& parse) {
  // Reads items up to the end of the stream, so input must be the content of a group and not the
  // stream around it. An empty list and a trailing comma are both accepted: `a, b,` gives two
  // items and two separators, `a, b` two items and one.
  while (!input.is_empty()) {
    list.push(parse(input));
    if (input.is_empty()) break;
    list.push_sep(input.parse_punct(","));
  }
}

template <class T>
void print_commas(const Punctuated<T>& list, TokenStream& out) {
  print_punctuated(list, ",", out, [](const T& item, TokenStream& o) { to_tokens(item, o); });
}

// A where clause prints nothing without predicates; an item still shows the
// `where` it was written with.
void print_where(const Generics& generics, TokenStream& out) {
  if (!generics.where_clause) return;
  if (generics.where_clause->predicates.empty()) {
    out.ident("where", generics.where_clause->where_token);
  } else {
    to_tokens(*generics.where_clause, out);
  }
}

std::optional<Abi> parse_optional_abi(ParseStream& input) {
  if (!input.peek_keyword("extern")) return std::nullopt;
  Abi abi;
  abi.extern_token = input.parse_keyword("extern");
  // The name is optional in Rust: a bare `extern fn` leaves it unset, and abi_to_tokens() then
  // prints the keyword alone.
  if (input.peek_lit_str()) abi.name = input.parse_lit_str();
  return abi;
}

void abi_to_tokens(const Abi& abi, TokenStream& out) {
  out.ident("extern", abi.extern_token);
  if (abi.name) to_tokens(*abi.name, out);
}

// `-> T`, where T may be `impl A + B`.
ReturnType parse_signature_output(ParseStream& input) {
  ReturnType output;
  if (input.peek_punct("->")) {
    output.arrow = input.parse_punct("->");
    output.ty = parse_type(input);
  }
  return output;
}

// Bounds after `:` up to one of the words or puncts that end them.
template <class Stop>
void parse_bounds_until(ParseStream& input, Punctuated<TypeParamBound>& bounds, Stop&& stop) {
  // stop is asked before each bound and again after it, which admits an empty list (`T:`) and a
  // trailing `+` (`A + B +`). It only peeks, so the word that ends the bounds is left for the
  // caller.
  while (!stop(input)) {
    bounds.push(parse_type_param_bound(input, false, true));
    if (stop(input)) break;
    bounds.push_sep(input.parse_punct("+"));
  }
}

void print_bounds(const Punctuated<TypeParamBound>& bounds, TokenStream& out) {
  print_punctuated(bounds, "+", out, [](const TypeParamBound& b, TokenStream& o) { to_tokens(b, o); });
}

TokenStream tokens_between(Cursor begin, Cursor end) {
  TokenStream out;
  // Copies the half-open range from begin up to but not including end. Both cursors must belong to
  // the same stream, because the positions of end are applied to the buffer of begin.
  out.append(begin.stream(), begin.pos(), end.pos());
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// Derive input

Field parse_field_named(ParseStream& input) {
  Field field;
  field.attrs = parse_outer_attributes(input);
  field.vis = parse_visibility(input);
  // `_` is a keyword and not an ordinary name, so an unnamed field such as `_: u8` takes the call
  // that accepts any word.
  field.ident = input.peek_keyword("_") ? input.parse_any_ident() : input.parse_ident();
  field.colon = input.parse_punct(":");
  field.ty = parse_type(input);
  return field;
}

Field parse_field_unnamed(ParseStream& input) {
  Field field;
  field.attrs = parse_outer_attributes(input);
  field.vis = parse_visibility(input);
  field.ty = parse_type(input);
  return field;
}

Fields parse_fields_named(ParseStream& input) {
  Fields fields;
  fields.kind = FieldsKind::Named;
  Cursor group;
  // The content is parsed from its own stream while input moves on past the closing brace. The
  // group cursor is only needed for the spans of the two delimiters, which the printer restores.
  ParseStream content = input.parse_group(Delimiter::Brace, &group);
  fields.group = GroupSpan::of(group);
  parse_terminated(content, fields.fields, parse_field_named);
  return fields;
}

Fields parse_fields_unnamed(ParseStream& input) {
  Fields fields;
  fields.kind = FieldsKind::Unnamed;
  Cursor group;
  ParseStream content = input.parse_group(Delimiter::Parenthesis, &group);
  fields.group = GroupSpan::of(group);
  parse_terminated(content, fields.fields, parse_field_unnamed);
  return fields;
}

Variant parse_variant(ParseStream& input) {
  Variant variant;
  variant.attrs = parse_outer_attributes(input);
  variant.vis = parse_visibility(input);
  variant.ident = input.parse_ident();
  if (input.peek_group(Delimiter::Brace)) {
    variant.fields = parse_fields_named(input);
  } else if (input.peek_group(Delimiter::Parenthesis)) {
    variant.fields = parse_fields_unnamed(input);
  }
  // The discriminant comes after the fields, so `A = 1` and `B(u8) = 2` both end up here.
  if (input.peek_punct("=")) {
    variant.eq = input.parse_punct("=");
    variant.discriminant = parse_expr(input);
  }
  return variant;
}

namespace {

void parse_struct_data(ParseStream& input, DeriveInput& out) {
  std::optional<WhereClause> where_clause;
  Lookahead first(input);
  if (first.peek_keyword("where")) where_clause = parse_where_clause(input);
  Lookahead second(input);
  // Reading a where clause moves the input, which leaves first looking at an outdated position.
  // Without one, first is kept, since it has also been asked about `where` and its error can take
  // that into account.
  Lookahead& lookahead = where_clause ? second : first;
  // A tuple struct has its where clause after the fields, as in `struct A<T>(T) where T: B;`. Once
  // a clause has been read before them, parentheses are no longer accepted here.
  if (!where_clause && lookahead.peek_group(Delimiter::Parenthesis)) {
    out.fields = parse_fields_unnamed(input);
    Lookahead after_fields(input);
    if (after_fields.peek_keyword("where")) where_clause = parse_where_clause(input);
    Lookahead after_where(input);
    Lookahead& last = where_clause ? after_where : after_fields;
    // The semicolon is mandatory after tuple fields. As above, the lookahead used for the error
    // must be the one made after the last thing that was consumed.
    if (!last.peek_punct(";")) throw last.error();
    out.semi = input.parse_punct(";");
  } else if (lookahead.peek_group(Delimiter::Brace)) {
    out.fields = parse_fields_named(input);
  } else if (lookahead.peek_punct(";")) {
    // A unit struct may carry a where clause too, in which case it was read before this semicolon.
    out.fields.kind = FieldsKind::Unit;
    out.semi = input.parse_punct(";");
  } else {
    throw lookahead.error();
  }
  // Stored last because its place depends on the form of the struct. The assignment runs in each
  // successful branch and clears the field when no clause was written.
  out.generics.where_clause = std::move(where_clause);
}

}  // namespace

DeriveInput parse_derive_input(ParseStream& input) {
  DeriveInput out;
  out.attrs = parse_outer_attributes(input);
  out.vis = parse_visibility(input);
  // Attributes and visibility are common to all three kinds and must be consumed first, so that
  // the lookahead stands on the keyword that selects the kind.
  Lookahead lookahead(input);
  if (lookahead.peek_keyword("struct")) {
    out.kind = DataKind::Struct;
    out.keyword = input.parse_keyword("struct");
    out.ident = input.parse_ident();
    out.generics = parse_generics(input);
    parse_struct_data(input, out);
  } else if (lookahead.peek_keyword("enum")) {
    out.kind = DataKind::Enum;
    out.keyword = input.parse_keyword("enum");
    out.ident = input.parse_ident();
    out.generics = parse_generics(input);
    // This has to follow the line above, which replaces generics as a whole and would discard a
    // where clause stored earlier.
    out.generics.where_clause = parse_optional_where_clause(input);
    Cursor group;
    ParseStream content = input.parse_group(Delimiter::Brace, &group);
    out.brace = GroupSpan::of(group);
    parse_terminated(content, out.variants, parse_variant);
  } else if (lookahead.peek_keyword("union")) {
    out.kind = DataKind::Union;
    out.keyword = input.parse_keyword("union");
    out.ident = input.parse_ident();
    out.generics = parse_generics(input);
    out.generics.where_clause = parse_optional_where_clause(input);
    // A union has the same body as a struct with named fields, so it shares that parser and, when
    // printed, the branch for named fields.
    out.fields = parse_fields_named(input);
  } else {
    throw lookahead.error();
  }
  return out;
}

void to_tokens(const Field& field, TokenStream& out) {
  outer_to_tokens(field.attrs, out);
  to_tokens(field.vis, out);
  // A tuple field has no name, and its colon span means nothing then, so both are skipped
  // together.
  if (field.ident) {
    to_tokens(*field.ident, out);
    out.punct(':', Spacing::Alone, field.colon);
  }
  to_tokens(field.ty, out);
}

void to_tokens(const Fields& fields, TokenStream& out) {
  // A unit has no delimiters to print; the semicolon of a unit struct belongs to DeriveInput and
  // is printed there.
  if (fields.kind == FieldsKind::Unit) return;
  Delimiter d = fields.kind == FieldsKind::Named ? Delimiter::Brace : Delimiter::Parenthesis;
  // What open_in() returns must be handed to close_in() after the content has been written, so the
  // two calls enclose everything that belongs inside the group.
  uint32_t g = fields.group.open_in(out, d);
  print_commas(fields.fields, out);
  fields.group.close_in(out, g);
}

void to_tokens(const Variant& variant, TokenStream& out) {
  outer_to_tokens(variant.attrs, out);
  to_tokens(variant.vis, out);
  to_tokens(variant.ident, out);
  to_tokens(variant.fields, out);
  if (variant.eq) {
    out.punct('=', Spacing::Alone, *variant.eq);
    // Dereferenced on the strength of eq alone: code that builds a variant by hand must set both
    // or neither.
    to_tokens(*variant.discriminant, out);
  }
}

void to_tokens(const DeriveInput& input, TokenStream& out) {
  outer_to_tokens(input.attrs, out);
  to_tokens(input.vis, out);
  switch (input.kind) {
    case DataKind::Struct: out.ident("struct", input.keyword); break;
    case DataKind::Enum: out.ident("enum", input.keyword); break;
    case DataKind::Union: out.ident("union", input.keyword); break;
  }
  to_tokens(input.ident, out);
  to_tokens(input.generics, out);
  // Enums keep their content in variants and not in fields, and they end at the closing brace, so
  // they return before the switch on the kind of fields.
  if (input.kind == DataKind::Enum) {
    print_where(input.generics, out);
    uint32_t g = input.brace.open_in(out, Delimiter::Brace);
    print_commas(input.variants, out);
    input.brace.close_in(out, g);
    return;
  }
  // The order mirrors parse_struct_data(): the where clause stands before a brace or a lone
  // semicolon but after tuple parentheses. Printing it elsewhere would give tokens that are not
  // valid Rust.
  switch (input.fields.kind) {
    case FieldsKind::Named:
      print_where(input.generics, out);
      to_tokens(input.fields, out);
      break;
    case FieldsKind::Unnamed:
      to_tokens(input.fields, out);
      print_where(input.generics, out);
      break;
    case FieldsKind::Unit:
      print_where(input.generics, out);
      break;
  }
  if (input.semi) out.punct(';', Spacing::Alone, *input.semi);
}

// ---------------------------------------------------------------------------
// Trait items

namespace {

// What the ecosystem's parser reads as a method receiver: `&`? lifetime?
// `mut`? `self`, not followed by `::` (that is a path pattern).
bool peek_receiver(Cursor c) {
  // The first character of `&&` is also a `&`, hence the second test: `&&self` is not a receiver
  // and is left to the pattern parser.
  if (c.is_punct('&') && !c.is_op("&&")) {
    c = c.next();
    // A lifetime takes two tokens, the apostrophe and the name. For `&'a mut self` the cursor thus
    // moves by one, two and one before it reaches `self`.
    if (c.is_lifetime()) c = c.advance(2);
  }
  if (c.is_ident("mut")) c = c.next();
  return c.is_ident("self") && !c.next().is_op("::");
}

Receiver parse_receiver(ParseStream& input) {
  Receiver r;
  r.ampersand = parse_optional_punct(input, "&");
  if (r.ampersand && input.peek_lifetime()) r.lifetime = input.parse_lifetime();
  r.mutability = parse_optional_keyword(input, "mut");
  r.self_token = input.parse_keyword("self");
  // Only a receiver without `&` can have a type, as in `self: Box<Self>`. After `&self` a colon is
  // left unread, and the caller then fails on it when it expects a comma.
  if (!r.ampersand && peek_colon(input)) {
    r.colon = input.parse_punct(":");
    r.ty = parse_type(input);
  }
  return r;
}

void parse_fn_args(ParseStream& input, Signature& sig) {
  bool has_receiver = false;
  while (!input.is_empty()) {
    std::vector<Attribute> attrs = parse_outer_attributes(input);
    // Tested before the pattern because a bare `...` has none. The variadic is stored apart from
    // the inputs and ends the list, so for `(a: u8, ...)` the inputs keep one argument and the
    // comma after it.
    if (input.peek_punct("...")) {
      Variadic v;
      v.attrs = std::move(attrs);
      v.dots = input.parse_punct("...");
      if (!input.is_empty()) v.comma = input.parse_punct(",");
      sig.variadic = std::move(v);
      break;
    }
    FnArg arg;
    arg.attrs = std::move(attrs);
    if (peek_receiver(input.cursor())) {
      // Parsed before the checks so that their errors can point at the `self` token.
      Receiver r = parse_receiver(input);
      // This check must come first: `(self, self)` also fails the next one, which is meant for a
      // receiver after an ordinary argument, as in `(a: u8, self)`.
      if (has_receiver) throw Error(r.self_token, "unexpected second method receiver");
      if (!sig.inputs.empty()) throw Error(r.self_token, "unexpected method receiver");
      has_receiver = true;
      arg.value = std::move(r);
    } else {
      Pat pat = parse_pattern(input);
      Span colon = input.parse_punct(":");
      // The named form, as in `args: ...`, shows itself only after the colon, when the attributes
      // have already been moved into arg; they are taken back from there.
      if (input.peek_punct("...")) {
        Variadic v;
        v.attrs = std::move(arg.attrs);
        v.pat = std::move(pat);
        v.colon = colon;
        v.dots = input.parse_punct("...");
        if (!input.is_empty()) v.comma = input.parse_punct(",");
        sig.variadic = std::move(v);
        break;
      }
      arg.value = PatType{std::move(pat), colon, parse_type(input)};
    }
    sig.inputs.push(std::move(arg));
    if (input.is_empty()) break;
    sig.inputs.push_sep(input.parse_punct(","));
  }
}

// `const`? `async`? `unsafe`? (`extern` "abi"?)? `fn`
bool peek_signature(Cursor c) {
  // Walks a copy of the cursor over the qualifiers in the one order Rust allows and consumes
  // nothing. The final `fn` decides, so `const fn f()` is a signature while `const N: u8` is not.
  if (c.is_ident("const")) c = c.next();
  if (c.is_ident("async")) c = c.next();
  if (c.is_ident("unsafe")) c = c.next();
  if (c.is_ident("extern")) {
    c = c.next();
    if (c.is_literal()) c = c.next();
  }
  return c.is_ident("fn");
}

TraitItemFn parse_trait_item_fn(ParseStream& input, std::vector<Attribute> attrs) {
  TraitItemFn item;
  item.attrs = std::move(attrs);
  item.sig = parse_signature(input);
  Lookahead lookahead(input);
  if (lookahead.peek_group(Delimiter::Brace)) {
    Cursor body = input.parse_token_tree();
    // The body is not parsed. next() steps over the whole group, so this range copies the braces
    // along with everything between them.
    item.body.append(body.stream(), body.pos(), body.next().pos());
  } else if (lookahead.peek_punct(";")) {
    item.semi = input.parse_punct(";");
  } else {
    throw lookahead.error();
  }
  return item;
}

TraitItemType parse_trait_item_type(ParseStream& input, std::vector<Attribute> attrs) {
  TraitItemType item;
  item.attrs = std::move(attrs);
  item.type_token = input.parse_keyword("type");
  item.ident = input.parse_ident();
  item.generics = parse_generics(input);
  if (peek_colon(input)) {
    item.colon = input.parse_punct(":");
    // `=` and `;` are stops besides `where` because an associated type may have a default or end
    // directly after its bounds.
    parse_bounds_until(input, item.bounds, [](const ParseStream& s) {
      return s.peek_keyword("where") || s.peek_punct("=") || s.peek_punct(";");
    });
  }
  item.generics.where_clause = parse_optional_where_clause(input);
  if (input.peek_punct("=")) {
    item.eq = input.parse_punct("=");
    item.default_type = parse_type(input);
    // Rust allows the where clause before or after the default. The second place is tried only if
    // the first was empty, and the flag lets the printer put `type A = B where C: D;` back in the
    // same order.
    if (!item.generics.where_clause && input.peek_keyword("where")) {
      item.generics.where_clause = parse_where_clause(input);
      item.where_after_default = true;
    }
  }
  item.semi = input.parse_punct(";");
  return item;
}

TraitItemMacro parse_trait_item_macro(ParseStream& input, std::vector<Attribute> attrs) {
  TraitItemMacro item;
  item.attrs = std::move(attrs);
  Path path = parse_path(input, PathStyle::Mod);
  item.mac = parse_macro_rest(input, std::move(path));
  // A macro call in braces ends at its brace, while `m!(..)` and `m![..]` need a semicolon to end
  // the item.
  if (item.mac.delimiter != Delimiter::Brace) item.semi = input.parse_punct(";");
  return item;
}

}  // namespace

Signature parse_signature(ParseStream& input) {
  Signature sig;
  sig.constness = parse_optional_keyword(input, "const");
  sig.asyncness = parse_optional_keyword(input, "async");
  sig.unsafety = parse_optional_keyword(input, "unsafe");
  sig.abi = parse_optional_abi(input);
  sig.fn_token = input.parse_keyword("fn");
  sig.ident = input.parse_ident();
  sig.generics = parse_generics(input);
  Cursor group;
  ParseStream content = input.parse_group(Delimiter::Parenthesis, &group);
  sig.paren = GroupSpan::of(group);
  parse_fn_args(content, sig);
  sig.output = parse_signature_output(input);
  // In the source the clause follows the return type, so it can only be added to generics after
  // the output has been read.
  sig.generics.where_clause = parse_optional_where_clause(input);
  return sig;
}

TraitItem parse_trait_item(ParseStream& input) {
  // Taken before the attributes, so that an item kept as tokens includes its attributes,
  // visibility and `default`.
  Cursor begin = input.cursor();
  std::vector<Attribute> attrs = parse_outer_attributes(input);
  Visibility vis = parse_visibility(input);
  std::optional<Span> defaultness = parse_optional_keyword(input, "default");

  TraitItem item;
  Lookahead lookahead(input);
  // This comes before the test for `const`, which is also the first word of a `const fn`.
  if (lookahead.peek_keyword("fn") || peek_signature(input.cursor())) {
    item.kind = TraitItemKind::Fn;
    item.value = parse_trait_item_fn(input, std::move(attrs));
  } else if (lookahead.peek_keyword("const")) {
    // The word after `const` tells a constant from a function. The fork reads ahead to it while
    // input stays on `const`, whose span the branches below still need.
    ParseStream ahead = input.fork();
    ahead.parse_keyword("const");
    Lookahead after(ahead);
    if (after.peek_ident() || after.peek_keyword("_")) {
      TraitItemConst c;
      c.attrs = std::move(attrs);
      c.const_token = input.parse_keyword("const");
      c.ident = input.parse_any_ident();
      // Kept in a local because the constant's node has no use for generics; they are read to get
      // past them and to choose between Const and Verbatim below.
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
        item.kind = TraitItemKind::Verbatim;
        item.value = tokens_between(begin, input.cursor());
        return item;
      }
      item.kind = TraitItemKind::Const;
      item.value = std::move(c);
    } else if (after.peek_keyword("async") || after.peek_keyword("unsafe") || after.peek_keyword("extern") ||
               after.peek_keyword("fn")) {
      item.kind = TraitItemKind::Fn;
      item.value = parse_trait_item_fn(input, std::move(attrs));
    } else {
      throw after.error();
    }
  } else if (lookahead.peek_keyword("type")) {
    item.kind = TraitItemKind::Type;
    // A macro call has neither visibility nor `default`; with one of them in front, a path is an
    // error and not a macro.
    item.value = parse_trait_item_type(input, std::move(attrs));
  } else if (vis.is_inherited() && !defaultness &&
             (lookahead.peek_ident() || lookahead.peek_keyword("self") || lookahead.peek_keyword("super") ||
              lookahead.peek_keyword("crate") || lookahead.peek_punct("::"))) {
    item.kind = TraitItemKind::Macro;
    item.value = parse_trait_item_macro(input, std::move(attrs));
  } else {
    throw lookahead.error();
  }
  // The tree has no place for these two qualifiers. The item is still parsed in full, which checks
  // it and finds its end; then the parsed value is replaced by the tokens from begin on, so `pub
  // fn f();` prints as it was written.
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
  item.unsafety = parse_optional_keyword(input, "unsafe");
  item.auto_token = parse_optional_keyword(input, "auto");
  item.trait_token = input.parse_keyword("trait");
  item.ident = input.parse_ident();
  item.generics = parse_generics(input);
  if (peek_colon(input)) {
    item.colon = input.parse_punct(":");
    // The stops are the two things that can follow the supertraits, a where clause or the body.
    parse_bounds_until(input, item.supertraits, [](const ParseStream& s) {
      return s.peek_keyword("where") || s.peek_group(Delimiter::Brace);
    });
  }
  item.generics.where_clause = parse_optional_where_clause(input);
  Cursor group;
  ParseStream content = input.parse_group(Delimiter::Brace, &group);
  item.brace = GroupSpan::of(group);
  // Inner attributes are written inside the braces but join the outer ones in the same list. They
  // must be read before the items, and the printer separates the two kinds again.
  parse_inner_attributes(content, item.attrs);
  while (!content.is_empty()) item.items.push_back(parse_trait_item(content));
  return item;
}

void to_tokens(const Receiver& r, TokenStream& out) {
  if (r.ampersand) {
    out.punct('&', Spacing::Alone, *r.ampersand);
    // A lifetime has a meaning only after `&`, so one stored without an ampersand would not be
    // printed.
    if (r.lifetime) to_tokens(*r.lifetime, out);
  }
  keyword(out, "mut", r.mutability);
  out.ident("self", r.self_token);
  if (r.colon) {
    out.punct(':', Spacing::Alone, *r.colon);
    to_tokens(*r.ty, out);
  }
}

void to_tokens(const FnArg& arg, TokenStream& out) {
  outer_to_tokens(arg.attrs, out);
  if (const Receiver* r = arg.receiver()) {
    to_tokens(*r, out);
  } else {
    // An argument that is not a receiver must hold a typed pattern; a default constructed FnArg
    // has to be given its value before it is printed.
    const PatType& t = *arg.typed();
    to_tokens(t.pat, out);
    out.punct(':', Spacing::Alone, t.colon);
    to_tokens(t.ty, out);
  }
}

void to_tokens(const Signature& sig, TokenStream& out) {
  keyword(out, "const", sig.constness);
  keyword(out, "async", sig.asyncness);
  keyword(out, "unsafe", sig.unsafety);
  if (sig.abi) abi_to_tokens(*sig.abi, out);
  out.ident("fn", sig.fn_token);
  to_tokens(sig.ident, out);
  to_tokens(sig.generics, out);
  uint32_t g = sig.paren.open_in(out, Delimiter::Parenthesis);
  print_commas(sig.inputs, out);
  // No comma is added here between the last argument and the variadic. It has to come from the
  // separator stored in the inputs, so a signature built by hand needs that trailing separator.
  if (sig.variadic) {
    const Variadic& v = *sig.variadic;
    outer_to_tokens(v.attrs, out);
    if (v.pat) {
      to_tokens(*v.pat, out);
      out.punct(':', Spacing::Alone, v.colon);
    }
    out.op("...", v.dots);
    if (v.comma) out.punct(',', Spacing::Alone, *v.comma);
  }
  sig.paren.close_in(out, g);
  to_tokens(sig.output, out);
  // Printed after the return type, its only valid place, which is why printing the generics above
  // must not be relied on for it.
  print_where(sig.generics, out);
}

void to_tokens(const TraitItem& item, TokenStream& out) {
  // The kind selects the accessor, whose result is dereferenced unchecked, so kind and value must
  // be changed together.
  switch (item.kind) {
    case TraitItemKind::Const: {
      const TraitItemConst& c = *item.as_const();
      outer_to_tokens(c.attrs, out);
      out.ident("const", c.const_token);
      to_tokens(c.ident, out);
      out.punct(':', Spacing::Alone, c.colon);
      to_tokens(c.ty, out);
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
      // Exactly one of the two ends a method: without a semicolon the stored body, braces
      // included, is appended.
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
      // The flag puts the clause on the side of the default where it was written; only one of the
      // two calls runs.
      if (!t.where_after_default) print_where(t.generics, out);
      if (t.eq) {
        out.punct('=', Spacing::Alone, *t.eq);
        to_tokens(*t.default_type, out);
      }
      if (t.where_after_default) print_where(t.generics, out);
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
      // These tokens already contain the attributes and the closing semicolon or body, so nothing
      // is printed around them.
      out.append(std::get<TokenStream>(item.value));
      break;
  }
}

void to_tokens(const ItemTrait& item, TokenStream& out) {
  outer_to_tokens(item.attrs, out);
  to_tokens(item.vis, out);
  keyword(out, "unsafe", item.unsafety);
  keyword(out, "auto", item.auto_token);
  out.ident("trait", item.trait_token);
  to_tokens(item.ident, out);
  to_tokens(item.generics, out);
  if (item.colon) {
    out.punct(':', Spacing::Alone, *item.colon);
    print_bounds(item.supertraits, out);
  }
  print_where(item.generics, out);
  uint32_t g = item.brace.open_in(out, Delimiter::Brace);
  // Printed between open_in() and the items, since Rust accepts `#![..]` only at the start of the
  // body; the outer attributes of the same list were printed first of all.
  inner_to_tokens(item.attrs, out);
  for (const TraitItem& i : item.items) to_tokens(i, out);
  item.brace.close_in(out, g);
}

}  // namespace zent::syntax

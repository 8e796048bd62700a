// The input of a derive: fields, variants, and the struct, enum or union
// around them, parsed and printed back.
#include "syntax/items/derive_input.hpp"
#include "syntax/items/item_parts.hpp"

namespace zent::syntax {

DeriveInput::DeriveInput() = default;
DeriveInput::DeriveInput(DeriveInput&& other) noexcept = default;
DeriveInput& DeriveInput::operator=(DeriveInput&& other) noexcept = default;
DeriveInput::~DeriveInput() = default;

namespace {

// Reads items until the stream is used up, so it must be given the content of a group, not a
// stream with more tokens after the list. The comma is required between items and optional after
// the last one: `A, B` gives two items and one separator, `A, B,` two and two. An empty stream
// leaves the list empty.
template <class T, class Parse>
void parse_terminated(ParseStream& input, Punctuated<T>& list, Parse&& parse) {
  while (!input.is_empty()) {
    list.push(parse(input));
    // Without this second check the last item would need a comma after it.
    if (input.is_empty()) break;
    list.push_sep(input.parse_punct(","));
  }
}

// `{ a: A, b: B }` or `(A, B)`.
Fields parse_fields_in(ParseStream& input, FieldsKind kind, Delimiter delimiter, Field (*parse_field)(ParseStream&)) {
  // `input` moves past the whole group in one step, while the fields are read from `content`. The
  // group's spans are kept so that the printer can put the same delimiters back.
  Fields fields;
  fields.kind = kind;
  Cursor group;
  ParseStream content = input.parse_group(delimiter, &group);
  fields.group = GroupSpan::of(group);
  parse_terminated(content, fields.fields, parse_field);
  return fields;
}

template <class T>
void print_commas(const Punctuated<T>& list, TokenStream& out) {
  print_punctuated(list, ",", out, [](const T& item, TokenStream& o) { to_tokens(item, o); });
}

}  // namespace

Field parse_field_named(ParseStream& input) {
  Field field;
  field.attrs = parse_outer_attributes(input);
  field.vis = parse_visibility(input);
  // `_` is peeked as a keyword, so a field written `_: T` takes parse_any_ident; other names go
  // through parse_ident.
  field.ident = input.peek_keyword("_") ? input.parse_any_ident() : input.parse_ident();
  field.colon = input.parse_punct(":");
  field.ty = parse_type(input);
  return field;
}

// `ident` stays unset, which is how to_tokens knows to print no name and no colon.
Field parse_field_unnamed(ParseStream& input) {
  Field field;
  field.attrs = parse_outer_attributes(input);
  field.vis = parse_visibility(input);
  field.ty = parse_type(input);
  return field;
}

Fields parse_fields_named(ParseStream& input) {
  return parse_fields_in(input, FieldsKind::Named, Delimiter::Brace, parse_field_named);
}

Fields parse_fields_unnamed(ParseStream& input) {
  return parse_fields_in(input, FieldsKind::Unnamed, Delimiter::Parenthesis, parse_field_unnamed);
}

Variant parse_variant(ParseStream& input) {
  Variant variant;
  variant.attrs = parse_outer_attributes(input);
  variant.vis = parse_visibility(input);
  variant.ident = input.parse_ident();
  // With neither group next, `fields` keeps its default kind, Unit, so `A = 3` goes straight on to
  // the discriminant.
  if (input.peek_group(Delimiter::Brace)) {
    variant.fields = parse_fields_named(input);
  } else if (input.peek_group(Delimiter::Parenthesis)) {
    variant.fields = parse_fields_unnamed(input);
  }
  if (input.peek_punct("=")) {
    // Set `eq` and `discriminant` together: the printer tests `eq` alone before it dereferences
    // the discriminant.
    variant.eq = input.parse_punct("=");
    variant.discriminant = parse_expr(input);
  }
  return variant;
}

namespace {

// Reads what follows the generics. The where clause stands before a braced body or a unit struct's
// `;`, but after a tuple body: `struct S<T> where T: A { x: T }` against `struct S<T>(T) where T:
// A;`.
void parse_struct_data(ParseStream& input, DeriveInput& out) {
  Maybe<WhereClause> where_clause;
  Lookahead first(input);
  if (first.peek_keyword("where")) where_clause = parse_where_clause(input);
  Lookahead second(input);
  // Once a where clause is consumed, `first` describes a position already passed, so `second`
  // takes over. Otherwise both stand at the same token, and `first` is kept because it has also
  // been asked about `where`, which belongs in its error.
  Lookahead& lookahead = where_clause ? second : first;
  // Parentheses are tried only when no where clause came first; `struct S where T: A (T);` ends in
  // the error below.
  if (!where_clause && lookahead.peek_group(Delimiter::Parenthesis)) {
    out.fields = parse_fields_unnamed(input);
    Lookahead after_fields(input);
    if (after_fields.peek_keyword("where")) where_clause = parse_where_clause(input);
    Lookahead after_where(input);
    // The same choice as above, now for the tokens after the tuple fields.
    Lookahead& last = where_clause ? after_where : after_fields;
    if (!last.peek_punct(";")) throw last.error();
    out.semi = input.parse_punct(";");
  } else if (lookahead.peek_group(Delimiter::Brace)) {
    out.fields = parse_fields_named(input);
  } else if (lookahead.peek_punct(";")) {
    out.fields.kind = FieldsKind::Unit;
    out.semi = input.parse_punct(";");
  } else {
    throw lookahead.error();
  }
  // Touches only the where clause, so the parameters that parse_generics stored earlier stay.
  out.generics.where_clause = std::move(where_clause);
}

}  // namespace

// Stops right after the item; tokens that follow stay in `input` for the caller. The three
// keywords are tried on one lookahead so that its error can name them all.
DeriveInput parse_derive_input(ParseStream& input) {
  DeriveInput out;
  out.attrs = parse_outer_attributes(input);
  out.vis = parse_visibility(input);
  Lookahead lookahead(input);
  if (lookahead.peek_keyword("struct")) {
    out.kind = DataKind::Struct;
    out.keyword = input.parse_keyword("struct");
    out.ident = input.parse_ident();
    // Has to run before parse_struct_data: this assignment replaces the whole Generics, including
    // a where clause set earlier.
    out.generics = parse_generics(input);
    parse_struct_data(input, out);
  } else if (lookahead.peek_keyword("enum")) {
    out.kind = DataKind::Enum;
    out.keyword = input.parse_keyword("enum");
    out.ident = input.parse_ident();
    out.generics = parse_generics(input);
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
    // Goes straight to the braced form, so a union with a tuple or unit body fails here.
    out.fields = parse_fields_named(input);
  } else {
    throw lookahead.error();
  }
  return out;
}

void to_tokens(const Field& field, TokenStream& out) {
  outer_to_tokens(field.attrs, out);
  to_tokens(field.vis, out);
  if (field.ident) {
    to_tokens(*field.ident, out);
    out.punct(':', Spacing::Alone, field.colon);
  }
  to_tokens(field.ty, out);
}

void to_tokens(const Fields& fields, TokenStream& out) {
  // A unit struct or variant prints no delimiters, while an empty tuple body has kind Unnamed and
  // still prints `()`.
  if (fields.kind == FieldsKind::Unit) return;
  Delimiter d = fields.kind == FieldsKind::Named ? Delimiter::Brace : Delimiter::Parenthesis;
  // `g` ties the opening to its close_in; what is printed between the two calls lands inside the
  // group.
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
  // An enum keeps its body in `brace` and `variants`. Its `fields` are still Unit from the
  // default, so it must return before the switch below.
  if (input.kind == DataKind::Enum) {
    item_detail::print_where(input.generics, out);
    uint32_t g = input.brace.open_in(out, Delimiter::Brace);
    print_commas(input.variants, out);
    input.brace.close_in(out, g);
    return;
  }
  // The where clause is printed apart from the generics because its place depends on the shape,
  // the reverse of the choice in parse_struct_data.
  switch (input.fields.kind) {
    case FieldsKind::Named:
      item_detail::print_where(input.generics, out);
      to_tokens(input.fields, out);
      break;
    case FieldsKind::Unnamed:
      to_tokens(input.fields, out);
      item_detail::print_where(input.generics, out);
      break;
    case FieldsKind::Unit:
      item_detail::print_where(input.generics, out);
      break;
  }
  // Unset after a braced struct or a union, so nothing is printed for them.
  if (input.semi) out.punct(';', Spacing::Alone, *input.semi);
}

}  // namespace zent::syntax

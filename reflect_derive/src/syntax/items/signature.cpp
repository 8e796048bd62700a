/*
 * Parses a function signature into spans and nodes, and prints it back in the same order.
 * parse_signature reads the qualifiers, name and generics, hands the content of the parentheses to
 * parse_fn_args, then reads the return type and the where clause. Each argument becomes a receiver
 * or a typed pattern, chosen by looking ahead on a cursor before anything is consumed; a variadic
 * ends the list and is stored apart from it. Absent optional parts stay unset, and the printers
 * skip them.
 */
#include "syntax/items/signature.hpp"

#include "syntax/items/item_parts.hpp"
#include "syntax/support/one_of_impl.hpp"

namespace zent::syntax {

template class OneOf<Receiver, PatType>;

Signature::Signature() = default;
Signature::Signature(const Signature& other) = default;
Signature::Signature(Signature&& other) noexcept = default;
// Copies, then moves: member-wise copy assignment would compile every
// member's own copy assignment for a use nobody makes often.
Signature& Signature::operator=(const Signature& other) {
  // The temporary is an rvalue, so this calls the move assignment below and does not recurse. If
  // the copy throws, `*this` is still unchanged.
  if (this != &other) *this = Signature(other);
  return *this;
}
Signature& Signature::operator=(Signature&& other) noexcept = default;
Signature::~Signature() = default;

namespace {

std::optional<Span> parse_optional_punct(ParseStream& input, std::string_view op) {
  if (!input.peek_punct(op)) return std::nullopt;
  return input.parse_punct(op);
}

Maybe<Abi> parse_optional_abi(ParseStream& input) {
  if (!input.peek_keyword("extern")) return std::nullopt;
  Abi abi;
  abi.extern_token = input.parse_keyword("extern");
  // The name is optional: a bare `extern` gives an Abi without one.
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

// What the ecosystem's parser reads as a method receiver: `&`? lifetime?
// `mut`? `self`, not followed by `::` (that is a path pattern).
bool peek_receiver(Cursor c) {
  // Walks a copy of the cursor, so nothing is consumed. `&&self` is refused here and left to the
  // pattern parser.
  if (c.is_punct('&') && !c.is_op("&&")) {
    c = c.next();
    // A lifetime takes two cursor steps. For `&'a mut self` the walk is one step for `&`, two for
    // `'a`, one for `mut`, and then it stands on `self`.
    if (c.is_lifetime()) c = c.advance(2);
  }
  // `mut x: T` also passes this step but ends on `x`, so the answer is false and the argument is
  // read as a pattern from its start.
  if (c.is_ident("mut")) c = c.next();
  return c.is_ident("self") && !c.next().is_op("::");
}

// Expects peek_receiver to have said yes at this position.
Receiver parse_receiver(ParseStream& input) {
  Receiver r;
  r.ampersand = parse_optional_punct(input, "&");
  if (r.ampersand && input.peek_lifetime()) r.lifetime = input.parse_lifetime();
  r.mutability = item_detail::parse_optional_keyword(input, "mut");
  r.self_token = input.parse_keyword("self");
  // A type is read only for a receiver without `&`. In `&self: T` the colon stays unread, and
  // parse_fn_args then fails where it wants a comma.
  if (!r.ampersand && item_detail::peek_colon(input)) {
    r.colon = input.parse_punct(":");
    r.ty = parse_type(input);
  }
  return r;
}

void parse_fn_args(ParseStream& input, Signature& sig) {
  bool has_receiver = false;
  while (!input.is_empty()) {
    // Read before the kind of argument is known, then moved into whichever node follows.
    Vec<Attribute> attrs = parse_outer_attributes(input);
    if (input.peek_punct("...")) {
      Variadic v;
      v.attrs = std::move(attrs);
      v.dots = input.parse_punct("...");
      // The trailing comma belongs to the Variadic, since `inputs` has no item for it to follow.
      if (!input.is_empty()) v.comma = input.parse_punct(",");
      sig.variadic = std::move(v);
      break;
    }
    FnArg arg;
    arg.attrs = std::move(attrs);
    if (peek_receiver(input.cursor())) {
      Receiver r = parse_receiver(input);
      // This test must come first. After `self, self` the list is not empty either, so the next
      // test would give the less exact message; that one is for `x: T, self`.
      if (has_receiver) throw Error(r.self_token, "unexpected second method receiver");
      if (!sig.inputs.empty()) throw Error(r.self_token, "unexpected method receiver");
      has_receiver = true;
      arg.value = std::move(r);
    } else {
      Pat pat = parse_pattern(input);
      Span colon = input.parse_punct(":");
      // `args: ...` looks like a typed argument up to the colon, so the pattern, the colon and the
      // attributes already in `arg` are moved over to the Variadic.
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
    // For `a: T, ...` this comma is stored in `inputs`, giving one item and one separator, so the
    // printer adds none of its own before the dots.
    sig.inputs.push_sep(input.parse_punct(","));
  }
}

}  // namespace

// The qualifiers are accepted in this order only: `unsafe async fn` takes `unsafe`, finds no
// `extern`, and fails at `async`, where `fn` is required.
Signature parse_signature(ParseStream& input) {
  Signature sig;
  sig.constness = item_detail::parse_optional_keyword(input, "const");
  sig.asyncness = item_detail::parse_optional_keyword(input, "async");
  sig.unsafety = item_detail::parse_optional_keyword(input, "unsafe");
  sig.abi = parse_optional_abi(input);
  sig.fn_token = input.parse_keyword("fn");
  sig.ident = input.parse_ident();
  sig.generics = parse_generics(input);
  Cursor group;
  ParseStream content = input.parse_group(Delimiter::Parenthesis, &group);
  sig.paren = GroupSpan::of(group);
  parse_fn_args(content, sig);
  sig.output = parse_signature_output(input);
  // Comes after the return type, and after parse_generics, whose assignment would otherwise
  // overwrite it.
  sig.generics.where_clause = parse_optional_where_clause(input);
  return sig;
}

void to_tokens(const Receiver& r, TokenStream& out) {
  if (r.ampersand) {
    out.punct('&', Spacing::Alone, *r.ampersand);
    if (r.lifetime) to_tokens(*r.lifetime, out);
  }
  item_detail::print_optional_keyword(out, "mut", r.mutability);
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
    // Code that builds an FnArg by hand must fill `value`: without a receiver, typed() is
    // dereferenced unchecked.
    const PatType& t = *arg.typed();
    to_tokens(t.pat, out);
    out.punct(':', Spacing::Alone, t.colon);
    to_tokens(t.ty, out);
  }
}

void to_tokens(const Signature& sig, TokenStream& out) {
  item_detail::print_optional_keyword(out, "const", sig.constness);
  item_detail::print_optional_keyword(out, "async", sig.asyncness);
  item_detail::print_optional_keyword(out, "unsafe", sig.unsafety);
  if (sig.abi) abi_to_tokens(*sig.abi, out);
  out.ident("fn", sig.fn_token);
  to_tokens(sig.ident, out);
  to_tokens(sig.generics, out);
  uint32_t g = sig.paren.open_in(out, Delimiter::Parenthesis);
  print_punctuated(sig.inputs, ",", out, [](const FnArg& arg, TokenStream& o) { to_tokens(arg, o); });
  // Printed before close_in, so that the variadic stays inside the parentheses.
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
  item_detail::print_where(sig.generics, out);
}

}  // namespace zent::syntax

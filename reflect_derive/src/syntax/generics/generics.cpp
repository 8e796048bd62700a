/*
 * Turns generic parameter lists and where clauses into typed values and prints them back as
 * tokens. The parsers read one stream from left to right: parse_generics hands each entry to
 * parse_generic_param, which picks the lifetime, type or const form by peeking, while
 * parse_where_clause works through parse_where_predicate. A where clause is not read by
 * parse_generics, so the caller parses it and stores it in the Generics. Printing funnels the
 * full, impl and type forms through print_generics, which differs only by mode, and split_for_impl
 * packs the last two as views.
 */
#include "syntax/generics/generics.hpp"

#include "syntax/expr/expr.hpp"
#include "syntax/parse/peek.hpp"
#include "syntax/support/one_of_impl.hpp"

namespace zent::syntax {

// These definitions answer the extern template declarations in the header; without them, users of
// the two variants would fail to link.
template class OneOf<LifetimeParam, TypeParam, ConstParam>;
template class OneOf<PredicateLifetime, PredicateType>;

Generics::Generics() = default;
Generics::Generics(const Generics& other) = default;
Generics::Generics(Generics&& other) noexcept = default;
// Assignment destroys and rebuilds, which compiles no member's assignment.
Generics& Generics::operator=(const Generics& other) {
  // The copy is complete before this value is touched, so a copy that throws leaves the old
  // contents in place. The temporary then goes through the move assignment below.
  if (this != &other) *this = Generics(other);
  return *this;
}
Generics& Generics::operator=(Generics&& other) noexcept {
  if (this != &other) {
    // `other` may live inside this value.
    Generics taken(std::move(other));
    // Between these two lines no live object exists here. That is sound because the move
    // constructor is noexcept, so the rebuild cannot be abandoned halfway.
    this->~Generics();
    new (this) Generics(std::move(taken));
  }
  return *this;
}
Generics::~Generics() = default;

size_t Generics::type_param_count() const {
  size_t n = 0;
  for (const GenericParam& p : params.items) n += p.type() != nullptr;
  return n;
}

size_t Generics::lifetime_count() const {
  size_t n = 0;
  for (const GenericParam& p : params.items) n += p.lifetime() != nullptr;
  return n;
}

TypeParam parse_type_param(ParseStream& input) {
  TypeParam param;
  // Finds nothing when called from parse_generic_param, which has already read the attributes and
  // stores them afterwards; a direct caller gets them from here.
  param.attrs = parse_outer_attr_tokens(input);
  param.ident = input.parse_ident();
  if (input.peek_punct(":")) {
    param.colon = input.parse_punct(":");
    for (;;) {
      // Tested before every bound, so `T:` with no bound and `T: A +` with a trailing plus are
      // both accepted.
      if (input.peek_punct(",") || input.peek_punct(">") || input.peek_punct("=")) break;
      param.bounds.push(parse_type_param_bound(input, false, true));
      if (!input.peek_punct("+")) break;
      param.bounds.push_sep(input.parse_punct("+"));
    }
  }
  if (input.peek_punct("=")) {
    param.eq = input.parse_punct("=");
    param.default_type = parse_type(input);
  }
  return param;
}

ConstParam parse_const_param(ParseStream& input) {
  TokenStream attrs = parse_outer_attr_tokens(input);
  // Each piece up to the colon is read into a local in source order; the type is read last, inside
  // the braced initialiser, once the colon is consumed.
  Span const_token = input.parse_keyword("const");
  Ident ident = input.parse_ident();
  Span colon = input.parse_punct(":");
  ConstParam param{std::move(attrs), const_token, std::move(ident), colon, parse_type(input), std::nullopt, nullptr};
  if (input.peek_punct("=")) {
    param.eq = input.parse_punct("=");
    param.default_value = parse_const_argument(input);
  }
  return param;
}

GenericParam parse_generic_param(ParseStream& input) {
  // Attributes have to come off first, since they stand before the token that tells the three
  // forms apart. Each branch then puts them into the parameter it built.
  TokenStream attrs = parse_outer_attr_tokens(input);
  if (input.peek_lifetime()) {
    LifetimeParam param = parse_lifetime_param(input);
    param.attrs = std::move(attrs);
    return GenericParam{std::move(param)};
  }
  if (input.peek_ident()) {
    TypeParam param = parse_type_param(input);
    param.attrs = std::move(attrs);
    return GenericParam{std::move(param)};
  }
  if (input.peek_keyword("const")) {
    ConstParam param = parse_const_param(input);
    param.attrs = std::move(attrs);
    return GenericParam{std::move(param)};
  }
  // `_` becomes a TypeParam with that identifier and no bounds or default, as parse_type_param is
  // not used for it.
  if (input.peek_keyword("_")) {
    TypeParam underscore;
    underscore.attrs = std::move(attrs);
    underscore.ident = input.parse_any_ident();
    return GenericParam{std::move(underscore)};
  }
  // The same three tests have failed above, so their results are ignored; they are repeated to
  // tell the lookahead what was expected before it builds the error.
  Lookahead lookahead(input);
  lookahead.peek_lifetime();
  lookahead.peek_ident();
  lookahead.peek_keyword("const");
  throw lookahead.error();
}

Generics parse_generics(ParseStream& input) {
  Generics generics;
  // Without `<` nothing is consumed and lt and gt stay unset. For `<>` both are set but params is
  // empty, and printing then gives nothing.
  if (!input.peek_punct("<")) return generics;
  generics.lt = input.parse_punct("<");
  for (;;) {
    if (input.peek_punct(">")) break;
    generics.params.push(parse_generic_param(input));
    // After a parameter only `>` or a comma may follow. The test at the top of the loop then lets
    // `<T,>` end after its comma.
    if (input.peek_punct(">")) break;
    generics.params.push_sep(input.parse_punct(","));
  }
  generics.gt = input.parse_punct(">");
  return generics;
}

namespace {

// Where a list of bounds in a where clause ends.
bool ends_bounds(const ParseStream& input, bool lone_colon_only) {
  // With lone_colon_only a `::` does not end the list, because a bound or predicate may start with
  // a global path such as `::std::fmt::Debug`. Lifetime bounds cannot, so any colon ends them.
  Cursor c = input.cursor();
  return c.eof() || c.is_group(Delimiter::Brace) || c.is_punct(',') || c.is_punct(';') ||
         (lone_colon_only ? peek::lone_colon(c) : c.is_punct(':')) || c.is_punct('=');
}

}  // namespace

WherePredicate parse_where_predicate(ParseStream& input) {
  Cursor c = input.cursor();
  // A lifetime alone does not decide the form; the colon after it must be there too. Anything else
  // is read as a bounded type, optionally behind `for<..>`.
  if (c.is_lifetime() && peek::after_lifetime(c).is_punct(':')) {
    PredicateLifetime p;
    p.lifetime = input.parse_lifetime();
    p.colon = input.parse_punct(":");
    for (;;) {
      if (ends_bounds(input, false)) break;
      p.bounds.push(input.parse_lifetime());
      if (!input.peek_punct("+")) break;
      p.bounds.push_sep(input.parse_punct("+"));
    }
    return WherePredicate{std::move(p)};
  }
  std::optional<BoundLifetimes> lifetimes = parse_bound_lifetimes(input);
  Type bounded = parse_type(input);
  PredicateType p{std::move(lifetimes), std::move(bounded), input.parse_punct(":"), {}};
  for (;;) {
    // Checked before each bound, so `T:` and `T: A +` are valid here as well.
    if (ends_bounds(input, true)) break;
    p.bounds.push(parse_type_param_bound(input, false, true));
    if (!input.peek_punct("+")) break;
    p.bounds.push_sep(input.parse_punct("+"));
  }
  return WherePredicate{std::move(p)};
}

WhereClause parse_where_clause(ParseStream& input) {
  WhereClause clause;
  clause.where_token = input.parse_keyword("where");
  for (;;) {
    // Stops a bare `where {` with no predicates, and also ends `where T: Copy, {` after its
    // trailing comma.
    if (ends_bounds(input, true)) break;
    clause.predicates.push(parse_where_predicate(input));
    if (!input.peek_punct(",")) break;
    clause.predicates.push_sep(input.parse_punct(","));
  }
  return clause;
}

Maybe<WhereClause> parse_optional_where_clause(ParseStream& input) {
  // Leaves the stream where it was when there is no `where`, so it can be called at any place a
  // clause may stand.
  if (!input.peek_keyword("where")) return std::nullopt;
  return parse_where_clause(input);
}

// ---- printing ----

void to_tokens(const TypeParam& param, TokenStream& out) {
  out.append(param.attrs);
  to_tokens(param.ident, out);
  // The colon is printed only along with bounds, so a parsed `T:` comes out as `T`. The fallback
  // span serves parameters whose bounds were added without a colon token.
  if (!param.bounds.empty()) {
    out.punct(':', Spacing::Alone, param.colon.value_or(Span()));
    to_tokens(param.bounds, out);
  }
  if (param.default_type) {
    out.punct('=', Spacing::Alone, param.eq.value_or(Span()));
    to_tokens(*param.default_type, out);
  }
}

void to_tokens(const ConstParam& param, TokenStream& out) {
  out.append(param.attrs);
  out.ident("const", param.const_token);
  to_tokens(param.ident, out);
  out.punct(':', Spacing::Alone, param.colon);
  to_tokens(param.ty, out);
  if (param.default_value) {
    out.punct('=', Spacing::Alone, param.eq.value_or(Span()));
    to_tokens(*param.default_value, out);
  }
}

void to_tokens(const GenericParam& param, TokenStream& out) {
  if (const LifetimeParam* l = param.lifetime()) to_tokens(*l, out);
  else if (const TypeParam* t = param.type()) to_tokens(*t, out);
  else if (const ConstParam* c = param.const_param()) to_tokens(*c, out);
}

namespace {

// Whole keeps everything, Impl drops the defaults, and Type leaves only names. For `T: Copy = u8`
// that gives `T: Copy = u8`, `T: Copy` and `T`.
enum class Print { Whole, Impl, Type };

void print_param(const GenericParam& param, Print mode, TokenStream& out) {
  if (mode == Print::Whole) return to_tokens(param, out);
  if (const LifetimeParam* l = param.lifetime()) {
    if (mode == Print::Impl) to_tokens(*l, out);
    else to_tokens(l->lifetime, out);
  } else if (const TypeParam* t = param.type()) {
    if (mode == Print::Type) return to_tokens(t->ident, out);
    // Defaults are not allowed on an impl's parameters.
    out.append(t->attrs);
    to_tokens(t->ident, out);
    if (!t->bounds.empty()) {
      out.punct(':', Spacing::Alone, t->colon.value_or(Span()));
      to_tokens(t->bounds, out);
    }
  } else if (const ConstParam* c = param.const_param()) {
    // A const parameter is used by its bare name after the type: `const N: usize = 3` prints `N`
    // here and `const N: usize` for Impl.
    if (mode == Print::Type) return to_tokens(c->ident, out);
    out.append(c->attrs);
    out.ident("const", c->const_token);
    to_tokens(c->ident, out);
    out.punct(':', Spacing::Alone, c->colon);
    to_tokens(c->ty, out);
  }
}

// Lifetimes first, then the others, each with the separator written after
// it; a comma is added where the reordering needs one.
void print_generics(const Generics& generics, Print mode, TokenStream& out) {
  const auto& params = generics.params;
  if (params.empty()) return;
  out.punct('<', Spacing::Alone, generics.lt.value_or(Span()));
  // True while the output so far needs no comma before another parameter: nothing printed yet, or
  // the last lifetime had its own separator.
  bool trailing_or_empty = true;
  for (size_t i = 0; i < params.size(); ++i) {
    if (!params.items[i].lifetime()) continue;
    print_param(params.items[i], mode, out);
    trailing_or_empty = params.has_sep(i);
    if (trailing_or_empty) out.punct(',', Spacing::Alone, params.seps[i]);
  }
  for (size_t i = 0; i < params.size(); ++i) {
    if (params.items[i].lifetime()) continue;
    // Needed when the last lifetime printed was last in the source too. `<T, 'a>` prints `'a`
    // without a comma, so one is added, then `T` with its own: `<'a, T,>`. The flag is set so this
    // happens at most once.
    if (!trailing_or_empty) {
      out.punct(',', Spacing::Alone);
      trailing_or_empty = true;
    }
    print_param(params.items[i], mode, out);
    if (params.has_sep(i)) out.punct(',', Spacing::Alone, params.seps[i]);
  }
  out.punct('>', Spacing::Alone, generics.gt.value_or(Span()));
}

}  // namespace

void to_tokens(const Generics& generics, TokenStream& out) { print_generics(generics, Print::Whole, out); }
void impl_generics_to_tokens(const Generics& generics, TokenStream& out) { print_generics(generics, Print::Impl, out); }
void type_generics_to_tokens(const Generics& generics, TokenStream& out) { print_generics(generics, Print::Type, out); }

void to_tokens(const WherePredicate& predicate, TokenStream& out) {
  // The lifetime form is ruled out first; past this branch the value must hold the type form,
  // whose pointer is dereferenced directly.
  if (const PredicateLifetime* l = predicate.lifetime()) {
    to_tokens(l->lifetime, out);
    out.punct(':', Spacing::Alone, l->colon);
    print_punctuated(l->bounds, "+", out, [](const Lifetime& b, TokenStream& o) { to_tokens(b, o); });
    return;
  }
  const PredicateType& t = *predicate.type();
  if (t.lifetimes) to_tokens(*t.lifetimes, out);
  to_tokens(t.bounded_ty, out);
  out.punct(':', Spacing::Alone, t.colon);
  to_tokens(t.bounds, out);
}

void to_tokens(const WhereClause& where_clause, TokenStream& out) {
  // A clause without predicates prints nothing, not even the keyword, so a parsed bare `where`
  // disappears.
  if (where_clause.predicates.empty()) return;
  out.ident("where", where_clause.where_token);
  print_punctuated(where_clause.predicates, ",", out, [](const WherePredicate& p, TokenStream& o) { to_tokens(p, o); });
}

SplitGenerics split_for_impl(const Generics& generics) {
  // All three parts point into the given Generics, which must outlive the split and not be
  // reassigned while it is in use.
  return SplitGenerics{ImplGenerics{&generics}, TypeGenerics{&generics},
                       generics.where_clause ? &*generics.where_clause : nullptr};
}

}  // namespace zent::syntax

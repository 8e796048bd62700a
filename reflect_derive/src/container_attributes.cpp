/*
 * Parses the comma-separated list of a container-level attribute into one ContainerAttributes
 * object and builds the `Reflect`-prefixed names of type data. The list is split into items, and a
 * dispatcher peeks at the start of each one to choose the method that consumes it. Those methods
 * write into fields of the same object, so an item's outcome can depend on the items before it.
 * Conflicts and bad values are thrown as syntax errors carrying the span of the offending tokens.
 */
#include "container_attributes.hpp"
#include "syntax/support/std_compat.hpp"

#include <string>

#include "macro_utils/parser.hpp"
#include "syntax/tree/tree_eq.hpp"

namespace zent::derive {

using syntax::Delimiter;
using syntax::Error;
using syntax::ParseStream;
using syntax::Span;

namespace {

// Shared by TraitImpl::merge and the duplicate check in parse_type_data, so both kinds of clash
// read the same.
constexpr std::string_view kConflict = "conflicting type data registration";

// `name = value` with a module-style name whose first identifier the
// dispatcher has peeked: the value expression, which ends before the next
// top-level `,` of the list.
syntax::Expr parse_name_value(ParseStream& input) {
  // The dispatcher has already chosen the switch from this name, so the name is consumed here and
  // not kept.
  input.parse_any_ident();
  while (input.peek_punct("::")) {
    input.parse_punct("::");
    input.parse_any_ident();
  }
  input.parse_punct("=");
  // Looks past the `#` without consuming it, so that `name = #[...]` gets this message instead of
  // whatever the expression parser would report.
  if (input.peek_punct("#") && input.cursor().next().is_group(Delimiter::Bracket))
    throw input.error("unexpected attribute inside of attribute");
  return syntax::parse_expr(input);
}

// A switch takes its first value; the same value again changes nothing and
// keeps the first literal's span, the other value is a conflict at the new
// literal.
void set_switch(syntax::Maybe<LitBool>& field, LitBool lit, std::string_view name) {
  // For `from_reflect = false, from_reflect = true`, the first item fills the field and the second
  // throws "`from_reflect` already set to false" at the `true`.
  if (!field) {
    field = lit;
    return;
  }
  if (field->value == lit.value) return;
  std::string message = "`";
  message.append(name);
  message.append("` already set to ");
  message.append(field->value ? "true" : "false");
  throw Error(lit.span, std::move(message));
}

// An expansion of the switch's own trait always derives it, whatever the
// list says, so it never reports a conflict for it.
LitBool read_switch(ParseStream& input, bool forced) {
  syntax::Expr value = parse_name_value(input);
  // When forced, a written `false` becomes `true` at the call site. Repeated items therefore
  // agree, and set_switch finds nothing to reject.
  return extract_bool(value, [forced](LitBool lit) { return forced ? LitBool{true, Span::call_site()} : lit; });
}

}  // namespace

// A boolean is emitted as an identifier token, and it keeps the span stored with the value.
void to_tokens(const LitBool& lit, syntax::TokenStream& out) { out.ident(lit.value ? "true" : "false", lit.span); }

ContainerAttributes::ContainerAttributes() = default;
ContainerAttributes::ContainerAttributes(ContainerAttributes&&) noexcept = default;
ContainerAttributes& ContainerAttributes::operator=(ContainerAttributes&&) noexcept = default;
ContainerAttributes::~ContainerAttributes() = default;

// Combines two choices for one trait: an absent side yields to the other, and two present ones
// conflict at the newcomer's span, even if they name the same function.
void TraitImpl::merge(TraitImpl other) {
  if (is_absent()) {
    *this = std::move(other);
    return;
  }
  if (other.is_absent()) return;
  throw Error(other.span, std::string(kConflict));
}

// Results accumulate in this object without a reset, so conflicts are also found between separate
// lists parsed into it.
void ContainerAttributes::parse_meta_list(const syntax::Attribute& list, ReflectTraitToImpl trait) {
  list.parse_args_with([&](ParseStream& input) { parse_terminated(input, trait); });
}

void ContainerAttributes::parse_terminated(ParseStream& input, ReflectTraitToImpl trait) {
  // The qualifier is required: inside this class the bare name would find the member function, not
  // the helper.
  macro_utils::parse_terminated(input, ",", [&](ParseStream& item) { parse_container_attribute(item, trait); });
}

// Consumes one list item. The keyword branches must come before the general identifier branch,
// which would otherwise take `Debug` or `opaque` as type data.
void ContainerAttributes::parse_container_attribute(ParseStream& input, ReflectTraitToImpl trait) {
  // The peek order is what the "expected one of" message lists.
  syntax::Lookahead lookahead(input);
  if (lookahead.peek_punct("@")) {
    custom_attributes_.parse_custom_attribute(input);
  } else if (lookahead.peek_keyword("where")) {
    parse_custom_where(input);
  } else if (lookahead.peek_keyword("from_reflect")) {
    parse_from_reflect(input, trait);
  } else if (lookahead.peek_keyword("type_path")) {
    parse_type_path(input, trait);
  } else if (lookahead.peek_keyword("opaque")) {
    parse_opaque(input);
  } else if (lookahead.peek_keyword("no_field_bounds")) {
    parse_no_field_bounds(input);
  } else if (lookahead.peek_keyword("Clone")) {
    parse_clone(input);
  } else if (lookahead.peek_keyword("no_auto_register")) {
    parse_no_auto_register(input);
  } else if (lookahead.peek_keyword("Debug")) {
    parse_debug(input);
  } else if (lookahead.peek_keyword("Hash")) {
    parse_hash(input);
  } else if (lookahead.peek_keyword("PartialOrd")) {
    parse_partial_ord(input);
  } else if (lookahead.peek_keyword("PartialEq")) {
    parse_partial_eq(input);
  } else if (lookahead.peek(input.peek_any_ident(), "identifier")) {
    parse_type_data(input);
  } else {
    throw lookahead.error();
  }
}

// Assigns without merging, so a later `where` item replaces an earlier one.
void ContainerAttributes::parse_custom_where(ParseStream& input) { custom_where_ = syntax::parse_where_clause(input); }

void ContainerAttributes::parse_from_reflect(ParseStream& input, ReflectTraitToImpl trait) {
  // With `from_reflect = false`, an expansion of FromReflect itself stores true, while one of
  // another trait stores false with the literal's own span.
  LitBool lit = read_switch(input, trait == ReflectTraitToImpl::FromReflect);
  set_switch(from_reflect_attrs_.auto_derive_literal, lit, "from_reflect");
}

void ContainerAttributes::parse_type_path(ParseStream& input, ReflectTraitToImpl trait) {
  LitBool lit = read_switch(input, trait == ReflectTraitToImpl::TypePath);
  set_switch(type_path_attrs_.auto_derive_literal, lit, "type_path");
}

void ContainerAttributes::parse_opaque(ParseStream& input) {
  input.parse_keyword("opaque");
  // The flag is only ever raised, so repeating the keyword is harmless.
  is_opaque_ = true;
}

void ContainerAttributes::parse_no_field_bounds(ParseStream& input) {
  input.parse_keyword("no_field_bounds");
  no_field_bounds_ = true;
}

void ContainerAttributes::parse_no_auto_register(ParseStream& input) {
  input.parse_keyword("no_auto_register");
  no_auto_register_ = true;
}

void ContainerAttributes::parse_clone(ParseStream& input) { parse_trait_impl(input, "Clone", clone_impl); }
void ContainerAttributes::parse_debug(ParseStream& input) { parse_trait_impl(input, "Debug", debug_impl); }
void ContainerAttributes::parse_hash(ParseStream& input) { parse_trait_impl(input, "Hash", hash_impl); }
void ContainerAttributes::parse_partial_ord(ParseStream& input) {
  parse_trait_impl(input, "PartialOrd", partial_ord_impl);
}
void ContainerAttributes::parse_partial_eq(ParseStream& input) {
  parse_trait_impl(input, "PartialEq", partial_eq_impl);
}

// A bare keyword replaces any earlier choice; a function may only be named
// when nothing was chosen before.
void ContainerAttributes::parse_trait_impl(ParseStream& input, std::string_view keyword, TraitImpl& field) {
  // The keyword's span is kept for either form, so a conflict over a function points at the
  // keyword and not at the function's path.
  Span span = input.parse_keyword(keyword);
  if (!input.peek_group(Delimiter::Parenthesis)) {
    field = TraitImpl::use_trait(span);
    return;
  }
  // Tokens after the path stay in the group; the whole-list parse reports
  // them as "unexpected token, expected `)`".
  ParseStream content = input.parse_group(Delimiter::Parenthesis);
  syntax::Path function = syntax::parse_path(content, syntax::PathStyle::Type);
  // `Debug, Debug(f)` fails here because the field is already set, whereas `Debug(f), Debug`
  // returns above with the trait chosen.
  field.merge(TraitImpl::use_function(std::move(function), span));
}

// Throws before storing anything if an equal path is already registered, which keeps the paths in
// type_data_ distinct.
void ContainerAttributes::parse_type_data(ParseStream& input) {
  TypeDataRegistration registration = TypeDataRegistration::parse(input);
  for (const TypeDataRegistration& existing : type_data_) {
    if (syntax::same_tree(existing.path(), registration.path())) {
      // The path is turned back into tokens so that the error covers all of it, not just one
      // identifier.
      syntax::TokenStream written;
      to_tokens(registration.path(), written);
      throw Error::spanned(written, std::string(kConflict));
    }
  }
  type_data_.push_back(std::move(registration));
}

bool ContainerAttributes::contains(std::string_view name) const {
  // Compares with reflect_path(), not with the path() used by the duplicate check.
  for (const TypeDataRegistration& registration : type_data_)
    if (registration.reflect_path().is_ident(name)) return true;
  return false;
}

LitBool extract_bool(const syntax::Expr& value) {
  const syntax::Literal* lit = value.as_lit();
  // Other literals and non-literal expressions fall through to the error, which covers the whole
  // value.
  if (lit && (lit->text == "true" || lit->text == "false")) return LitBool{lit->text == "true", lit->span};
  throw Error::spanned(value.tokens, "Expected a boolean value");
}

// A plain prefix test: `Reflect` alone and `Reflection` also count as reflected.
bool is_reflected_ident(const syntax::Ident& ident) { return zent::starts_with(ident.text, "Reflect"); }

syntax::Ident get_reflect_ident(const syntax::Ident& name) {
  // `Reflect` glued to `r#Foo` is no identifier, and dropping the `r#`
  // would silently name something the user did not write.
  if (name.is_raw()) {
    std::string message = "raw identifiers are not supported here: cannot form the type data name `Reflect";
    message.append(name.unraw());
    message.append("` from `");
    message.append(name.text);
    message.append("`");
    throw Error(name.span, std::move(message));
  }
  // The new identifier keeps the user's span, so errors about `ReflectFoo` point at the `Foo` that
  // was written.
  return syntax::Ident{"Reflect" + name.text, name.span};
}

// Changes only the last segment, on a copy: `a::Default` becomes `a::ReflectDefault`, and
// `a::ReflectDefault` stays as it is.
syntax::Path get_reflect_path(const syntax::Path& path) {
  syntax::Path reflect_path = path;
  // back() below needs at least one segment.
  if (reflect_path.segments.empty()) return reflect_path;
  syntax::Ident& last = reflect_path.segments.items.back().ident;
  // A raw identifier begins with `r#`, so it fails the prefix test and get_reflect_ident rejects
  // it, even for `r#ReflectFoo`.
  if (!is_reflected_ident(last)) last = get_reflect_ident(last);
  return reflect_path;
}

}  // namespace zent::derive

/*
 * Reads the `reflect` attributes of one field or variant into a single `FieldAttributes` record.
 * `parse_attributes` splits each list at its commas, and `parse_field_attribute` picks a parser by
 * the item's first token without consuming it. The items all write to the same record, and its
 * default values double as the "not yet set" marks, so a conflict is found even across separate
 * attributes. Functions named in strings are lexed and parsed on their own, with tokens and errors
 * placed at the literal.
 */
#include "field_attributes.hpp"

#include <string>

#include "macro_utils/parser.hpp"
#include "syntax/paths/path.hpp"
#include "syntax/tokens/lexer.hpp"
#include "syntax/tokens/literal.hpp"

namespace zent::derive {

using syntax::Delimiter;
using syntax::Error;
using syntax::ParseStream;
using syntax::Span;
using syntax::TokenStream;

namespace {

// `tokens` with every span replaced by `span`, as text parsed out of a
// string literal is placed at the literal.
TokenStream respanned(const TokenStream& tokens, Span span) {
  TokenStream out;
  out.reserve(tokens.size(), 0);
  // Holds what `out.open` returned for each group still open, innermost last, so that a close is
  // matched to its own opening. For `(a[b])` the `]` takes the entry of `[` and leaves that of
  // `(`. The input must be balanced, since `back()` needs a non-empty stack.
  syntax::Vec<uint32_t> open;
  for (uint32_t i = 0; i < tokens.size(); ++i) {
    const syntax::Token& t = tokens[i];
    switch (t.kind) {
      case syntax::TokenKind::Ident: out.ident(tokens.text(t), span); break;
      case syntax::TokenKind::Literal: out.literal(tokens.text(t), span); break;
      // Spacing is carried over because it joins punctuation: without it the two colons of `::`
      // would no longer read as one operator.
      case syntax::TokenKind::Punct: out.punct(t.punct, t.spacing(), span); break;
      case syntax::TokenKind::Open: open.push_back(out.open(t.delimiter(), span)); break;
      case syntax::TokenKind::Close:
        out.close(open.back(), span);
        open.pop_back();
        break;
    }
  }
  return out;
}

// The content of `"path::to::f"` as an expression path (`<T as Tr>::f` and
// turbofish forms included), every token at the literal's span. Anything
// else in the string, or nothing, is the parser's error at the literal.
syntax::Expr parse_function_path(const syntax::Literal& lit) {
  std::optional<std::string> value = syntax::string_literal_value(lit.text);
  TokenStream tokens;
  try {
    tokens = respanned(syntax::lex(value ? *value : std::string()), lit.span);
  } catch (const Error& e) {
    // The message is kept but the position is replaced, as the lexer's own does not refer to the
    // literal.
    throw Error(lit.span, e.message());
  }
  return syntax::parse_all(
      tokens,
      [](ParseStream& input) {
        // Marked before anything is read, so the copied tokens cover the whole expression, outer
        // attributes included.
        syntax::Cursor begin = input.cursor();
        syntax::parse_outer_attributes(input);
        auto [qself, path] = syntax::parse_qpath(input, syntax::PathStyle::Expr);
        syntax::Expr expr;
        expr.kind = syntax::ExprKind::Path;
        expr.tokens.append(begin.stream(), begin.pos(), input.cursor().pos());
        // A qualified form such as `<T as Tr>::f` is not expressible as a plain path, so `path`
        // stays unset and only the tokens carry it.
        if (!qself) expr.path = syntax::Shared<const syntax::Path>(new syntax::Path(std::move(path)));
        return expr;
      },
      lit.span);
}

// `keyword` alone, or `keyword = "path"`: the function it names, if any.
syntax::Maybe<syntax::Expr> parse_trait_or_function(ParseStream& input, std::string_view keyword) {
  // Consumes the keyword in both forms. `clone` alone gives no value, which callers take to mean
  // the trait, while `clone = "a::f"` gives the expression `a::f`.
  input.parse_keyword(keyword);
  if (!input.peek_punct("=")) return std::nullopt;
  input.parse_punct("=");
  syntax::Literal lit = input.parse_lit_str();
  return parse_function_path(lit);
}

constexpr std::string_view kOnlyOneIgnore = "only one of [\"ignore\", \"skip_serializing\"] is allowed";

}  // namespace

FieldAttributes FieldAttributes::parse_attributes(const syntax::Vec<syntax::Attribute>& attributes) {
  FieldAttributes record;
  syntax::Maybe<Error> errors;
  for (const syntax::Attribute& attr : attributes) {
    if (!attr.path_is("reflect")) continue;
    // The try block sits inside the loop so that a fault ends only its own attribute. What that
    // list had already set remains: `#[reflect(ignore, bogus)] #[reflect(skip_serializing)]`
    // reports both the unknown item and the conflict.
    try {
      if (attr.kind != syntax::MetaKind::List) throw Error(attr.pound, attr.bracket.close, "expected meta list");
      // Any delimiter is accepted on a field: `#[reflect[ignore]]` reads as
      // `#[reflect(ignore)]`.
      attr.parse_args_with([&](ParseStream& input) {
        macro_utils::parse_terminated(input, ",", [&](ParseStream& item) { record.parse_field_attribute(item); });
      });
    } catch (Error& e) {
      if (errors)
        errors->combine(std::move(e));
      else
        errors = std::move(e);
    }
  }
  // Thrown only after the last attribute has been read, so a record with errors is not returned.
  if (errors) throw std::move(*errors);
  return record;
}

void FieldAttributes::parse_field_attribute(ParseStream& input) {
  // The peek order is what the "expected one of" message lists.
  syntax::Lookahead lookahead(input);
  if (lookahead.peek_punct("@")) {
    parse_custom_attribute(input);
  } else if (lookahead.peek_keyword("ignore")) {
    parse_ignore(input);
  } else if (lookahead.peek_keyword("skip_serializing")) {
    parse_skip_serializing(input);
  } else if (lookahead.peek_keyword("clone")) {
    parse_clone(input);
  } else if (lookahead.peek_keyword("default")) {
    parse_default(input);
  } else if (lookahead.peek_keyword("remote")) {
    parse_remote(input);
  } else {
    throw lookahead.error();
  }
}

void FieldAttributes::parse_ignore(ParseStream& input) {
  // Both ignore keywords share this one setting, so the test refuses the other keyword in either
  // order and also a repeat of the same one.
  if (ignore_behavior != ReflectIgnoreBehavior::NotIgnored) throw input.error(kOnlyOneIgnore);
  input.parse_keyword("ignore");
  ignore_behavior = ReflectIgnoreBehavior::FullyIgnored;
}

void FieldAttributes::parse_skip_serializing(ParseStream& input) {
  if (ignore_behavior != ReflectIgnoreBehavior::NotIgnored) throw input.error(kOnlyOneIgnore);
  input.parse_keyword("skip_serializing");
  ignore_behavior = ReflectIgnoreBehavior::SerializationSkipped;
}

void FieldAttributes::parse_clone(ParseStream& input) {
  // The bare and the function form both leave `ViaReflect`, so any second `clone` item is refused,
  // whichever form came first.
  if (clone_behavior.kind != CloneBehavior::ViaReflect) throw input.error("only one of [\"clone\"] is allowed");
  if (syntax::Maybe<syntax::Expr> function = parse_trait_or_function(input, "clone"))
    clone_behavior = CloneBehavior{CloneBehavior::ViaFunction, std::move(*function)};
  else
    clone_behavior.kind = CloneBehavior::ViaCloneTrait;
}

void FieldAttributes::parse_default(ParseStream& input) {
  // `Mandatory` marks the unset state here, in the same way as `ViaReflect` does for `clone`.
  if (default_behavior.kind != DefaultBehavior::Mandatory) throw input.error("only one of [\"default\"] is allowed");
  if (syntax::Maybe<syntax::Expr> function = parse_trait_or_function(input, "default"))
    default_behavior = DefaultBehavior{DefaultBehavior::ViaFunction, std::move(*function)};
  else
    default_behavior.kind = DefaultBehavior::ViaDefaultTrait;
}

void FieldAttributes::parse_remote(ParseStream& input) {
  if (remote_type) {
    // The type already recorded is written back as text so that the message can show what the new
    // item clashes with.
    TokenStream written;
    syntax::to_tokens(*remote_type, written);
    throw input.error("remote type already specified as " + syntax::to_string(written));
  }
  input.parse_keyword("remote");
  input.parse_punct("=");
  // The value is a type written directly, as in `remote = Wrapper<T>`, and not a string as for
  // `clone` and `default`.
  remote_type = syntax::parse_type(input);
}

}  // namespace zent::derive

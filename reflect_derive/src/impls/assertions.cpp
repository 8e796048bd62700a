/*
 * Turns the active fields that carry a remote wrapper type into generated functions that make the
 * Rust compiler compare two types. generate_remote_assertions first gathers such fields from the
 * struct or from the enum's variants, and stops before writing when it finds none. Otherwise it
 * builds one ImplContext and has assertion append a function per record, named by function_name
 * and placed by span_of.
 */
#include "impls/assertions.hpp"

#include <string>
#include <string_view>

#include "impls/impl_context.hpp"
#include "syntax/items/derive_input.hpp"
#include "syntax/quote/quote.hpp"
#include "syntax/support/vec.hpp"

namespace zent::derive {

using syntax::Ident;
using syntax::Span;
using syntax::TokenStream;

namespace {

// `assert__data__is_valid_remote`, `assert__field_0__is_valid_remote`,
// `assert__Moved__x__is_valid_remote`: at the span of the first identifier
// that goes into it.
Ident function_name(const StructField& field, const Ident* variant) {
  macro_utils::Member member = field.to_member();
  std::string base;
  Span span = Span::call_site();
  if (variant) {
    // Variant Moved gives Moved__x for a field x and Moved__0 for an unnamed field at index 0; the
    // variant part keeps equal field names of two variants from defining the same function twice.
    base = std::string(ident_fragment(*variant)) + "__" +
           (member.named ? std::string(ident_fragment(*member.named)) : std::to_string(member.index));
    span = variant->span;
  } else if (member.named) {
    base = std::string(ident_fragment(*member.named));
    span = member.named->span;
  } else {
    base = "field_" + std::to_string(member.index);
  }
  return syntax::ident("assert__" + base + "__is_valid_remote", span);
}

void assertion(const ImplContext& ctx, const StructField& field, const Ident* variant, TokenStream& out) {
  // remote_type is dereferenced unchecked, so a caller must have tested it, as the gathering loops
  // do.
  const syntax::Type& W = *field.attrs.remote_type;
  const syntax::Type& FT = field.syntax_field->ty;
  const Ident NAME = function_name(field, variant);
  // The closure gives an expression of type Option<FT> without needing a value of FT; unwrap then
  // yields FT, which the let annotation requires to equal the wrapper's Remote.
  ZENT_QUOTE_IN_SPANNED(
      ctx, out, create_assertion_span(span_of(W)),
      "#[allow(non_snake_case)]"
      "#[allow(clippy::multiple_bound_locations)]"
      "fn #NAME #IG () #WC {"
      "  let _: <#W as #P::ReflectRemote>::Remote = (|| -> #FQOption<#FT> { #FQOption::None })().unwrap();"
      "}",
      NAME, W, FT);
}

}  // namespace

std::string_view ident_fragment(const Ident& ident) {
  std::string_view text = ident.text;
  // substr clamps its length, so a one-letter name such as x compares as x and passes through
  // unchanged; r#type becomes type.
  return text.substr(0, 2) == "r#" ? text.substr(2) : text;
}

Span span_of(const syntax::Type& ty) {
  TokenStream tokens;
  syntax::to_tokens(ty, tokens);
  return tokens.empty() ? Span::call_site() : tokens[0].span;
}

bool generate_remote_assertions(const ReflectDerive& derive, TokenStream& out) {
  struct Record {
    const StructField* field;
    const Ident* variant;  // null for a struct field
  };
  syntax::Vec<Record> records;
  if (const ReflectStruct* reflect_struct = derive.as_struct()) {
    for (const StructField* field : reflect_struct->active_fields())
      if (field->attrs.remote_type) records.push_back({field, nullptr});
  } else if (const ReflectEnum* reflect_enum = derive.as_enum()) {
    for (const EnumVariant& variant : reflect_enum->variants())
      for (const StructField* field : variant.active_fields())
        if (field->attrs.remote_type) records.push_back({field, &variant.syntax_variant->ident});
  }
  // An opaque type is neither, so it has none.
  if (records.empty()) return false;
  // Every function gets the same clause, so it is built once.
  const WhereClauseOptions where_clause_options = derive.where_clause_options();
  const ImplContext ctx(derive.meta(), where_clause_options);
  auto fns = [&](TokenStream& o) {
    for (const Record& record : records) assertion(ctx, *record.field, record.variant, o);
  };
  ZENT_QUOTE(out, "struct __RemoteFieldAssertions; impl __RemoteFieldAssertions { #fns }", fns);
  return true;
}

void impl_assertions(const ReflectDerive& derive, TokenStream& out) { generate_remote_assertions(derive, out); }

}  // namespace zent::derive

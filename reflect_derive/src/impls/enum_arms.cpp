/*
 * Builds the match arms from which the generated enum accessors are assembled. generate_impls
 * walks the variants once, adding the per-variant arms directly and the field arms through
 * process_fields, which skips ignored fields and returns the count used for field_len.
 * process_field_value decides whether an arm hands out the bound field or its remote wrapper. The
 * arms carry no trailing comma or fallback, which the code splicing them into a match has to add.
 */
#include "impls/enum_arms.hpp"

#include "impls/path_context.hpp"
#include "macro_utils/panic.hpp"
#include "syntax/items/derive_input.hpp"
#include "syntax/quote/quote.hpp"

namespace zent::derive {

using syntax::Ident;
using syntax::TokenStream;

namespace {

const char* variant_type_of(EnumVariantFieldsKind kind) {
  switch (kind) {
    case EnumVariantFieldsKind::Named: return "Struct";
    case EnumVariantFieldsKind::Unnamed: return "Tuple";
    case EnumVariantFieldsKind::Unit: break;
  }
  return "Unit";
}

}  // namespace

void process_field_value(const Ident& binding, const StructField& field, bool is_mutable, const TokenStream& P,
                         TokenStream& out) {
  if (!field.attrs.remote_type) {
    ZENT_QUOTE(out, "#binding", binding);
    return;
  }
  const syntax::Type& W = *field.attrs.remote_type;
  // The binding is already a reference when the match is on a reference, so it goes in as it is;
  // is_mutable must agree with the borrow the enclosing accessor matches on.
  Ident as_wrapper = syntax::ident(is_mutable ? "as_wrapper_mut" : "as_wrapper");
  ZENT_QUOTE(out, "<#W as #P::ReflectRemote>::#as_wrapper(#binding)", W, P, as_wrapper, binding);
}

EnumImplArms generate_impls(const ReflectEnum& reflect_enum, const Ident& index_param, const Ident& name_param) {
  const PathContext ctx(reflect_enum.meta().zent_reflect_path);
  EnumImplArms arms;
  uint64_t variant_index = 0;
  for (const EnumVariant& variant : reflect_enum.variants()) {
    TokenStream U = reflect_enum.get_unit(variant.syntax_variant->ident);
    syntax::Literal VNAME = syntax::str_lit(variant.syntax_variant->ident.text);
    // The number is the variant's place in variants(), starting at 0; a discriminant written in
    // the enum is not consulted.
    syntax::Literal VIDX = syntax::usize_lit(variant_index++);
    Ident K = syntax::ident(variant_type_of(variant.variant_fields.kind));
    // The pattern { .. } fits braced, tuple and unit variants alike, so one form serves them.
    arms.variant_name.push_back(ZENT_QUOTED("#U { .. } => #VNAME", U, VNAME));
    arms.variant_index.push_back(ZENT_QUOTED("#U { .. } => #VIDX", U, VIDX));
    arms.variant_type.push_back(ZENT_QUOTED_IN(ctx, "#U { .. } => #P::enums::VariantType::#K", U, K));

    const bool named = variant.variant_fields.kind == EnumVariantFieldsKind::Named;
    uint32_t count = process_fields(variant.fields(), [&](const StructField& field) {
      if (!field.reflection_index) panic("reflection index should exist for active field");
      const Ident value = syntax::ident("__value");
      macro_utils::Member M = field.to_member();
      // M picks the field in the pattern and R is what the guard compares; with member 2 and
      // reflection index 1 the arm reads U { 2: __value, .. } if __index_param == 1.
      syntax::Literal R = syntax::usize_lit(*field.reflection_index);
      auto VAL = [&](TokenStream& o) { process_field_value(value, field, false, ctx.P, o); };
      auto VAL_MUT = [&](TokenStream& o) { process_field_value(value, field, true, ctx.P, o); };
      arms.field_at.push_back(ZENT_QUOTED_IN(
          ctx, "#U { #M: #value, .. } if #index_param == #R => #FQOption::Some(#VAL)", U, M, value, index_param, R, VAL));
      arms.field_at_mut.push_back(
          ZENT_QUOTED_IN(ctx, "#U { #M: #value, .. } if #index_param == #R => #FQOption::Some(#VAL_MUT)", U, M, value,
                         index_param, R, VAL_MUT));
      // Unnamed fields add nothing to the lists keyed by name, so a name lookup on a tuple variant
      // reaches the caller's fallback arm.
      if (!named) return;
      if (!field.syntax_field->ident) panic("a field of a braced variant should have an identifier");
      syntax::Literal FNAME = syntax::str_lit(field.syntax_field->ident->text);
      arms.field.push_back(ZENT_QUOTED_IN(
          ctx, "#U { #M: #value, .. } if #name_param == #FNAME => #FQOption::Some(#VAL)", U, M, value, name_param,
          FNAME, VAL));
      arms.field_mut.push_back(
          ZENT_QUOTED_IN(ctx, "#U { #M: #value, .. } if #name_param == #FNAME => #FQOption::Some(#VAL_MUT)", U, M,
                         value, name_param, FNAME, VAL_MUT));
      arms.index_of.push_back(
          ZENT_QUOTED_IN(ctx, "#U { .. } if #name_param == #FNAME => #FQOption::Some(#R)", U, name_param, FNAME, R));
      arms.name_at.push_back(
          ZENT_QUOTED_IN(ctx, "#U { .. } if #index_param == #R => #FQOption::Some(#FNAME)", U, index_param, R, FNAME));
    });
    syntax::Literal N = syntax::usize_lit(count);
    arms.field_len.push_back(ZENT_QUOTED("#U { .. } => #N", U, N));
  }
  return arms;
}

}  // namespace zent::derive

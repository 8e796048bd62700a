/*
 * Writes the reflection implementations of an enum as Rust tokens. impl_enum builds one
 * ImplContext and shares it among the generators, so that they work from the same generics and
 * where-clause options. impl_enum_trait takes the arms from generate_impls and wraps them into the
 * accessor methods, while impl_enum_partial_reflect adds the conversions, comparisons and
 * try_apply. The generated try_apply works through those accessors, so changing what they return
 * for a field changes how values are applied. For a remote wrapper the matches and assignments go
 * to field 0 in place of the value itself.
 */
#include "impls/enums.hpp"

#include <string>

#include "impls/common_methods.hpp"
#include "impls/enum_arms.hpp"
#include "impls/full_reflect.hpp"
#include "impls/typed.hpp"
#include "impls/variant_builders.hpp"
#include "syntax/quote/quote.hpp"
#include "syntax/support/vec.hpp"

namespace zent::derive {

using syntax::Ident;
using syntax::TokenStream;

namespace {

// What the accessors match: the value itself, or the remote value a
// wrapper holds in its field 0.
TokenStream subject(const ReflectMeta& meta) {
  // self is already a reference inside the accessors, whereas self.0 is a place, and matching it
  // without & would try to move fields out of a borrowed value.
  return meta.is_remote_wrapper() ? ZENT_QUOTED("&self.0") : ZENT_QUOTED("self");
}
TokenStream subject_mut(const ReflectMeta& meta) {
  // The mutable borrow makes the arms' bindings &mut, as as_wrapper_mut and the &mut dyn results
  // need.
  return meta.is_remote_wrapper() ? ZENT_QUOTED("&mut self.0") : ZENT_QUOTED("self");
}
// The place a variant switch assigns.
TokenStream target(const ReflectMeta& meta) {
  // An assignment needs the place rather than a reference, hence *self for a plain enum.
  return meta.is_remote_wrapper() ? ZENT_QUOTED("self.0") : ZENT_QUOTED("*self");
}

// Fields of the same variant are applied one by one; another variant is
// built whole before it is assigned, so a failed switch changes nothing.
void try_apply_body(const ImplContext& ctx, const ReflectEnum& reflect_enum, const Ident& value_param,
                    TokenStream& out) {
  // variant_names and variant_constructors are parallel: the repetition below pairs them by
  // position into arms, so both must have the same length and order.
  VariantConstructionOutput built = TryApplyVariantBuilder(reflect_enum).build(value_param);
  syntax::Vec<syntax::Literal> names;
  names.reserve(built.variant_names.size());
  // The names become string literals because they serve as patterns matched against the incoming
  // variant name.
  for (const std::string& name : built.variant_names) names.push_back(syntax::str_lit(name));
  const syntax::Vec<TokenStream>& constructors = built.variant_constructors;
  TokenStream TARGET = target(ctx.meta);
  // Inside the if let, the parameter name is rebound to the enum view; the else branch still sees
  // the original argument and can ask its kind for the error. The incoming value's variant type
  // chooses between matching by name and by position, and fields the current variant lacks are
  // skipped. A failing nested try_apply returns at once, so if the second field fails the first
  // stays changed.
  ZENT_QUOTE_IN(
      ctx, out,
      "if let #P::ReflectRef::Enum(#value_param) = #P::PartialReflect::reflect_ref(#value_param) {"
      "  if #P::enums::Enum::variant_name(self) == #P::enums::Enum::variant_name(#value_param) {"
      "    match #P::enums::Enum::variant_type(#value_param) {"
      "      #P::enums::VariantType::Struct => {"
      "        for __field in #P::enums::Enum::iter_fields(#value_param) {"
      "          let __name = __field.name().unwrap();"
      "          if let #FQOption::Some(__v) = #P::enums::Enum::field_mut(self, __name) {"
      "            #P::PartialReflect::try_apply(__v, __field.value())?;"
      "          }"
      "        }"
      "      }"
      "      #P::enums::VariantType::Tuple => {"
      "        for (__index, __field) in #FQIterator::enumerate(#P::enums::Enum::iter_fields(#value_param)) {"
      "          if let #FQOption::Some(__v) = #P::enums::Enum::field_at_mut(self, __index) {"
      "            #P::PartialReflect::try_apply(__v, __field.value())?;"
      "          }"
      "        }"
      "      }"
      "      _ => {}"
      "    }"
      "  } else {"
      "    match #P::enums::Enum::variant_name(#value_param) {"
      "      #(#names => { #TARGET = #constructors })*"
      "      __name => {"
      "        return #FQResult::Err(#P::ApplyError::UnknownVariant {"
      "          enum_name: #FQInto::into(#P::DynamicTypePath::reflect_type_path(self)),"
      "          variant_name: #FQInto::into(__name),"
      "        });"
      "      }"
      "    }"
      "  }"
      "} else {"
      "  return #FQResult::Err(#P::ApplyError::MismatchedKinds {"
      "    from_kind: #P::PartialReflect::reflect_kind(#value_param),"
      "    to_kind: #P::ReflectKind::Enum,"
      "  });"
      "}"
      "#FQResult::Ok(())",
      value_param, names, TARGET, constructors);
}

// The enum defaults of the comparisons and the hash.
void enum_partial_eq(const PathContext& ctx, TokenStream& out) { ZENT_QUOTE_IN(ctx, out, "#P::enums::enum_partial_eq"); }
// Writes just the path, since the caller supplies the parentheses and the arguments.
void enum_hash(const PathContext& ctx, TokenStream& out) { ZENT_QUOTE_IN(ctx, out, "#P::enums::enum_hash"); }
void enum_partial_cmp(const PathContext& ctx, TokenStream& out) {
  ZENT_QUOTE_IN(ctx, out, "#P::enums::enum_partial_cmp");
}

}  // namespace

void impl_enum_trait(const ImplContext& ctx, const ReflectEnum& reflect_enum, TokenStream& out) {
  // The same identifiers go into the guards of the arms and the method signatures below; a
  // mismatch would leave the guards naming an unknown variable.
  const Ident index_param = syntax::ident("__index_param");
  const Ident name_param = syntax::ident("__name_param");
  EnumImplArms arms = generate_impls(reflect_enum, index_param, name_param);
  // Each list gets a local whose name is the placeholder it fills in the template.
  const syntax::Vec<TokenStream>& field = arms.field;
  const syntax::Vec<TokenStream>& field_at = arms.field_at;
  const syntax::Vec<TokenStream>& field_mut = arms.field_mut;
  const syntax::Vec<TokenStream>& field_at_mut = arms.field_at_mut;
  const syntax::Vec<TokenStream>& index_of = arms.index_of;
  const syntax::Vec<TokenStream>& name_at = arms.name_at;
  const syntax::Vec<TokenStream>& field_len = arms.field_len;
  const syntax::Vec<TokenStream>& variant_name = arms.variant_name;
  const syntax::Vec<TokenStream>& variant_index = arms.variant_index;
  const syntax::Vec<TokenStream>& variant_type = arms.variant_type;
  TokenStream SUBJ = subject(ctx.meta);
  TokenStream SUBJ_MUT = subject_mut(ctx.meta);
  // The field arms have guards, which Rust does not count toward exhaustiveness, so the fallback
  // arms returning None are required; they also answer unknown names and indices past the end. The
  // variant arms have no guards and cover the enum, but an enum without variants leaves their
  // lists empty, and a match on a reference still needs an arm. field_len answers 0 there, while
  // the variant accessors treat it as unreachable.
  ZENT_QUOTE_IN(
      ctx, out,
      "impl #IG #P::enums::Enum for #T #TG #WC {"
      "  fn field(&self, #name_param: &::core::primitive::str) -> #FQOption<&dyn #P::PartialReflect> {"
      "    match #SUBJ { #(#field,)* _ => #FQOption::None, }"
      "  }"
      "  fn field_at(&self, #index_param: ::core::primitive::usize) -> #FQOption<&dyn #P::PartialReflect> {"
      "    match #SUBJ { #(#field_at,)* _ => #FQOption::None, }"
      "  }"
      "  fn field_mut(&mut self, #name_param: &::core::primitive::str) -> #FQOption<&mut dyn #P::PartialReflect> {"
      "    match #SUBJ_MUT { #(#field_mut,)* _ => #FQOption::None, }"
      "  }"
      "  fn field_at_mut(&mut self, #index_param: ::core::primitive::usize) -> #FQOption<&mut dyn #P::PartialReflect> {"
      "    match #SUBJ_MUT { #(#field_at_mut,)* _ => #FQOption::None, }"
      "  }"
      "  fn index_of(&self, #name_param: &::core::primitive::str) -> #FQOption<::core::primitive::usize> {"
      "    match #SUBJ { #(#index_of,)* _ => #FQOption::None, }"
      "  }"
      "  fn name_at(&self, #index_param: ::core::primitive::usize) -> #FQOption<&::core::primitive::str> {"
      "    match #SUBJ { #(#name_at,)* _ => #FQOption::None, }"
      "  }"
      "  fn iter_fields(&self) -> #P::enums::VariantFieldIter {"
      "    #P::enums::VariantFieldIter::new(self)"
      "  }"
      "  #[inline]"
      "  fn field_len(&self) -> ::core::primitive::usize {"
      "    match #SUBJ { #(#field_len,)* _ => 0, }"
      "  }"
      "  #[inline]"
      "  fn variant_name(&self) -> &::core::primitive::str {"
      "    match #SUBJ { #(#variant_name,)* _ => ::core::unreachable!(), }"
      "  }"
      "  #[inline]"
      "  fn variant_index(&self) -> ::core::primitive::usize {"
      "    match #SUBJ { #(#variant_index,)* _ => ::core::unreachable!(), }"
      "  }"
      "  #[inline]"
      "  fn variant_type(&self) -> #P::enums::VariantType {"
      "    match #SUBJ { #(#variant_type,)* _ => ::core::unreachable!(), }"
      "  }"
      "  fn to_dynamic_enum(&self) -> #FQResult<#P::enums::DynamicEnum, #P::ReflectCloneError> {"
      "    #P::enums::DynamicEnum::try_from_ref::<Self>(self)"
      "  }"
      "}",
      name_param, SUBJ, field, index_param, field_at, SUBJ_MUT, field_mut, field_at_mut, index_of, name_at,
      field_len, variant_name, variant_index, variant_type);
}

void impl_enum_partial_reflect(const ImplContext& ctx, const ReflectEnum& reflect_enum, TokenStream& out) {
  const Ident value_param = syntax::ident("__value_param");
  // The body is spliced straight into the generated method, so its return and ? leave try_apply
  // itself, and it must be written with the same value_param as the signature.
  auto try_apply = [&](TokenStream& o) { try_apply_body(ctx, reflect_enum, value_param, o); };
  auto shared = [&](TokenStream& o) {
    common_partial_reflect_methods(ctx, enum_partial_eq, enum_hash, enum_partial_cmp, o);
  };
  auto clone = [&](TokenStream& o) { reflect_enum.get_clone_impl(o); };
  // reflect_ref, reflect_mut and reflect_owned have to name the same Enum case that reflect_kind
  // reports, since the generated try_apply accepts a source value by its reflect_ref case.
  ZENT_QUOTE_IN(ctx, out,
                "impl #IG #P::PartialReflect for #T #TG #WC {"
                "  #[inline]"
                "  fn get_represented_type_info(&self) -> #FQOption<&'static #P::TypeInfo> {"
                "    #FQOption::Some(<Self as #P::Typed>::type_info())"
                "  }"
                "  #[inline]"
                "  fn try_apply(&mut self, #value_param: &dyn #P::PartialReflect)"
                "      -> #FQResult<(), #P::ApplyError> {"
                "    #try_apply"
                "  }"
                "  fn reflect_kind(&self) -> #P::ReflectKind { #P::ReflectKind::Enum }"
                "  fn reflect_ref(&self) -> #P::ReflectRef { #P::ReflectRef::Enum(self) }"
                "  fn reflect_mut(&mut self) -> #P::ReflectMut { #P::ReflectMut::Enum(self) }"
                "  fn reflect_owned(self: #Box<Self>) -> #P::ReflectOwned { #P::ReflectOwned::Enum(self) }"
                "  #shared"
                "  #clone"
                "}",
                value_param, try_apply, shared, clone);
}

void impl_enum(const ReflectEnum& reflect_enum, TokenStream& out) {
  const WhereClauseOptions where_clause_options = reflect_enum.where_clause_options();
  const ImplContext ctx(reflect_enum.meta(), where_clause_options);
  reflect_enum.get_type_registration(ctx, out);
  impl_typed(
      ctx, [&](TokenStream& o) { reflect_enum.to_info_tokens(o); }, out);
  typed::impl_type_path(ctx.meta, out);
  impl_full_reflect(ctx, out);
  reflect_auto_registration(ctx, out);
  impl_enum_trait(ctx, reflect_enum, out);
  impl_enum_partial_reflect(ctx, reflect_enum, out);
}

}  // namespace zent::derive

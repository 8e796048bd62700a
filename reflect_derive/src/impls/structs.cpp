/*
 * Generates the reflection of a struct whose fields are found by name. impl_struct builds one
 * ImplContext, runs the generators common to the kinds, then writes the `Struct` trait and
 * `PartialReflect`. FieldAccessors supplies access expressions in active-field order, and the
 * templates pair them with names and indices by position, so the lists must keep equal length and
 * order. The generated `try_apply` relies on the generated `Struct` methods to find its target
 * fields.
 */
#include "impls/structs.hpp"

#include "impls/full_reflect.hpp"
#include "impls/typed.hpp"
#include "syntax/items/derive_input.hpp"

namespace zent::derive {

using syntax::Literal;
using syntax::TokenStream;

namespace {

// Writes the `Struct` trait as matches over parallel lists. With fields `a`, `x`, `b` where `x` is
// not active, the names are "a", "b" and the indices 0usize, 1usize: `field_at(1)` and
// `field("b")` both reach `b`, `index_of_name("b")` is 1, `field("x")` is `None` and `field_len`
// is 2. A unit struct has empty lists, which leaves just the `_` arms and a length of 0.
void impl_struct_trait(const ImplContext& ctx, const ReflectStruct& reflect_struct, TokenStream& out) {
  const FieldAccessors accessors(reflect_struct);
  const syntax::Vec<TokenStream>& ref = accessors.ref_accessors;
  const syntax::Vec<TokenStream>& mut = accessors.mut_accessors;
  const syntax::Vec<Literal> index = index_literals(accessors);
  syntax::Vec<Literal> name;
  // Walks the active fields in the same order as FieldAccessors, which keeps names and accessors
  // aligned. The identifier is dereferenced unchecked, so each field must have a name; tuple
  // fields cannot come through here.
  for (const StructField* field : reflect_struct.active_fields()) name.push_back(syntax::str_lit(field->syntax_field->ident->text));
  const Literal count = syntax::usize_lit(accessors.field_count);
  // In `to_dynamic_struct` the represented type is set before the fields are inserted, and `?`
  // ends the conversion at the first field that cannot be made dynamic.
  ZENT_QUOTE_IN(ctx, out,
                "impl #IG #P::structs::Struct for #T #TG #WC {"
                "  fn field(&self, __name: &::core::primitive::str) -> #FQOption<&dyn #P::PartialReflect> {"
                "    match __name { #(#name => #FQOption::Some(#ref),)* _ => #FQOption::None, }"
                "  }"
                "  fn field_mut(&mut self, __name: &::core::primitive::str) -> #FQOption<&mut dyn #P::PartialReflect> {"
                "    match __name { #(#name => #FQOption::Some(#mut),)* _ => #FQOption::None, }"
                "  }"
                "  fn field_at(&self, __index: ::core::primitive::usize) -> #FQOption<&dyn #P::PartialReflect> {"
                "    match __index { #(#index => #FQOption::Some(#ref),)* _ => #FQOption::None, }"
                "  }"
                "  fn field_at_mut(&mut self, __index: ::core::primitive::usize)"
                "      -> #FQOption<&mut dyn #P::PartialReflect> {"
                "    match __index { #(#index => #FQOption::Some(#mut),)* _ => #FQOption::None, }"
                "  }"
                "  fn name_at(&self, __index: ::core::primitive::usize) -> #FQOption<&::core::primitive::str> {"
                "    match __index { #(#index => #FQOption::Some(#name),)* _ => #FQOption::None, }"
                "  }"
                "  fn index_of_name(&self, __name: &::core::primitive::str) -> #FQOption<::core::primitive::usize> {"
                "    match __name { #(#name => #FQOption::Some(#index),)* _ => #FQOption::None, }"
                "  }"
                "  fn field_len(&self) -> ::core::primitive::usize { #count }"
                "  fn iter_fields(&self) -> #P::structs::FieldIter { #P::structs::FieldIter::new(self) }"
                "  fn to_dynamic_struct(&self) -> #FQResult<#P::structs::DynamicStruct, #P::ReflectCloneError> {"
                "    let mut __dynamic: #P::structs::DynamicStruct = #FQDefault::default();"
                "    __dynamic.set_represented_type(#P::PartialReflect::get_represented_type_info(self));"
                "    #(__dynamic.insert_boxed(#name, #P::PartialReflect::to_dynamic(#ref)?);)*"
                "    #FQResult::Ok(__dynamic)"
                "  }"
                "}",
                name, ref, mut, index, count);
}

// Applies field by field, matched by name. Applying `{a: 1, z: 2}` to a struct with `a` and `b`
// updates `a`, skips `z` because `field_mut` gives `None`, and leaves `b` alone. An error in one
// field returns at once, with the fields applied before it already changed. Inside the loop
// `__value` is the field's value and hides the parameter; the `else` branch still sees the
// parameter.
void struct_try_apply(const ImplContext& ctx, TokenStream& out) {
  ZENT_QUOTE_IN(ctx, out,
                "if let #P::ReflectRef::Struct(__struct_value) = #P::PartialReflect::reflect_ref(__value) {"
                "  for (__name, __value) in #P::structs::Struct::iter_fields(__struct_value) {"
                "    if let #FQOption::Some(__v) = #P::structs::Struct::field_mut(self, __name) {"
                "      #P::PartialReflect::try_apply(__v, __value)?;"
                "    }"
                "  }"
                "} else {"
                "  return #FQResult::Err(#P::ApplyError::MismatchedKinds {"
                "    from_kind: #P::PartialReflect::reflect_kind(__value),"
                "    to_kind: #P::ReflectKind::Struct"
                "  });"
                "}"
                "#FQResult::Ok(())");
}

// Writes the bare function path and no call. A PathContext is enough because the path needs only
// `P`.
void struct_partial_eq(const PathContext& ctx, TokenStream& out) {
  ZENT_QUOTE_IN(ctx, out, "#P::structs::struct_partial_eq");
}
void struct_partial_cmp(const PathContext& ctx, TokenStream& out) {
  ZENT_QUOTE_IN(ctx, out, "#P::structs::struct_partial_cmp");
}

}  // namespace

// One loop fills both lists, so position k means the same field in each. The indices count active
// fields and not declared ones: if the second of three fields is inactive, the third gets index 1.
FieldAccessors::FieldAccessors(const ReflectStruct& reflect_struct) {
  for (const StructField* field : reflect_struct.active_fields()) {
    ref_accessors.push_back(reflect_struct.access_for_field(*field, false));
    mut_accessors.push_back(reflect_struct.access_for_field(*field, true));
  }
  field_count = static_cast<uint32_t>(ref_accessors.size());
  for (uint32_t i = 0; i < field_count; ++i) field_indices.push_back(i);
}

// The `usize` suffix fits the type of the `__index` parameter that the generated matches compare
// these patterns with.
syntax::Vec<Literal> index_literals(const FieldAccessors& accessors) {
  syntax::Vec<Literal> literals;
  literals.reserve(accessors.field_indices.size());
  for (uint32_t index : accessors.field_indices) literals.push_back(syntax::usize_lit(index));
  return literals;
}

// `kind` is pasted after `ReflectKind`, `ReflectRef`, `ReflectMut` and `ReflectOwned`, so it must
// name a variant of all four; "Struct" gives `ReflectRef::Struct(self)` and so on. `try_apply` is
// the whole body of its method: nothing is written after it, so it must itself end in a `Result`.
void impl_struct_partial_reflect(const ImplContext& ctx, const ReflectStruct& reflect_struct, const syntax::Ident& kind,
                                 syntax::QuoteArg try_apply, DefaultFunction partial_eq_fallback,
                                 DefaultFunction partial_cmp_fallback, TokenStream& out) {
  auto common = [&](TokenStream& o) {
    common_partial_reflect_methods(ctx, partial_eq_fallback, nullptr, partial_cmp_fallback, o);
  };
  // The struct model writes the clone method here, whereas an opaque type gets it from its
  // attributes alone.
  auto clone = [&](TokenStream& o) { reflect_struct.get_clone_impl(o); };
  ZENT_QUOTE_IN(ctx, out,
                "impl #IG #P::PartialReflect for #T #TG #WC {"
                "  #[inline]"
                "  fn get_represented_type_info(&self) -> #FQOption<&'static #P::TypeInfo> {"
                "    #FQOption::Some(<Self as #P::Typed>::type_info())"
                "  }"
                "  #[inline]"
                "  fn try_apply(&mut self, __value: &dyn #P::PartialReflect) -> #FQResult<(), #P::ApplyError> {"
                "    #try_apply"
                "  }"
                "  #[inline]"
                "  fn reflect_kind(&self) -> #P::ReflectKind { #P::ReflectKind::#kind }"
                "  #[inline]"
                "  fn reflect_ref(&self) -> #P::ReflectRef { #P::ReflectRef::#kind(self) }"
                "  #[inline]"
                "  fn reflect_mut(&mut self) -> #P::ReflectMut { #P::ReflectMut::#kind(self) }"
                "  #[inline]"
                "  fn reflect_owned(self: #Box<Self>) -> #P::ReflectOwned { #P::ReflectOwned::#kind(self) }"
                "  #common"
                "  #clone"
                "}",
                try_apply, kind, common, clone);
}

void impl_struct(const ReflectStruct& reflect_struct, TokenStream& out) {
  const WhereClauseOptions where_clause_options = reflect_struct.where_clause_options();
  // Built from the struct's own options, so the bounds they add appear in each header written with
  // `ctx`.
  const ImplContext ctx(reflect_struct.meta(), where_clause_options);
  reflect_struct.get_type_registration(ctx, out);
  impl_typed(ctx, [&](TokenStream& o) { reflect_struct.to_info_tokens(false, o); }, out);
  typed::impl_type_path(reflect_struct.meta(), out);
  impl_full_reflect(ctx, out);
  reflect_auto_registration(ctx, out);
  impl_struct_trait(ctx, reflect_struct, out);
  const syntax::Ident kind = syntax::ident("Struct");
  // The lambda binds the context to struct_try_apply, leaving the one-argument form that the
  // template expects for a nested body.
  auto try_apply = [&](TokenStream& o) { struct_try_apply(ctx, o); };
  impl_struct_partial_reflect(ctx, reflect_struct, kind, try_apply, struct_partial_eq, struct_partial_cmp, out);
}

}  // namespace zent::derive

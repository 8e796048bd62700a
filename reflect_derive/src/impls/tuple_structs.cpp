/*
 * Generates the reflection of a struct whose fields are found by position. It follows the same
 * sequence as the named-struct generator and reuses its FieldAccessors and its `PartialReflect`
 * template, supplying the "TupleStruct" kind, its own `try_apply` body and its own comparison
 * functions. The local code adds the `TupleStruct` trait, whose `field_mut` and `iter_fields` the
 * generated `try_apply` depends on.
 */
#include "impls/tuple_structs.hpp"

#include "impls/full_reflect.hpp"
#include "impls/structs.hpp"
#include "impls/typed.hpp"

namespace zent::derive {

using syntax::Literal;
using syntax::TokenStream;

namespace {

// Positions count active fields only. For three fields with the middle one inactive, `field(1)`
// reaches the third, `field(2)` is `None` and `field_len` is 2. No name list is needed, so fields
// without identifiers are fine.
void impl_tuple_struct_trait(const ImplContext& ctx, const ReflectStruct& reflect_struct, TokenStream& out) {
  const FieldAccessors accessors(reflect_struct);
  const syntax::Vec<TokenStream>& ref = accessors.ref_accessors;
  const syntax::Vec<TokenStream>& mut = accessors.mut_accessors;
  const syntax::Vec<Literal> index = index_literals(accessors);
  const Literal count = syntax::usize_lit(accessors.field_count);
  // `insert_boxed` takes no key here, so the order of `ref` alone decides each field's position in
  // the dynamic value; reordering the accessors would shift the fields.
  ZENT_QUOTE_IN(ctx, out,
                "impl #IG #P::tuple_struct::TupleStruct for #T #TG #WC {"
                "  fn field(&self, __index: ::core::primitive::usize) -> #FQOption<&dyn #P::PartialReflect> {"
                "    match __index { #(#index => #FQOption::Some(#ref),)* _ => #FQOption::None, }"
                "  }"
                "  fn field_mut(&mut self, __index: ::core::primitive::usize)"
                "      -> #FQOption<&mut dyn #P::PartialReflect> {"
                "    match __index { #(#index => #FQOption::Some(#mut),)* _ => #FQOption::None, }"
                "  }"
                "  #[inline]"
                "  fn field_len(&self) -> ::core::primitive::usize { #count }"
                "  #[inline]"
                "  fn iter_fields(&self) -> #P::tuple_struct::TupleStructFieldIter {"
                "    #P::tuple_struct::TupleStructFieldIter::new(self)"
                "  }"
                "  fn to_dynamic_tuple_struct(&self)"
                "      -> #FQResult<#P::tuple_struct::DynamicTupleStruct, #P::ReflectCloneError> {"
                "    let mut __dynamic: #P::tuple_struct::DynamicTupleStruct = #FQDefault::default();"
                "    __dynamic.set_represented_type(#P::PartialReflect::get_represented_type_info(self));"
                "    #(__dynamic.insert_boxed(#P::PartialReflect::to_dynamic(#ref)?);)*"
                "    #FQResult::Ok(__dynamic)"
                "  }"
                "}",
                index, ref, mut, count);
}

// Pairs fields by position up to the shorter side. Applying a value of three fields to a type with
// two updates positions 0 and 1 and skips 2, where `field_mut` gives `None`; a value of one field
// leaves position 1 as it was. A failing field stops the loop, and earlier fields stay changed. A
// value of another kind is rejected before anything is touched.
void tuple_struct_try_apply(const ImplContext& ctx, TokenStream& out) {
  ZENT_QUOTE_IN(ctx, out,
                "if let #P::ReflectRef::TupleStruct(__struct_value) = #P::PartialReflect::reflect_ref(__value) {"
                "  for (__i, __value) in"
                "      #FQIterator::enumerate(#P::tuple_struct::TupleStruct::iter_fields(__struct_value)) {"
                "    if let #FQOption::Some(__v) = #P::tuple_struct::TupleStruct::field_mut(self, __i) {"
                "      #P::PartialReflect::try_apply(__v, __value)?;"
                "    }"
                "  }"
                "} else {"
                "  return #FQResult::Err(#P::ApplyError::MismatchedKinds {"
                "    from_kind: #P::PartialReflect::reflect_kind(__value),"
                "    to_kind: #P::ReflectKind::TupleStruct,"
                "  });"
                "}"
                "#FQResult::Ok(())");
}

// Like its ordering twin below, matches the DefaultFunction parameter of
// impl_struct_partial_reflect and writes a path without calling it.
void tuple_struct_partial_eq(const PathContext& ctx, TokenStream& out) {
  ZENT_QUOTE_IN(ctx, out, "#P::tuple_struct::tuple_struct_partial_eq");
}
void tuple_struct_partial_cmp(const PathContext& ctx, TokenStream& out) {
  ZENT_QUOTE_IN(ctx, out, "#P::tuple_struct::tuple_struct_partial_cmp");
}

}  // namespace

void impl_tuple_struct(const ReflectStruct& reflect_struct, TokenStream& out) {
  const WhereClauseOptions where_clause_options = reflect_struct.where_clause_options();
  const ImplContext ctx(reflect_struct.meta(), where_clause_options);
  reflect_struct.get_type_registration(ctx, out);
  // `true` asks for the tuple form of the type info; the named-struct generator passes `false`.
  impl_typed(ctx, [&](TokenStream& o) { reflect_struct.to_info_tokens(true, o); }, out);
  typed::impl_type_path(reflect_struct.meta(), out);
  impl_full_reflect(ctx, out);
  reflect_auto_registration(ctx, out);
  impl_tuple_struct_trait(ctx, reflect_struct, out);
  // Must agree with the `ReflectRef::TupleStruct` pattern in tuple_struct_try_apply: the kind a
  // value reports through `reflect_ref` is the one that another value's `try_apply` tests for.
  const syntax::Ident kind = syntax::ident("TupleStruct");
  auto try_apply = [&](TokenStream& o) { tuple_struct_try_apply(ctx, o); };
  impl_struct_partial_reflect(ctx, reflect_struct, kind, try_apply, tuple_struct_partial_eq, tuple_struct_partial_cmp,
                              out);
}

}  // namespace zent::derive

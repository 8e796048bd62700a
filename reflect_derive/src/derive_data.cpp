/*
 * Answers the generators' questions about an analysed type: which fields are active, which types
 * need bounds, how a field or unit variant is named. ReflectDerive forwards to the struct, enum or
 * bare meta it holds, and those combine their fields with the shared ReflectMeta. Remote types
 * enter here as well, since their paths must be rewritten before they can stand in an expression.
 */
#include "derive_data.hpp"

#include <utility>

#include "syntax/items/derive_input.hpp"
#include "syntax/quote/quote.hpp"

namespace zent::derive {

using syntax::Error;
using syntax::Ident;
using syntax::Span;
using syntax::TokenStream;

namespace {

// The one filter behind the active field lists and type sets of structs, variants and enums, so
// that these agree. `f` receives a reference to the stored element, which lets callers keep its
// address while the vector is left alone.
template <class F>
void for_each_active(const syntax::Vec<StructField>& fields, F&& f) {
  for (const StructField& field : fields)
    if (is_active(field.attrs.ignore_behavior)) f(field);
}

}  // namespace

void to_tokens(const ExprPath& path, TokenStream& out) { syntax::qpath_to_tokens(path.qself, path.path, out); }

void to_tokens(const RemoteType& remote, TokenStream& out) {
  syntax::qpath_to_tokens(remote.type_path().qself, remote.type_path().path, out);
}

ExprPath RemoteType::as_expr_path() const {
  // Edits a copy; the borrowed type path keeps printing as written.
  ExprPath result{type_path_->qself, type_path_->path};
  if (!result.path.segments.empty()) {
    syntax::PathArguments& arguments = result.path.segments.items.back().arguments;
    if (syntax::AngleBracketedGenericArguments* angle = arguments.angle()) {
      // `a::Foo<T>` becomes `a::Foo::<T>`. A turbofish the user wrote keeps its own span, and a
      // last segment without arguments passes through unchanged.
      if (!angle->colon2) angle->colon2 = Span::call_site();
    } else if (const syntax::ParenthesizedGenericArguments* paren = arguments.paren()) {
      // The arguments are printed to tokens first so that the error covers all of them.
      TokenStream tokens;
      syntax::to_tokens(*paren, tokens);
      throw Error::spanned(tokens, "cannot use parenthesized type as remote type");
    }
  }
  return result;
}

std::optional<ExprPath> RemoteType::try_expr_path(TokenStream* error) const {
  try {
    return as_expr_path();
  } catch (const Error& e) {
    if (error) error->append(e.to_compile_error());
    return std::nullopt;
  }
}

// The custom where clause is handed over as a pointer into `attrs`, or null, so this record has to
// outlive the use of the inputs.
WhereClauseInputs ReflectMeta::where_clause_inputs() const {
  return WhereClauseInputs{
      type_path,
      zent_reflect_path,
      attrs.from_reflect_attrs().should_auto_derive(),
      attrs.type_path_attrs().should_auto_derive(),
      attrs.no_field_bounds(),
      attrs.custom_where(),
  };
}

const syntax::Type& StructField::reflected_type() const {
  return attrs.remote_type ? *attrs.remote_type : syntax_field->ty;
}

macro_utils::Member StructField::to_member() const {
  // Uses the declaration index, not the reflection index: if field 0 of a tuple struct is fully
  // ignored, field 1 has reflection index 0 but generated code must still access it as `1`.
  return macro_utils::as_member(syntax_field->ident ? &*syntax_field->ident : nullptr, declaration_index);
}

syntax::Vec<const StructField*> EnumVariant::active_fields() const {
  syntax::Vec<const StructField*> out;
  for_each_active(fields(), [&](const StructField& f) { out.push_back(&f); });
  return out;
}

syntax::Vec<const StructField*> ReflectStruct::active_fields() const {
  syntax::Vec<const StructField*> out;
  for_each_active(fields_, [&](const StructField& f) { out.push_back(&f); });
  return out;
}

syntax::Vec<const StructField*> ReflectStruct::ignored_fields() const {
  syntax::Vec<const StructField*> out;
  for (const StructField& field : fields_)
    if (is_ignored(field.attrs.ignore_behavior)) out.push_back(&field);
  return out;
}

syntax::OrderedSet<syntax::Type> ReflectStruct::active_types() const {
  syntax::OrderedSet<syntax::Type> types;
  // Inserts the reflected type, so a field with a remote wrapper contributes the wrapper and not
  // its declared type.
  for_each_active(fields_, [&](const StructField& f) { types.insert(f.reflected_type()); });
  return types;
}

WhereClauseOptions ReflectStruct::where_clause_options() const {
  return WhereClauseOptions::make_with_types(meta_.where_clause_inputs(), active_types());
}

syntax::Vec<const StructField*> ReflectEnum::active_fields() const {
  syntax::Vec<const StructField*> out;
  for (const EnumVariant& variant : variants_)
    for_each_active(variant.fields(), [&](const StructField& f) { out.push_back(&f); });
  return out;
}

syntax::OrderedSet<syntax::Type> ReflectEnum::active_types() const {
  // One set spans all variants: a type used in two of them is listed once, where it first occurs.
  syntax::OrderedSet<syntax::Type> types;
  for (const EnumVariant& variant : variants_)
    for_each_active(variant.fields(), [&](const StructField& f) { types.insert(f.reflected_type()); });
  return types;
}

WhereClauseOptions ReflectEnum::where_clause_options() const {
  return WhereClauseOptions::make_with_types(meta_.where_clause_inputs(), active_types());
}

TokenStream ReflectEnum::get_unit(const Ident& variant) const {
  TokenStream ty;
  if (meta_.remote_ty) {
    try {
      // The conversion throws before anything is written to `ty`. For a remote `Foo<T>` and
      // variant `A` the result is `Foo::<T>::A`.
      to_tokens(meta_.remote_ty->as_expr_path(), ty);
    } catch (const Error& e) {
      // The error becomes part of the generated code instead of leaving this method, so callers
      // need no handler.
      ty = e.to_compile_error();
    }
  } else {
    to_tokens(meta_.type_path, ty);
  }
  return ZENT_QUOTED("#ty :: #variant", ty, variant);
}

const ReflectMeta& ReflectDerive::meta() const {
  if (const ReflectStruct* s = as_struct()) return s->meta();
  if (const ReflectEnum* e = as_enum()) return e->meta();
  // Reached only when the data is neither struct nor enum, which leaves the bare meta of an opaque
  // type.
  return data_.get<ReflectMeta>();
}

// Reuses the const lookup; the cast takes off only the const that `as_const` added, as this method
// runs on a non-const object.
ReflectMeta& ReflectDerive::meta_mut() { return const_cast<ReflectMeta&>(std::as_const(*this).meta()); }

// Replaces any earlier remote type. `get_unit` reads the field when called, so set it before
// generating code.
void ReflectDerive::set_remote(syntax::Maybe<RemoteType> remote_ty) { meta_mut().remote_ty = std::move(remote_ty); }

WhereClauseOptions ReflectDerive::where_clause_options() const {
  if (const ReflectStruct* s = as_struct()) return s->where_clause_options();
  if (const ReflectEnum* e = as_enum()) return e->where_clause_options();
  return WhereClauseOptions::make(meta().where_clause_inputs());
}

const ReflectStruct* ReflectDerive::as_struct() const { return data_.get_if<ReflectStruct>(); }
const ReflectEnum* ReflectDerive::as_enum() const { return data_.get_if<ReflectEnum>(); }

}  // namespace zent::derive

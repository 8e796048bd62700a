#include "reflect_derive/src/derive_data.hpp"

#include <string>
#include <utility>

#include "macro_utils/src/result_sifter.hpp"
#include "macro_utils/src/zent_manifest.hpp"
#include "reflect_derive/src/type_path_def.hpp"
#include "syntax/lexer.hpp"
#include "syntax/literal.hpp"
#include "syntax/one_of_impl.hpp"
#include "syntax/quote.hpp"

namespace zent::syntax {

// Member by member: a struct record has no default to start from, and the
// model is never copied.
using DeriveData = OneOf<derive::ReflectStruct, derive::ReflectEnum, derive::ReflectMeta>;
template DeriveData::OneOf(DeriveData&&) noexcept;
template DeriveData& DeriveData::operator=(DeriveData&&) noexcept;
template DeriveData::~OneOf();

}  // namespace zent::syntax

namespace zent::derive {

using syntax::Error;
using syntax::Ident;
using syntax::Span;
using syntax::TokenStream;

namespace {

constexpr std::string_view kReflectAttributeName = "reflect";
constexpr std::string_view kTypePathAttributeName = "type_path";
constexpr std::string_view kTypeNameAttributeName = "type_name";

// The tokens of a string literal's content, all at the call site: text parsed
// from a string has no place in the source.
TokenStream lex_string_content(const syntax::Literal& lit) {
  std::optional<std::string> value = syntax::string_literal_value(lit.text);
  if (!value) throw Error(Span::call_site(), "expected string literal");
  // Without a source map the lexer's tokens and errors are at the call site.
  return syntax::lex(*value);
}

template <class F>
void for_each_active(const std::vector<StructField>& fields, F&& f) {
  for (const StructField& field : fields)
    if (is_active(field.attrs.ignore_behavior)) f(field);
}

}  // namespace

void to_tokens(const ExprPath& path, TokenStream& out) { syntax::qpath_to_tokens(path.qself, path.path, out); }

ExprPath RemoteType::as_expr_path() const {
  ExprPath result{type_path_->qself, type_path_->path};
  if (!result.path.segments.empty()) {
    syntax::PathArguments& arguments = result.path.segments.items.back().arguments;
    if (syntax::AngleBracketedGenericArguments* angle = arguments.angle()) {
      if (!angle->colon2) angle->colon2 = Span::call_site();
    } else if (const syntax::ParenthesizedGenericArguments* paren = arguments.paren()) {
      TokenStream tokens;
      syntax::to_tokens(*paren, tokens);
      throw Error::spanned(tokens, "cannot use parenthesized type as remote type");
    }
  }
  return result;
}

ReflectMeta ReflectMeta::make(ReflectTypePath type_path, ContainerAttributes attrs) {
  return ReflectMeta{std::move(attrs), std::move(type_path), std::nullopt, macro_utils::get_zent_reflect_path()};
}

WhereClauseInputs ReflectMeta::where_clause_inputs() const {
  return WhereClauseInputs{
      type_path,
      zent_reflect_path,
      attrs.from_reflect_attrs().should_auto_derive(),
      attrs.type_path_attrs().should_auto_derive(),
      attrs.no_field_bounds(),
      attrs.custom_where(),
      this,
  };
}

const syntax::Type& StructField::reflected_type() const {
  return attrs.remote_type ? *attrs.remote_type : syntax_field->ty;
}

macro_utils::Member StructField::to_member() const {
  return macro_utils::as_member(syntax_field->ident ? &*syntax_field->ident : nullptr, declaration_index);
}

std::vector<const StructField*> EnumVariant::active_fields() const {
  std::vector<const StructField*> out;
  for_each_active(fields(), [&](const StructField& f) { out.push_back(&f); });
  return out;
}

std::vector<const StructField*> ReflectStruct::active_fields() const {
  std::vector<const StructField*> out;
  for_each_active(fields_, [&](const StructField& f) { out.push_back(&f); });
  return out;
}

std::vector<const StructField*> ReflectStruct::ignored_fields() const {
  std::vector<const StructField*> out;
  for (const StructField& field : fields_)
    if (is_ignored(field.attrs.ignore_behavior)) out.push_back(&field);
  return out;
}

syntax::OrderedSet<syntax::Type> ReflectStruct::active_types() const {
  syntax::OrderedSet<syntax::Type> types;
  for_each_active(fields_, [&](const StructField& f) { types.insert(f.reflected_type()); });
  return types;
}

WhereClauseOptions ReflectStruct::where_clause_options() const {
  return WhereClauseOptions::make_with_types(meta_.where_clause_inputs(), active_types());
}

std::vector<const StructField*> ReflectEnum::active_fields() const {
  std::vector<const StructField*> out;
  for (const EnumVariant& variant : variants_)
    for_each_active(variant.fields(), [&](const StructField& f) { out.push_back(&f); });
  return out;
}

syntax::OrderedSet<syntax::Type> ReflectEnum::active_types() const {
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
      to_tokens(meta_.remote_ty->as_expr_path(), ty);
    } catch (const Error& e) {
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
  return data_.get<ReflectMeta>();
}

ReflectMeta& ReflectDerive::meta_mut() { return const_cast<ReflectMeta&>(std::as_const(*this).meta()); }

void ReflectDerive::set_remote(std::optional<RemoteType> remote_ty) { meta_mut().remote_ty = remote_ty; }

WhereClauseOptions ReflectDerive::where_clause_options() const {
  if (const ReflectStruct* s = as_struct()) return s->where_clause_options();
  if (const ReflectEnum* e = as_enum()) return e->where_clause_options();
  return WhereClauseOptions::make(meta().where_clause_inputs());
}

std::vector<StructField> ReflectDerive::collect_struct_fields(const syntax::Fields& fields) {
  uint32_t active = 0;
  macro_utils::ResultSifter<StructField> sifter;
  for (uint32_t i = 0; i < fields.size(); ++i) {
    const syntax::Field& field = fields[i];
    sifter.sift([&] {
      StructField out{&field, FieldAttributes::parse_attributes(field.attrs), i, std::nullopt};
      if (!is_ignored(out.attrs.ignore_behavior)) out.reflection_index = active++;
      return out;
    });
  }
  return std::move(sifter).finish();
}

std::vector<EnumVariant> ReflectDerive::collect_enum_variants(const syntax::Punctuated<syntax::Variant>& variants) {
  macro_utils::ResultSifter<EnumVariant> sifter;
  for (const syntax::Variant& variant : variants.items) {
    sifter.sift([&] {
      // Field errors come first and hide the variant's own attribute errors.
      std::vector<StructField> fields = collect_struct_fields(variant.fields);
      EnumVariantFieldsKind kind = EnumVariantFieldsKind::Unit;
      if (variant.fields.kind == syntax::FieldsKind::Named)
        kind = EnumVariantFieldsKind::Named;
      else if (variant.fields.kind == syntax::FieldsKind::Unnamed)
        kind = EnumVariantFieldsKind::Unnamed;
      return EnumVariant{&variant, EnumVariantFields{kind, std::move(fields)},
                         FieldAttributes::parse_attributes(variant.attrs)};
    });
  }
  return std::move(sifter).finish();
}

ReflectDerive ReflectDerive::from_input(const syntax::DeriveInput& input, ReflectProvenance provenance) {
  ContainerAttributes attrs;
  std::optional<syntax::Path> custom_path;
  std::optional<Ident> type_name;

  for (const syntax::Attribute& attr : input.attrs) {
    if (attr.kind == syntax::MetaKind::List) {
      if (!attr.path_is(kReflectAttributeName)) continue;
      if (attr.delimiter != syntax::Delimiter::Parenthesis)
        throw Error(attr.list.span,
                    "`#[" + std::string(kReflectAttributeName) + "(\"...\")]` must use parentheses `(` and `)`");
      attrs.parse_meta_list(attr, provenance.trait_to_impl);
    } else if (attr.kind == syntax::MetaKind::NameValue) {
      bool is_path = attr.path_is(kTypePathAttributeName);
      if (!is_path && !attr.path_is(kTypeNameAttributeName)) continue;
      const syntax::Literal* lit = attr.value_lit_str();
      if (!lit)
        throw attr.name_value_error("`#[" + std::string(is_path ? kTypePathAttributeName : kTypeNameAttributeName) +
                                    " = \"...\"]` must be a string literal");
      TokenStream content = lex_string_content(*lit);
      if (is_path)
        custom_path = syntax::parse_all(content, parse_path_no_leading_colon);
      else
        type_name = syntax::parse_all(content, [](syntax::ParseStream& s) { return s.parse_ident(); });
    }
  }

  if (custom_path) {
    custom_path->segments.push_separated(syntax::PathSegment{type_name ? *type_name : input.ident, {}});
  } else if (type_name) {
    throw Error(type_name->span, "cannot use `#[" + std::string(kTypeNameAttributeName) + " = \"...\"]` without a `#[" +
                                     std::string(kTypePathAttributeName) + " = \"...\"]` attribute.");
  }

  ReflectMeta meta =
      ReflectMeta::make(ReflectTypePath::declared(input.ident, std::move(custom_path), input.generics), std::move(attrs));

  if (provenance.source == ReflectImplSource::ImplMacro && meta.attrs.type_path_attrs().should_auto_derive() &&
      !meta.type_path.has_custom_path())
    throw Error(input.ident.span,
                "a #[" + std::string(kTypePathAttributeName) + " = \"...\"] attribute must be specified when using " +
                    std::string(display(provenance)));

  if (meta.attrs.is_opaque()) return ReflectDerive(ReflectDeriveKind::Opaque, std::move(meta));

  switch (input.kind) {
    case syntax::DataKind::Struct: {
      std::vector<StructField> fields = collect_struct_fields(input.fields);
      std::optional<SerializationDataDef> serialization = SerializationDataDef::make(fields, meta.zent_reflect_path);
      ReflectDeriveKind kind = input.fields.kind == syntax::FieldsKind::Named     ? ReflectDeriveKind::Struct
                               : input.fields.kind == syntax::FieldsKind::Unnamed ? ReflectDeriveKind::TupleStruct
                                                                                  : ReflectDeriveKind::UnitStruct;
      return ReflectDerive(kind, ReflectStruct(std::move(meta), std::move(serialization), std::move(fields)));
    }
    case syntax::DataKind::Enum:
      return ReflectDerive(ReflectDeriveKind::Enum,
                           ReflectEnum(std::move(meta), collect_enum_variants(input.variants)));
    case syntax::DataKind::Union:
      break;
  }
  TokenStream item;
  syntax::to_tokens(input, item);
  throw Error::spanned(item, "reflection not supported for unions");
}

// Out of line so that files reading the records do not compile the moves of
// every member, the variant's above all.
ReflectStruct::ReflectStruct(ReflectMeta meta, std::optional<SerializationDataDef> serialization_data,
                             std::vector<StructField> fields)
    : meta_(std::move(meta)), serialization_data_(std::move(serialization_data)), fields_(std::move(fields)) {}

ReflectEnum::ReflectEnum(ReflectMeta meta, std::vector<EnumVariant> variants)
    : meta_(std::move(meta)), variants_(std::move(variants)) {}

ReflectDerive::ReflectDerive(ReflectDeriveKind kind, Data data)
    : kind_(kind), data_(std::move(data)) {}

const ReflectStruct* ReflectDerive::as_struct() const { return data_.get_if<ReflectStruct>(); }
const ReflectEnum* ReflectDerive::as_enum() const { return data_.get_if<ReflectEnum>(); }

}  // namespace zent::derive

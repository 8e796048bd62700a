/*
 * Builds the model that the code generators read from a parsed derive input. `from_input` goes
 * through the container attributes, settles the type path, and only then looks at the fields or
 * variants, so a container error is thrown before any field is parsed. The `ReflectMeta` is moved
 * into the final opaque, struct or enum record. Field and variant records keep pointers into the
 * input, so the `DeriveInput` must outlive the result and stay unmoved.
 */
#include "derive_data.hpp"

#include <string>
#include <utility>

#include "macro_utils/result_sifter.hpp"
#include "macro_utils/zent_manifest.hpp"
#include "syntax/items/derive_input.hpp"
#include "syntax/support/one_of_impl.hpp"
#include "syntax/tokens/lexer.hpp"
#include "syntax/tokens/literal.hpp"
#include "type_path_def.hpp"

namespace zent::syntax {

// Member by member: a struct record has no default to start from, and the
// model is never copied.
template derive::ReflectDerive::Data::OneOf(derive::ReflectDerive::Data&&) noexcept;
template derive::ReflectDerive::Data& derive::ReflectDerive::Data::operator=(derive::ReflectDerive::Data&&) noexcept;
template derive::ReflectDerive::Data::~OneOf();

}  // namespace zent::syntax

namespace zent::derive {

using syntax::Error;
using syntax::Ident;
using syntax::Span;
using syntax::TokenStream;

namespace {

// The tokens of a string literal's content, all at the call site: text parsed
// from a string has no place in the source.
TokenStream lex_string_content(const syntax::Literal& lit) {
  // The literal's text is decoded before lexing, so `"a::b"` gives the tokens of `a::b` and not
  // one string token.
  std::optional<std::string> value = syntax::string_literal_value(lit.text);
  if (!value) throw Error(Span::call_site(), "expected string literal");
  // Without a source map the lexer's tokens and errors are at the call site.
  return syntax::lex(*value);
}

}  // namespace

ReflectMeta ReflectMeta::make(ReflectTypePath type_path, ContainerAttributes attrs) {
  return ReflectMeta{std::move(attrs), std::move(type_path), std::nullopt, macro_utils::get_zent_reflect_path()};
}

// Gives each field two numbers: its place in the declaration, and its place among the reflected
// fields. For `a`, an ignored `b`, and `c`, the declaration indices are 0, 1, 2 and the reflection
// indices are 0, none, 1. A field marked `skip_serializing` still counts as reflected.
syntax::Vec<StructField> ReflectDerive::collect_struct_fields(const syntax::Fields& fields) {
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

syntax::Vec<EnumVariant> ReflectDerive::collect_enum_variants(const syntax::Punctuated<syntax::Variant>& variants) {
  macro_utils::ResultSifter<EnumVariant> sifter;
  for (const syntax::Variant& variant : variants.items) {
    sifter.sift([&] {
      // Field errors come first and hide the variant's own attribute errors.
      syntax::Vec<StructField> fields = collect_struct_fields(variant.fields);
      // Unit stays in force when the variant's fields are neither named nor unnamed.
      EnumVariantFieldsKind kind = EnumVariantFieldsKind::Unit;
      if (variant.fields.kind == syntax::FieldsKind::Named)
        kind = EnumVariantFieldsKind::Named;
      else if (variant.fields.kind == syntax::FieldsKind::Unnamed)
        kind = EnumVariantFieldsKind::Unnamed;
      // A variant's attributes go through the same reader as a field's, so they accept the same
      // items and obey the same conflicts.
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

  // The path and the name are only collected here and judged after the loop, so the two attributes
  // may come in either order. Several `reflect` lists add to the same `attrs`.
  for (const syntax::Attribute& attr : input.attrs) {
    if (attr.kind == syntax::MetaKind::List) {
      if (!attr.path_is(kReflectAttributeName)) continue;
      if (attr.delimiter != syntax::Delimiter::Parenthesis)
        throw Error(attr.list.span, "`#[reflect(\"...\")]` must use parentheses `(` and `)`");
      attrs.parse_meta_list(attr, provenance.trait_to_impl);
    } else if (attr.kind == syntax::MetaKind::NameValue) {
      bool is_path = attr.path_is(kTypePathAttributeName);
      // Other name-value attributes, doc comments among them, are passed over before their value
      // is looked at, so they may hold any expression.
      if (!is_path && !attr.path_is(kTypeNameAttributeName)) continue;
      const syntax::Literal* lit = attr.value_lit_str();
      if (!lit)
        throw attr.name_value_error(is_path ? "`#[type_path = \"...\"]` must be a string literal"
                                            : "`#[type_name = \"...\"]` must be a string literal");
      // The string's content is parsed as Rust, as a path or as a single identifier. If an
      // attribute is repeated, the last one wins.
      TokenStream content = lex_string_content(*lit);
      if (is_path)
        custom_path = syntax::parse_all(content, parse_path_no_leading_colon);
      else
        type_name = syntax::parse_all(content, [](syntax::ParseStream& s) { return s.parse_ident(); });
    }
  }

  // The written path names only the module, and the type's name is added as its last segment. For
  // a type `Foo` with path `"a::b"` the result is `a::b::Foo`, or `a::b::Bar` when the type name
  // is `"Bar"`.
  if (custom_path) {
    custom_path->segments.push_separated(syntax::PathSegment{type_name ? *type_name : input.ident, {}});
  } else if (type_name) {
    throw Error(type_name->span, "cannot use `#[type_name = \"...\"]` without a `#[type_path = \"...\"]` attribute.");
  }

  ReflectMeta meta =
      ReflectMeta::make(ReflectTypePath::declared(input.ident, std::move(custom_path), input.generics), std::move(attrs));

  // The path is demanded only when all three conditions hold, so turning off the automatic type
  // path or giving a custom one lifts the demand. The test comes before the opaque return so that
  // opaque types are held to it as well.
  if (provenance.source == ReflectImplSource::ImplMacro && meta.attrs.type_path_attrs().should_auto_derive() &&
      !meta.type_path.has_custom_path()) {
    std::string message = "a #[type_path = \"...\"] attribute must be specified when using ";
    message.append(display(provenance));
    throw Error(input.ident.span, std::move(message));
  }

  // An opaque type returns before its contents are examined. Its field attributes are therefore
  // not parsed, and even a union is accepted in this form.
  if (meta.attrs.is_opaque()) return ReflectDerive(ReflectDeriveKind::Opaque, std::move(meta));

  switch (input.kind) {
    case syntax::DataKind::Struct: {
      syntax::Vec<StructField> fields = collect_struct_fields(input.fields);
      // Must run before the return below, which moves both `fields` and `meta` away.
      std::optional<SerializationDataDef> serialization = SerializationDataDef::make(fields, meta.zent_reflect_path);
      // All three struct shapes share the `ReflectStruct` record, and only this kind tells them
      // apart.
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
  // Only unions get here. The item is written back to tokens so that the error can be spanned over
  // it.
  TokenStream item;
  syntax::to_tokens(input, item);
  throw Error::spanned(item, "reflection not supported for unions");
}

// Out of line (docs/compile_cost.md).
ReflectStruct::ReflectStruct(ReflectMeta meta, std::optional<SerializationDataDef> serialization_data,
                             syntax::Vec<StructField> fields)
    : meta_(std::move(meta)), serialization_data_(std::move(serialization_data)), fields_(std::move(fields)) {}

ReflectEnum::ReflectEnum(ReflectMeta meta, syntax::Vec<EnumVariant> variants)
    : meta_(std::move(meta)), variants_(std::move(variants)) {}

// The kind and the data must agree: Opaque goes with a `ReflectMeta`, the three struct kinds with
// a `ReflectStruct`, and Enum with a `ReflectEnum`.
ReflectDerive::ReflectDerive(ReflectDeriveKind kind, Data data)
    : kind_(kind), data_(std::move(data)) {}

}  // namespace zent::derive

/*
 * Collects the fields that serialization skips and writes the Rust code that records them.
 * SerializationDataDef::make filters the fields and has SkippedFieldDef::make quote a
 * default-making closure for each one; as_serialization_data then turns the stored pairs into a
 * single constructor call. The framework path is handed through each step because it prefixes the
 * generated names.
 */
#include "serialization.hpp"

#include "derive_data.hpp"
#include "macro_utils/fq_std.hpp"
#include "syntax/items/derive_input.hpp"
#include "syntax/quote/quote.hpp"

namespace zent::derive {

using macro_utils::FQDefault;
using syntax::TokenStream;

SkippedFieldDef SkippedFieldDef::make(const StructField& field, const TokenStream& zent_reflect_path) {
  const TokenStream& p = zent_reflect_path;
  auto made = [&](TokenStream& o) {
    const DefaultBehavior& default_behavior = field.attrs.default_behavior;
    // A given function takes the place of `Default`, so the field's type need not implement that
    // trait: `make_it` becomes `make_it()`.
    if (default_behavior.kind == DefaultBehavior::ViaFunction) {
      const syntax::Expr& function = default_behavior.function;
      ZENT_QUOTE(o, "#function()", function);
    } else {
      // The declared type, never a remote wrapper: the value is the field's own.
      const syntax::Type& ty = field.syntax_field->ty;
      ZENT_QUOTE(o, "<#ty as #FQDefault>::default()", ty, FQDefault{});
    }
  };
  // The box holds the reflected value: a remote field's is its wrapper.
  auto value = [&](TokenStream& o) {
    if (const syntax::Type* w = field.attrs.remote_type ? &*field.attrs.remote_type : nullptr)
      ZENT_QUOTE(o, "<#w as #p::ReflectRemote>::into_wrapper(#made)", w, p, made);
    else
      made(o);
  };
  return SkippedFieldDef{ZENT_QUOTED("|| { #p::__macro_exports::alloc_utils::Box::new(#value) }", p, value)};
}

std::optional<SerializationDataDef> SerializationDataDef::make(const syntax::Vec<StructField>& fields,
                                                               const TokenStream& zent_reflect_path) {
  SerializationDataDef def;
  for (const StructField& field : fields) {
    // Tested before the index, so a field with another ignore behavior may lack an index without
    // causing an error.
    if (field.attrs.ignore_behavior != ReflectIgnoreBehavior::SerializationSkipped) continue;
    if (!field.reflection_index) {
      TokenStream tokens;
      syntax::to_tokens(*field.syntax_field, tokens);
      throw syntax::Error::spanned(tokens, "internal error: field is missing a reflection index");
    }
    // Nothing is sorted here: the ascending order of the indexes rests on the order of `fields`.
    def.skipped_fields_.emplace_back(*field.reflection_index, SkippedFieldDef::make(field, zent_reflect_path));
  }
  if (def.skipped_fields_.empty()) return std::nullopt;
  return def;
}

TokenStream SerializationDataDef::as_serialization_data(const TokenStream& zent_reflect_path) const {
  const TokenStream& p = zent_reflect_path;
  syntax::Vec<TokenStream> entries;
  entries.reserve(skipped_fields_.size());
  for (const auto& [index, skipped] : skipped_fields_) {
    // The index is kept in 32 bits but written as a `usize` literal, so index 2 becomes `(2usize,
    // ...)`.
    syntax::Literal i = syntax::usize_lit(index);
    const TokenStream& factory = skipped.default_factory;
    entries.push_back(ZENT_QUOTED("(#i, #p::serde::SkippedField::new(#factory))", i, p, factory));
  }
  return ZENT_QUOTED("#p::serde::SerializationData::new(::core::iter::IntoIterator::into_iter([#(#entries),*]))", p,
                     entries);
}

}  // namespace zent::derive

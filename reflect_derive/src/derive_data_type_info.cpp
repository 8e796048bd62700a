/*
 * Writes the expressions that describe a type at run time: a `TypeInfo` for a struct, tuple struct
 * or enum, holding the infos of its fields and variants. The container methods gather small
 * pointer pairs into a list, and quoting that list calls `to_tokens` on each pair, which leads
 * back to `to_info_tokens` of the field or variant. Custom attributes and generics follow as
 * chained calls, which are left out when empty. The pairs only borrow from the model, so it must
 * not change while a list is in use.
 */
#include "derive_data.hpp"

#include <utility>

#include "syntax/items/derive_input.hpp"
#include "syntax/quote/quote.hpp"
#include "syntax/support/vec.hpp"

namespace zent::derive {

using syntax::TokenStream;

namespace {

// One field's info in a list: the field and the framework path it is
// written with, so that a list needs no copy of the written tokens.
struct FieldInfo {
  const StructField* field;
  const TokenStream* zent_reflect_path;
};
void to_tokens(const FieldInfo& info, TokenStream& out) { info.field->to_info_tokens(*info.zent_reflect_path, out); }

// Keeps the address of `p` in each entry, so the path must outlive the returned list. A temporary
// would leave the entries dangling.
syntax::Vec<FieldInfo> field_infos(const syntax::Vec<const StructField*>& fields, const TokenStream& p) {
  syntax::Vec<FieldInfo> infos;
  infos.reserve(fields.size());
  for (const StructField* field : fields) infos.push_back(FieldInfo{field, &p});
  return infos;
}

// The same borrowed pair for a variant, so that an enum's variants can be quoted as a list.
struct VariantInfo {
  const EnumVariant* variant;
  const TokenStream* zent_reflect_path;
};
void to_tokens(const VariantInfo& info, TokenStream& out) { info.variant->to_info_tokens(*info.zent_reflect_path, out); }

// `.with_custom_attributes(...)` when there are any.
void custom_attributes_call(const CustomAttributes& attributes, const TokenStream& p, TokenStream& out) {
  if (attributes.is_empty()) return;
  auto built = [&](TokenStream& o) { attributes.to_tokens(p, o); };
  ZENT_QUOTE(out, ".with_custom_attributes(#built)", built);
}

// `.with_custom_attributes(...)` then `.with_generics(...)`, each when there
// is something to say.
void container_calls(const ReflectMeta& meta, TokenStream& out) {
  custom_attributes_call(meta.attrs.custom_attributes(), meta.zent_reflect_path, out);
  // Empty for a type with no type or const parameters, and also when its type path is not derived
  // automatically.
  std::optional<TokenStream> generics = generate_generics(meta);
  if (generics) ZENT_QUOTE(out, ".with_generics(#generics)", generics);
}

// Appends at most one item for a parameter. Type and const parameters each give one, a lifetime
// none.
void generic_info(const syntax::GenericParam& param, const TokenStream& p, syntax::Vec<TokenStream>& items) {
  TokenStream item;
  if (const syntax::TypeParam* type = param.type()) {
    const syntax::Ident& t = type->ident;
    syntax::Literal name = syntax::str_lit(t.text);
    // Stays empty when there is no default, so its placeholder below writes nothing. For `T = u32`
    // the item ends in `.with_default::<u32>()`.
    TokenStream default_call;
    if (type->default_type) {
      const syntax::Type& d = *type->default_type;
      ZENT_QUOTE(default_call, ".with_default::<#d>()", d);
    }
    ZENT_QUOTE(item,
               "#p::GenericInfo::Type("
               "  #p::TypeParamInfo::new::<#t>(#p::__macro_exports::alloc_utils::Cow::Borrowed(#name),)"
               "  #default_call"
               ")",
               p, t, name, default_call);
  } else if (const syntax::ConstParam* constant = param.const_param()) {
    syntax::Literal name = syntax::str_lit(constant->ident.text);
    const syntax::Type& x = constant->ty;
    TokenStream default_call;
    if (constant->default_value) {
      const syntax::Expr& y = *constant->default_value;
      // The cast ties the default to the parameter's type: `N: usize = 4` gives `.with_default(4
      // as usize)`. Since the value may already have that type, the item below allows clippy's
      // unnecessary-cast lint.
      ZENT_QUOTE(default_call, ".with_default(#y as #x)", y, x);
    }
    ZENT_QUOTE(item,
               "#[allow(clippy::unnecessary_cast, reason = \"reflection requires an explicit type hint for const generics\")]"
               "#p::GenericInfo::Const("
               "  #p::ConstParamInfo::new::<#x>(#p::__macro_exports::alloc_utils::Cow::Borrowed(#name),)"
               "  #default_call"
               ")",
               p, x, name, default_call);
  } else {
    return;  // a lifetime says nothing at run time
  }
  items.push_back(std::move(item));
}

}  // namespace

void StructField::to_info_tokens(const TokenStream& zent_reflect_path, TokenStream& out) const {
  const TokenStream& p = zent_reflect_path;
  const syntax::Type& ty = reflected_type();
  if (syntax_field->ident) {
    syntax::Literal name = syntax::str_lit(syntax_field->ident->text);
    ZENT_QUOTE(out, "#p::NamedField::new::<#ty>(#name)", p, ty, name);
  } else {
    // This is the position among reflected fields, unlike the declaration index used in clone
    // errors. In `(u32, #[reflect(ignore)] T, u8)` the `u8` field is given 1, not 2.
    syntax::Literal index = syntax::usize_lit(reflection_index.value_or(0));
    ZENT_QUOTE(out, "#p::UnnamedField::new::<#ty>(#index)", p, ty, index);
  }
  custom_attributes_call(attrs.custom_attributes, p, out);
}

void ReflectStruct::to_info_tokens(bool is_tuple, TokenStream& out) const {
  const TokenStream& p = meta_.zent_reflect_path;
  // Fully ignored fields carry no reflection index and are not described. If no active field is
  // left, the list is written as `&[]`.
  syntax::Vec<FieldInfo> fields = field_infos(active_fields(), p);
  // The calls are placed inside the outer parentheses, so they apply to the struct's info and not
  // to the `TypeInfo` around it.
  auto calls = [&](TokenStream& o) { container_calls(meta_, o); };
  if (is_tuple) {
    ZENT_QUOTE(out,
               "#p::TypeInfo::TupleStruct(#p::tuple_struct::TupleStructInfo::new::<Self>(&[#(#fields),*]) #calls)", p,
               fields, calls);
  } else {
    ZENT_QUOTE(out, "#p::TypeInfo::Struct(#p::structs::StructInfo::new::<Self>(&[#(#fields),*]) #calls)", p, fields,
               calls);
  }
}

void EnumVariant::to_info_tokens(const TokenStream& zent_reflect_path, TokenStream& out) const {
  const TokenStream& p = zent_reflect_path;
  syntax::Literal name = syntax::str_lit(syntax_variant->ident.text);
  syntax::Vec<FieldInfo> fields = field_infos(active_fields(), p);
  // Attributes written on the variant itself; those on its fields are added by each field's own
  // info.
  auto custom = [&](TokenStream& o) { custom_attributes_call(attrs.custom_attributes, p, o); };
  switch (variant_fields.kind) {
    case EnumVariantFieldsKind::Named:
      ZENT_QUOTE(out,
                 "#p::enums::VariantInfo::Struct(#p::enums::StructVariantInfo::new(#name, &[#(#fields),*]) #custom)", p,
                 name, fields, custom);
      break;
    case EnumVariantFieldsKind::Unnamed:
      ZENT_QUOTE(out, "#p::enums::VariantInfo::Tuple(#p::enums::TupleVariantInfo::new(#name, &[#(#fields),*]) #custom)",
                 p, name, fields, custom);
      break;
    case EnumVariantFieldsKind::Unit:
      // A unit variant's info takes only the name, so the field list is not used here.
      ZENT_QUOTE(out, "#p::enums::VariantInfo::Unit(#p::enums::UnitVariantInfo::new(#name) #custom)", p, name, custom);
      break;
  }
}

void ReflectEnum::to_info_tokens(TokenStream& out) const {
  const TokenStream& p = meta_.zent_reflect_path;
  syntax::Vec<VariantInfo> variants;
  variants.reserve(variants_.size());
  // Each variant is listed whatever its attributes say; filtering happens only on the fields
  // inside it.
  for (const EnumVariant& variant : variants_) variants.push_back(VariantInfo{&variant, &p});
  auto calls = [&](TokenStream& o) { container_calls(meta_, o); };
  ZENT_QUOTE(out, "#p::TypeInfo::Enum(#p::enums::EnumInfo::new::<Self>(&[#(#variants),*]) #calls)", p, variants, calls);
}

// Returns the `Generics` expression, or nothing when there is none to write, so that the caller
// can drop the whole `.with_generics` call.
std::optional<TokenStream> generate_generics(const ReflectMeta& meta) {
  if (!meta.attrs.type_path_attrs().should_auto_derive()) return std::nullopt;
  const TokenStream& p = meta.zent_reflect_path;
  syntax::Vec<TokenStream> items;
  for (const syntax::GenericParam& param : meta.type_path.generics().params.items) generic_info(param, p, items);
  // Tested on the items and not on the parameters, because lifetimes add none: `S<'a>` ends here,
  // while `S<'a, T>` yields a list of one.
  if (items.empty()) return std::nullopt;
  return ZENT_QUOTED("#p::Generics::from_iter([#(#items),*])", p, items);
}

}  // namespace zent::derive

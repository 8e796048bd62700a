/*
 * Generates, for each enum variant, a match pattern that binds its fields and a constructor
 * expression that makes the variant anew. `build` walks variants and fields and sends each field
 * to the ignored or the active step of the concrete builder, chosen at compile time through
 * self(). The shared active step reads the field from the reflected value and leaves unwrapping
 * and conversion to the builder, while the clone builder replaces both steps and works from the
 * pattern's bindings. The emitted `?` and `return` act on whatever Rust function or closure the
 * constructor is placed in.
 */
#include "impls/variant_builders.hpp"

#include <string>

#include "macro_utils/member.hpp"
#include "syntax/items/derive_input.hpp"
#include "syntax/quote/quote.hpp"

namespace zent::derive {

using syntax::Ident;
using syntax::TokenStream;

namespace {

// The field's name as the reflected variant knows it; null for an unnamed
// field.
const Ident* field_ident(const StructField& field) {
  // The pointer reaches into the syntax tree's own optional, so it is good only while that tree
  // lives.
  return field.syntax_field->ident ? &*field.syntax_field->ident : nullptr;
}

// The `remote = W` wrapper of the field, or null.
const syntax::Type* remote_wrapper(const StructField& field) {
  return field.attrs.remote_type ? &*field.attrs.remote_type : nullptr;
}

// `"x"` for a named field, `".2"` for the unnamed field at declaration
// index 2.
syntax::Literal field_key(const StructField& field) {
  if (const Ident* ident = field_ident(field)) return syntax::str_lit(ident->text);
  // Messages count by declaration index, whereas access_expr looks an unnamed field up by
  // reflection index; the two are separate numbers and must not be swapped.
  return syntax::str_lit("." + std::to_string(field.declaration_index));
}

// Two underscores before the member; a raw name drops its `r#`, which
// cannot stand inside an identifier.
Ident alias_of(const macro_utils::Member& member) {
  std::string text = "__";
  if (member.named)
    text += member.named->unraw();
  else
    text += std::to_string(member.index);
  // Carrying the member's span lets Rust's diagnostics about the alias point at the user's field.
  // A field `r#type` gets the alias `__type`.
  return syntax::ident(text, member.span);
}

// Quoted here once, not once per builder: the builders' templates below only
// forward, which keeps this file cheap to compile.

void access_expr(const Ident& this_, const StructField& field, TokenStream& out) {
  if (const Ident* ident = field_ident(field)) {
    syntax::Literal name = syntax::str_lit(ident->text);
    ZENT_QUOTE(out, "#this_.field(#name)", this_, name);
  } else if (field.reflection_index) {
    syntax::Literal index = syntax::usize_lit(*field.reflection_index);
    ZENT_QUOTE(out, "#this_.field_at(#index)", this_, index);
  } else {
    // With neither a name nor a reflection index there is nothing to look the field up by. The
    // error is written into the generated code, so it surfaces when that code is compiled and the
    // macro itself carries on.
    ZENT_QUOTE(out, "::core::compile_error!(\"internal zent_reflect error: field should be active\")");
  }
}

// A field read from the reflected enum: the converted value, or its default
// when the enum lacks it. A remote field's wrapper becomes the field's own
// type before the default stands beside it, since the default is the
// field's.
void reflected_value(const PathContext& ctx, const VariantFieldContext& field, syntax::QuoteArg access,
                     syntax::QuoteArg unwrap, syntax::QuoteArg construct, TokenStream& out) {
  const Ident& A = field.alias;
  // For a remote field `construct` yields the wrapper, since it converts to the reflected type;
  // `into_remote` then gives the type the variant really stores.
  auto value = [&](TokenStream& o) {
    if (const syntax::Type* W = remote_wrapper(field.field))
      ZENT_QUOTE_IN(ctx, o, "<#W as #P::ReflectRemote>::into_remote(#construct)", W, construct);
    else
      construct.emit(o);
  };
  const DefaultBehavior& default_behavior = field.field.attrs.default_behavior;
  // Defaults cover only a missing field. A field that is present but does not convert still fails
  // through the `?` inside `construct`, whichever default is set.
  switch (default_behavior.kind) {
    case DefaultBehavior::Mandatory:
      // The alias is bound twice, first to the `Option` and then to its content, so that both
      // steps can use one name. For a field `x` of type `T`, FromReflect gets `{ let __x =
      // this.field("x"); let __x = __x?; <T as P::FromReflect>::from_reflect(__x)? }`, where
      // `this` is the identifier passed in.
      ZENT_QUOTE(out, "{ let #A = #access; let #A = #unwrap; #value }", A, access, unwrap, value);
      break;
    case DefaultBehavior::ViaDefaultTrait:
      ZENT_QUOTE_IN(ctx, out, "if let #FQOption::Some(#A) = #access { #value } else { #FQDefault::default() }", A,
                    access, value);
      break;
    case DefaultBehavior::ViaFunction: {
      const syntax::Expr& F = default_behavior.function;
      ZENT_QUOTE_IN(ctx, out, "if let #FQOption::Some(#A) = #access { #value } else { #F() }", A, access, value,
                    F);
      break;
    }
  }
}

void ignored_default(const PathContext& ctx, const VariantFieldContext& field, TokenStream& out) {
  const DefaultBehavior& default_behavior = field.field.attrs.default_behavior;
  // Without a default function the other two kinds end alike: nothing is read for an ignored
  // field, so its type must implement `Default` even when no default was asked for.
  if (default_behavior.kind == DefaultBehavior::ViaFunction) {
    const syntax::Expr& F = default_behavior.function;
    ZENT_QUOTE(out, "#F()", F);
  } else {
    ZENT_QUOTE_IN(ctx, out, "#FQDefault::default()");
  }
}

// Appends the variant's text, `U { M: A, ... }` and `U { M: VALUE, ... }`.
void add_variant(const Ident& variant, const TokenStream& U, const syntax::Vec<macro_utils::Member>& members,
                 const syntax::Vec<Ident>& aliases, const syntax::Vec<TokenStream>& values,
                 VariantConstructionOutput& output) {
  // The three lists grow together here, so one index describes the same variant in each of them.
  output.variant_names.push_back(variant.text);
  // Braces with members suit each variant shape: a tuple variant becomes `E::V { 0: __0, 1: __1 }`
  // and a unit variant `E::V { }`, both valid Rust as pattern and as expression.
  output.variant_patterns.push_back(ZENT_QUOTED("#U { #(#members: #aliases),* }", U, members, aliases));
  output.variant_constructors.push_back(ZENT_QUOTED("#U { #(#members: #values),* }", U, members, values));
}

}  // namespace

template <class Builder>
void VariantBuilder<Builder>::access_field(const Ident& this_, const VariantFieldContext& field,
                                           TokenStream& out) const {
  access_expr(this_, field.field, out);
}

template <class Builder>
void VariantBuilder<Builder>::on_active_field(const Ident& this_, const VariantFieldContext& field,
                                              TokenStream& out) const {
  // Calls go through self() so that a builder's own version of a step wins over the shared one.
  // The lambdas capture by reference and are used up before this function returns.
  auto access = [&](TokenStream& o) { self().access_field(this_, field, o); };
  auto unwrap = [&](TokenStream& o) { self().unwrap_field(field, o); };
  auto construct = [&](TokenStream& o) { self().construct_field(field, o); };
  reflected_value(ctx_, field, access, unwrap, construct, out);
}

template <class Builder>
void VariantBuilder<Builder>::on_ignored_field(const VariantFieldContext& field, TokenStream& out) const {
  ignored_default(ctx_, field, out);
}

template <class Builder>
VariantConstructionOutput VariantBuilder<Builder>::build(const Ident& this_) const {
  VariantConstructionOutput output;
  const syntax::Vec<EnumVariant>& variants = reflect_enum_.variants();
  output.variant_names.reserve(variants.size());
  output.variant_patterns.reserve(variants.size());
  output.variant_constructors.reserve(variants.size());
  for (const EnumVariant& variant : variants) {
    const Ident& variant_ident = variant.syntax_variant->ident;
    syntax::Vec<macro_utils::Member> members;
    syntax::Vec<Ident> aliases;
    syntax::Vec<TokenStream> values;
    for (const StructField& field : variant.fields()) {
      members.push_back(field.to_member());
      aliases.push_back(alias_of(members.back()));
      // The context refers to the last alias in place, and the next push_back may move the list's
      // storage, so a step must not keep the context beyond its own call. The same holds for
      // `value`.
      const VariantFieldContext context{aliases.back(), variant_ident.text, field};
      TokenStream& value = values.emplace_back();
      if (is_ignored(field.attrs.ignore_behavior))
        self().on_ignored_field(context, value);
      else
        self().on_active_field(this_, context, value);
    }
    add_variant(variant_ident, reflect_enum_.get_unit(variant_ident), members, aliases, values, output);
  }
  return output;
}

void FromReflectVariantBuilder::unwrap_field(const VariantFieldContext& field, TokenStream& out) const {
  const Ident& A = field.alias;
  // In this builder `?` works on an `Option`, so the surrounding Rust code must itself return an
  // `Option`.
  ZENT_QUOTE(out, "#A?", A);
}

void FromReflectVariantBuilder::construct_field(const VariantFieldContext& field, TokenStream& out) const {
  const Ident& A = field.alias;
  // The reflected type is the target, not the declared one, because reflected_value applies
  // `into_remote` to this result when the field has a wrapper.
  const syntax::Type& TY = field.field.reflected_type();
  ZENT_QUOTE_IN(ctx_, out, "<#TY as #P::FromReflect>::from_reflect(#A)?", TY, A);
}

void TryApplyVariantBuilder::unwrap_field(const VariantFieldContext& field, TokenStream& out) const {
  const Ident& A = field.alias;
  syntax::Literal VNAME = syntax::str_lit(field.variant_name);
  syntax::Literal FIELD = field_key(field.field);
  // `ok_or` turns the missing field into an error before `?`, so here the surrounding code must
  // return a `Result` whose error type accepts `ApplyError`.
  ZENT_QUOTE_IN(ctx_, out,
                "#A.ok_or(#P::ApplyError::MissingEnumField {"
                "  variant_name: #FQInto::into(#VNAME),"
                "  field_name: #FQInto::into(#FIELD)"
                "})?",
                A, VNAME, FIELD);
}

void TryApplyVariantBuilder::construct_field(const VariantFieldContext& field, TokenStream& out) const {
  const Ident& A = field.alias;
  const syntax::Type& TY = field.field.reflected_type();
  // By now the alias holds the unwrapped reference, which is why it can be used again for the
  // error: `from_type` reports the type actually found, `to_type` the one the field needs.
  ZENT_QUOTE_IN(ctx_, out,
                "<#TY as #P::FromReflect>::from_reflect(#A).ok_or(#P::ApplyError::MismatchedTypes {"
                "  from_type: #FQInto::into(#P::DynamicTypePath::reflect_type_path(#A)),"
                "  to_type: #FQInto::into(<#TY as #P::TypePath>::type_path())"
                "})?",
                TY, A);
}

void ReflectCloneVariantBuilder::construct_field(const VariantFieldContext& field, TokenStream& out) const {
  const Ident& A = field.alias;
  // The aliases must be bound by reference, as `Clone::clone` below takes one; the enum therefore
  // has to be matched through a reference. For a remote field `as_wrapper` presents that reference
  // as the wrapper type.
  auto X = [&](TokenStream& o) {
    if (const syntax::Type* W = remote_wrapper(field.field))
      ZENT_QUOTE_IN(ctx_, o, "<#W as #P::ReflectRemote>::as_wrapper(#A)", W, A);
    else
      ZENT_QUOTE(o, "#A", A);
  };
  const CloneBehavior& clone_behavior = field.field.attrs.clone_behavior;
  switch (clone_behavior.kind) {
    case CloneBehavior::ViaReflect: {
      const syntax::Type& TY = field.field.reflected_type();
      ZENT_QUOTE_IN(ctx_, out, "<#TY as #P::PartialReflect>::reflect_clone_and_take(#X)?", TY, X);
      break;
    }
    case CloneBehavior::ViaCloneTrait:
      // The field's own `Clone`: the bound field, not the wrapper's view.
      ZENT_QUOTE_IN(ctx_, out, "#FQClone::clone(#A)", A);
      break;
    case CloneBehavior::ViaFunction: {
      const syntax::Expr& F = clone_behavior.function;
      // The function receives the wrapper's view for a remote field, unlike on_ignored_field,
      // which passes the bare binding.
      ZENT_QUOTE(out, "#F(#X)", F, X);
      break;
    }
  }
}

void ReflectCloneVariantBuilder::on_active_field(const Ident& /*this_*/, const VariantFieldContext& field,
                                                 TokenStream& out) const {
  // A field bound by the pattern is always present, so neither the lookup nor the default behavior
  // plays a part here.
  construct_field(field, out);
}

void ReflectCloneVariantBuilder::on_ignored_field(const VariantFieldContext& field, TokenStream& out) const {
  const Ident& A = field.alias;
  const CloneBehavior& clone_behavior = field.field.attrs.clone_behavior;
  switch (clone_behavior.kind) {
    case CloneBehavior::ViaReflect: {
      TokenStream FIELD_ID = field.field.field_id(ctx_.P);
      syntax::Literal VNAME = syntax::str_lit(field.variant_name);
      // A `return` expression has Rust's never type and so fits in the place of any field value.
      // The error arises at run time and only when this variant is matched; other variants of the
      // same enum can still be cloned.
      ZENT_QUOTE_IN(ctx_, out,
                    "return #FQResult::Err(#P::ReflectCloneError::FieldNotCloneable {"
                    "  field: #FIELD_ID,"
                    "  variant: #FQOption::Some(#P::__macro_exports::alloc_utils::Cow::Borrowed(#VNAME)),"
                    "  container_type_path: #P::__macro_exports::alloc_utils::Cow::Borrowed("
                    "    <Self as #P::TypePath>::type_path())"
                    "})",
                    FIELD_ID, VNAME);
      break;
    }
    case CloneBehavior::ViaCloneTrait:
      ZENT_QUOTE_IN(ctx_, out, "#FQClone::clone(#A)", A);
      break;
    case CloneBehavior::ViaFunction: {
      const syntax::Expr& F = clone_behavior.function;
      ZENT_QUOTE(out, "#F(#A)", F, A);
      break;
    }
  }
}

// The clone builder reads no reflected value, so it has no unwrap step and
// only `build` is made for every builder.
template VariantConstructionOutput VariantBuilder<FromReflectVariantBuilder>::build(const Ident&) const;
template VariantConstructionOutput VariantBuilder<TryApplyVariantBuilder>::build(const Ident&) const;
// The template bodies live in this source file, so other files can link only to what is
// instantiated here; a new builder needs its own line.
template VariantConstructionOutput VariantBuilder<ReflectCloneVariantBuilder>::build(const Ident&) const;
// access_field is instantiated by name so that it can also be called from outside, apart from
// `build`.
template void VariantBuilder<FromReflectVariantBuilder>::access_field(const Ident&, const VariantFieldContext&,
                                                                      TokenStream&) const;
template void VariantBuilder<TryApplyVariantBuilder>::access_field(const Ident&, const VariantFieldContext&,
                                                                   TokenStream&) const;

}  // namespace zent::derive

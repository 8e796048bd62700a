// Every place that builds an enum variant anew takes its patterns and
// constructors from here: the enum `FromReflect` implementation, the variant
// switch of the enum `try_apply` and the enum `reflect_clone`. The three
// builders differ only in how one field's new value is obtained.
#pragma once

#include <string>
#include <string_view>

#include "derive_data.hpp"
#include "impls/path_context.hpp"
#include "syntax/support/vec.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::derive {

// What the per-field operations see of one field.
struct VariantFieldContext {
  // `__x` for the field `x`, `__0` for the first unnamed field.
  const syntax::Ident& alias;
  // The variant identifier's printed text.
  std::string_view variant_name;
  const StructField& field;
};

// One entry per variant, in declaration order, in each list.
struct VariantConstructionOutput {
  syntax::Vec<std::string> variant_names;
  // `E::V { m: __m, ... }`
  syntax::Vec<syntax::TokenStream> variant_patterns;
  // `E::V { m: VALUE, ... }`
  syntax::Vec<syntax::TokenStream> variant_constructors;
};

// The steps the three builders share; `Builder` supplies construct_field
// (and unwrap_field where it reads the reflected value). Defined for the
// three builders in variant_builders.cpp.
template <class Builder>
class VariantBuilder {
 public:
  explicit VariantBuilder(const ReflectEnum& reflect_enum)
      : reflect_enum_(reflect_enum), ctx_(reflect_enum.meta().zent_reflect_path) {}

  const ReflectEnum& reflect_enum() const { return reflect_enum_; }

  // An expression of type `Option<&dyn P::PartialReflect>`: the field of
  // `this`, by name when it has one, else by reflection index.
  void access_field(const syntax::Ident& this_, const VariantFieldContext& field, syntax::TokenStream& out) const;
  // The field's value read from `this`, or its default when `this` lacks it.
  void on_active_field(const syntax::Ident& this_, const VariantFieldContext& field, syntax::TokenStream& out) const;
  // An ignored field never reads the reflected value.
  void on_ignored_field(const VariantFieldContext& field, syntax::TokenStream& out) const;

  VariantConstructionOutput build(const syntax::Ident& this_) const;

 protected:
  const ReflectEnum& reflect_enum_;
  const PathContext ctx_;

 private:
  const Builder& self() const { return static_cast<const Builder&>(*this); }
};

// Builds a variant from a reflected enum; a missing or unconvertible field
// makes the conversion yield nothing.
class FromReflectVariantBuilder : public VariantBuilder<FromReflectVariantBuilder> {
 public:
  using VariantBuilder::VariantBuilder;
  void unwrap_field(const VariantFieldContext& field, syntax::TokenStream& out) const;
  void construct_field(const VariantFieldContext& field, syntax::TokenStream& out) const;
};

// Builds a variant from a reflected enum; a missing or unconvertible field
// fails with an `ApplyError`.
class TryApplyVariantBuilder : public VariantBuilder<TryApplyVariantBuilder> {
 public:
  using VariantBuilder::VariantBuilder;
  void unwrap_field(const VariantFieldContext& field, syntax::TokenStream& out) const;
  void construct_field(const VariantFieldContext& field, syntax::TokenStream& out) const;
};

// Builds a copy of the variant from the fields its pattern binds.
class ReflectCloneVariantBuilder : public VariantBuilder<ReflectCloneVariantBuilder> {
 public:
  using VariantBuilder::VariantBuilder;
  void construct_field(const VariantFieldContext& field, syntax::TokenStream& out) const;
  // The bound field's copy; the reflected value is not read.
  void on_active_field(const syntax::Ident& this_, const VariantFieldContext& field, syntax::TokenStream& out) const;
  // An ignored field without a clone attribute ends the clone with
  // `FieldNotCloneable`.
  void on_ignored_field(const VariantFieldContext& field, syntax::TokenStream& out) const;
};

}  // namespace zent::derive

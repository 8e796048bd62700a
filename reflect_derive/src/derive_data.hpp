// The analysed input of every derive, `impl_reflect!` and `reflect_remote`:
// which kind of type it is, what its container and field attributes say, how
// generated code names the type and the framework, and which fields take
// part in reflection at which indices. Built once per macro call, then only
// read by the generators.
//
// The model borrows from the parsed input (fields, variants, the type's
// identifier and generics, a remote type path), which must outlive it and
// stay where it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "container_attributes.hpp"
#include "field_attributes.hpp"
#include "macro_utils/member.hpp"
#include "provenance.hpp"
#include "serialization.hpp"
#include "syntax/support/maybe.hpp"
#include "syntax/support/one_of.hpp"
#include "syntax/support/vec.hpp"
#include "syntax/tree/ordered_set.hpp"
#include "syntax/tree/punctuated.hpp"
#include "type_path.hpp"
#include "where_clause_options.hpp"

// The records only point into the parsed item; the files that read it
// include syntax/item.hpp.
namespace zent::syntax {
struct DeriveInput;
struct Field;
struct Fields;
struct Variant;
}  // namespace zent::syntax

namespace zent::derive {

struct ImplContext;

// The helper attributes the model reads; the wrapper of `reflect_remote`
// keeps every attribute of its item but `reflect`.
inline constexpr std::string_view kReflectAttributeName = "reflect";
inline constexpr std::string_view kTypePathAttributeName = "type_path";
inline constexpr std::string_view kTypeNameAttributeName = "type_name";

// A path in expression position: `a::Foo::<T>`, `<T as Tr>::X`.
struct ExprPath {
  std::optional<syntax::QSelf> qself;
  syntax::Path path;
};
void to_tokens(const ExprPath& path, syntax::TokenStream& out);

// The type a `reflect_remote` wrapper stands for, as written in its argument;
// it prints as written, generic arguments included.
class RemoteType {
 public:
  explicit RemoteType(const syntax::TypePath& type_path) : type_path_(&type_path) {}

  const syntax::TypePath& type_path() const { return *type_path_; }
  // The path with a turbofish before the last segment's angle-bracketed
  // arguments. Parenthesized arguments (`Fn(u8) -> u8`) have no expression
  // form: that throws syntax::Error at them.
  ExprPath as_expr_path() const;
  // The same without throwing: nothing when there is no expression form,
  // with that error's compile-error tokens appended to `error` when given.
  std::optional<ExprPath> try_expr_path(syntax::TokenStream* error = nullptr) const;

 private:
  const syntax::TypePath* type_path_;
};
void to_tokens(const RemoteType& remote, syntax::TokenStream& out);

// What every kind shares. The framework path is resolved when the record is
// made.
struct ReflectMeta {
  ContainerAttributes attrs;
  ReflectTypePath type_path;
  syntax::Maybe<RemoteType> remote_ty;
  syntax::TokenStream zent_reflect_path;

  // Resolves the framework path now; a fault of the build environment panics.
  static ReflectMeta make(ReflectTypePath type_path, ContainerAttributes attrs);

  bool is_remote_wrapper() const { return remote_ty.has_value(); }
  const FromReflectAttrs& from_reflect() const { return attrs.from_reflect_attrs(); }
  const TypePathAttrs& type_path_attrs() const { return attrs.type_path_attrs(); }

  // What the where-clause builder reads from this record.
  WhereClauseInputs where_clause_inputs() const;

  // The `GetTypeRegistration` implementation of an opaque type, in `ctx`
  // made of this record (impls/type_registration.cpp).
  void get_type_registration(const ImplContext& ctx, syntax::TokenStream& out) const;
};

// One field of a struct or of an enum variant.
struct StructField {
  const syntax::Field* syntax_field;
  FieldAttributes attrs;
  uint32_t declaration_index = 0;
  // Position among the fields that are not fully ignored; none exactly for
  // a fully ignored field.
  std::optional<uint32_t> reflection_index;

  // The wrapper named by `#[reflect(remote = ...)]`, else the declared type.
  const syntax::Type& reflected_type() const;
  // `name`, or the unsuffixed position at the call site for a tuple field.
  macro_utils::Member to_member() const;

  // `P::NamedField::new::<ty>("a")` or `P::UnnamedField::new::<ty>(0usize)`
  // (the reflection index), with the field's custom attributes
  // (derive_data_type_info.cpp).
  void to_info_tokens(const syntax::TokenStream& zent_reflect_path, syntax::TokenStream& out) const;
  // `P::FieldId::Named(...)`, or `P::FieldId::Unnamed(...)` of the
  // declaration index (derive_data_clone.cpp).
  syntax::TokenStream field_id(const syntax::TokenStream& zent_reflect_path) const;
};

enum class EnumVariantFieldsKind : uint8_t { Named, Unnamed, Unit };

// The shape of a variant and its fields, indices counted within it.
struct EnumVariantFields {
  EnumVariantFieldsKind kind = EnumVariantFieldsKind::Unit;
  syntax::Vec<StructField> fields;  // empty for Unit
};

struct EnumVariant {
  const syntax::Variant* syntax_variant;
  EnumVariantFields variant_fields;
  FieldAttributes attrs;  // of the variant itself

  const syntax::Vec<StructField>& fields() const { return variant_fields.fields; }
  syntax::Vec<const StructField*> active_fields() const;

  // `P::enums::VariantInfo::Struct(...)`, `Tuple(...)` or `Unit(...)` with
  // the active fields and the variant's custom attributes
  // (derive_data_type_info.cpp).
  void to_info_tokens(const syntax::TokenStream& zent_reflect_path, syntax::TokenStream& out) const;
};

// A struct of any of the three struct kinds.
class ReflectStruct {
 public:
  ReflectStruct(ReflectMeta meta, std::optional<SerializationDataDef> serialization_data,
                syntax::Vec<StructField> fields);

  const ReflectMeta& meta() const { return meta_; }
  ReflectMeta& meta() { return meta_; }
  // Null when no field is skipped for serialization.
  const SerializationDataDef* serialization_data() const {
    return serialization_data_ ? &*serialization_data_ : nullptr;
  }
  const syntax::Vec<StructField>& fields() const { return fields_; }

  // Declaration order.
  syntax::Vec<const StructField*> active_fields() const;
  syntax::Vec<const StructField*> ignored_fields() const;
  // The reflected types of the active fields, each once, first occurrence
  // first.
  syntax::OrderedSet<syntax::Type> active_types() const;
  WhereClauseOptions where_clause_options() const;

  // An expression borrowing the field of `self`, shared or mutable: through
  // the remote value of a wrapper, and as the field's own wrapper for a
  // `remote = W` field (derive_data_clone.cpp).
  syntax::TokenStream access_for_field(const StructField& field, bool is_mutable) const;
  // The `reflect_clone` method: the container's `Clone` choice, else field by
  // field; nothing for a remote type path without an expression form
  // (derive_data_clone.cpp).
  void get_clone_impl(syntax::TokenStream& out) const;

  // `P::TypeInfo::Struct(...)`, or `P::TypeInfo::TupleStruct(...)` when
  // `is_tuple`, of the active fields (derive_data_type_info.cpp).
  void to_info_tokens(bool is_tuple, syntax::TokenStream& out) const;

  // The `GetTypeRegistration` implementation with the serialization data and
  // the active types as dependencies, in `ctx` made of this record's meta
  // (impls/type_registration.cpp).
  void get_type_registration(const ImplContext& ctx, syntax::TokenStream& out) const;

 private:
  ReflectMeta meta_;
  syntax::Maybe<SerializationDataDef> serialization_data_;
  syntax::Vec<StructField> fields_;
};

class ReflectEnum {
 public:
  ReflectEnum(ReflectMeta meta, syntax::Vec<EnumVariant> variants);

  const ReflectMeta& meta() const { return meta_; }
  ReflectMeta& meta() { return meta_; }
  const syntax::Vec<EnumVariant>& variants() const { return variants_; }

  // Variant by variant, each in declaration order.
  syntax::Vec<const StructField*> active_fields() const;
  syntax::OrderedSet<syntax::Type> active_types() const;
  WhereClauseOptions where_clause_options() const;
  // `P::TypeInfo::Enum(...)` of every variant (derive_data_type_info.cpp).
  void to_info_tokens(syntax::TokenStream& out) const;
  // The `GetTypeRegistration` implementation with the active types as
  // dependencies, in `ctx` made of this record's meta
  // (impls/type_registration.cpp).
  void get_type_registration(const ImplContext& ctx, syntax::TokenStream& out) const;

  // `E::V` without generics; through the remote type's expression path for
  // a remote wrapper (its compile error in place of the type when it has
  // none).
  syntax::TokenStream get_unit(const syntax::Ident& variant) const;

  // Appends the `reflect_clone` method: the container's `Clone` choice, else
  // a copy built variant by variant (enum_clone.cpp).
  void get_clone_impl(syntax::TokenStream& out) const;

 private:
  ReflectMeta meta_;
  syntax::Vec<EnumVariant> variants_;
};

// `P::Generics::from_iter([...])` describing the type and const parameters;
// nothing when there are none or TypePath derivation is off
// (derive_data_type_info.cpp).
std::optional<syntax::TokenStream> generate_generics(const ReflectMeta& meta);

enum class ReflectDeriveKind : uint8_t { Struct = 0, TupleStruct = 1, UnitStruct = 2, Enum = 3, Opaque = 4 };

class ReflectDerive {
 public:
  // Throws syntax::Error: the first container-attribute fault, or every
  // faulty field and variant merged into one error.
  static ReflectDerive from_input(const syntax::DeriveInput& input, ReflectProvenance provenance);
  static syntax::Vec<StructField> collect_struct_fields(const syntax::Fields& fields);
  static syntax::Vec<EnumVariant> collect_enum_variants(const syntax::Punctuated<syntax::Variant>& variants);

  // Built once and moved; copying the whole model has no use.
  ReflectDerive(const ReflectDerive&) = delete;
  ReflectDerive& operator=(const ReflectDerive&) = delete;
  ReflectDerive(ReflectDerive&&) = default;
  ReflectDerive& operator=(ReflectDerive&&) = default;

  ReflectDeriveKind kind() const { return kind_; }
  // Struct, TupleStruct and UnitStruct.
  const ReflectStruct* as_struct() const;
  const ReflectEnum* as_enum() const;

  const ReflectMeta& meta() const;
  const syntax::Maybe<RemoteType>& remote_ty() const { return meta().remote_ty; }
  void set_remote(syntax::Maybe<RemoteType> remote_ty);
  // The builder of the kind; an opaque type gets no field bounds.
  WhereClauseOptions where_clause_options() const;

 private:
  // An opaque type is its meta alone.
  using Data = syntax::OneOf<ReflectStruct, ReflectEnum, ReflectMeta>;
  ReflectDerive(ReflectDeriveKind kind, Data data);
  ReflectMeta& meta_mut();

  ReflectDeriveKind kind_;
  Data data_;
};

}  // namespace zent::derive

// How generated code names the reflected type, and the five strings of its
// `TypePath` implementation: long and short type path, type identifier,
// crate name and module path.
#pragma once

#include <cstdint>
#include <optional>

#include "string_expr.hpp"
#include "syntax/generics/generics.hpp"
#include "syntax/paths/path.hpp"

namespace zent::derive {

enum class TypePathKind : uint8_t {
  Primitive,  // one bare identifier needing no import (`bool`, `u8`, `str`): no crate, no module
  Foreign,    // a path written in a function-like macro's input
  Declared,   // the type declared by the annotated item
};

// The identifier, path and generics point into the parsed macro input, which
// outlives the record; the custom path is owned.
//
// A custom path ends in the name the type is reported under. For a declared
// type it replaces both the expanding module and the identifier; for a
// foreign one it replaces the written path. It never changes the tokens that
// name the type in generated code.
class ReflectTypePath {
 public:
  static ReflectTypePath primitive(const syntax::Ident& ident);
  static ReflectTypePath foreign(const syntax::Path& path, std::optional<syntax::Path> custom_path,
                                 const syntax::Generics& generics);
  static ReflectTypePath declared(const syntax::Ident& ident, std::optional<syntax::Path> custom_path,
                                  const syntax::Generics& generics);

  TypePathKind kind() const { return kind_; }
  // The identifier of a primitive or declared type; null for a foreign one.
  const syntax::Ident* ident() const { return ident_; }
  // The written path of a foreign type; null otherwise.
  const syntax::Path* path() const { return path_; }
  const std::optional<syntax::Path>& custom_path() const { return custom_path_; }

  // The name the strings report the type under (never null for a record
  // built from parsed input).
  const syntax::Ident* get_ident() const;
  // The path the strings are derived from: the custom path, else the written
  // path of a foreign type; null for a declared type without a custom path
  // and for a primitive.
  const syntax::Path* get_path() const;
  bool has_custom_path() const { return custom_path_.has_value(); }
  // A primitive's generics are empty, whatever the input wrote.
  const syntax::Generics& generics() const;
  // Some type or const parameter: the type paths are built at run time.
  bool impl_is_generic() const;

  // The type with its type generics (`Foo<'a, T, N>`).
  syntax::TokenStream true_type() const;

  std::optional<StringExpr> type_ident() const;
  std::optional<StringExpr> crate_name() const;
  // Absent for a primitive, and for a foreign path of a single segment
  // (`::Foo`), which names no module.
  std::optional<StringExpr> module_path() const;
  // `zent_reflect_path` is the framework path as generated code writes it.
  StringExpr long_type_path(const syntax::TokenStream& zent_reflect_path) const;
  StringExpr short_type_path(const syntax::TokenStream& zent_reflect_path) const;

 private:
  ReflectTypePath(TypePathKind kind, const syntax::Ident* ident, const syntax::Path* path,
                  std::optional<syntax::Path> custom_path, const syntax::Generics* generics)
      : kind_(kind), ident_(ident), path_(path), custom_path_(std::move(custom_path)), generics_(generics) {}

  TypePathKind kind_;
  const syntax::Ident* ident_;
  const syntax::Path* path_;
  std::optional<syntax::Path> custom_path_;
  const syntax::Generics* generics_;
};

// The tokens naming the type without generic arguments: the identifier, or a
// foreign type's path as written (leading `::` included, never the custom
// path).
void to_tokens(const ReflectTypePath& type_path, syntax::TokenStream& out);

// Makes the string of one type parameter's argument.
using TypeParamPiece = StringExpr (*)(const syntax::Ident& param, const syntax::TokenStream& zent_reflect_path);
// `<T as P::TypePath>::type_path()` and `<T as P::TypePath>::short_type_path()`.
StringExpr long_type_param_piece(const syntax::Ident& param, const syntax::TokenStream& zent_reflect_path);
StringExpr short_type_param_piece(const syntax::Ident& param, const syntax::TokenStream& zent_reflect_path);

// The generic arguments joined by ", ": a piece per type parameter from
// `piece`, the value of each const parameter, nothing for lifetimes.
StringExpr reduce_generics(const syntax::Generics& generics, TypeParamPiece piece,
                           const syntax::TokenStream& zent_reflect_path);

}  // namespace zent::derive

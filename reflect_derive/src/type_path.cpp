/*
 * Builds the code expressions that give a reflected type its names: long path, short path,
 * identifier, crate and module. A factory fixes the kind and passes on the addresses of the
 * identifier, path and generics it gets, so those must outlive the object. A custom path takes
 * precedence in get_ident and get_path, and the identifier, crate and module queries go through
 * these two. For types other than primitives, the long and short paths join such results with the
 * generic arguments, whose text is computed by the generated code.
 */
#include "type_path.hpp"

#include <string>

#include "syntax/quote/quote.hpp"

namespace zent::derive {

using syntax::Generics;
using syntax::Ident;
using syntax::Path;
using syntax::TokenStream;

namespace {

// Allocated once and never freed, so the reference stays valid even during static destruction.
const Generics& empty_generics() {
  static const Generics* empty = new Generics();
  return *empty;
}

const Ident* last_ident(const Path& path) { return path.segments.empty() ? nullptr : &path.segments.items.back().ident; }

// A path's span as the compiler reports it when spans cannot be joined: that
// of its first token.
syntax::Span path_span(const Path& path) {
  if (path.leading_colon) return *path.leading_colon;
  return path.segments.empty() ? syntax::Span::call_site() : path.segments.items.front().ident.span;
}

}  // namespace

ReflectTypePath ReflectTypePath::primitive(const Ident& ident) {
  return ReflectTypePath(TypePathKind::Primitive, &ident, nullptr, std::nullopt, nullptr);
}

ReflectTypePath ReflectTypePath::foreign(const Path& path, std::optional<Path> custom_path, const Generics& generics) {
  return ReflectTypePath(TypePathKind::Foreign, nullptr, &path, std::move(custom_path), &generics);
}

ReflectTypePath ReflectTypePath::declared(const Ident& ident, std::optional<Path> custom_path,
                                          const Generics& generics) {
  return ReflectTypePath(TypePathKind::Declared, &ident, nullptr, std::move(custom_path), &generics);
}

// With a custom path `my::Alias`, a type declared as `Foo` is named `Alias`. The result is null
// when the path consulted has no segments, which type_ident turns into nullopt.
const Ident* ReflectTypePath::get_ident() const {
  if (custom_path_) return last_ident(*custom_path_);
  return kind_ == TypePathKind::Foreign ? last_ident(*path_) : ident_;
}

// Null when there is neither a custom nor a foreign path; crate_name and module_path then decide
// by the kind.
const Path* ReflectTypePath::get_path() const {
  if (custom_path_) return &*custom_path_;
  return kind_ == TypePathKind::Foreign ? path_ : nullptr;
}

// A primitive is built with a null generics pointer, which must not be dereferenced.
const Generics& ReflectTypePath::generics() const {
  return kind_ == TypePathKind::Primitive ? empty_generics() : *generics_;
}

// `Foo<'a>` does not count as generic here, while `Foo<'a, T>` and a `Foo` with a const parameter
// do. reduce_generics skips lifetimes too, so the two must agree or the name would end in an empty
// `<>`.
bool ReflectTypePath::impl_is_generic() const {
  for (const syntax::GenericParam& param : generics().params.items)
    if (!param.lifetime()) return true;
  return false;
}

void to_tokens(const ReflectTypePath& type_path, TokenStream& out) {
  if (type_path.kind() == TypePathKind::Foreign)
    to_tokens(*type_path.path(), out);
  else
    to_tokens(*type_path.ident(), out);
}

TokenStream ReflectTypePath::true_type() const {
  TokenStream out;
  to_tokens(*this, out);
  syntax::type_generics_to_tokens(generics(), out);
  return out;
}

std::optional<StringExpr> ReflectTypePath::type_ident() const {
  const Ident* ident = get_ident();
  if (!ident) return std::nullopt;
  return StringExpr::from(*ident);
}

std::optional<StringExpr> ReflectTypePath::crate_name() const {
  if (const Path* path = get_path()) {
    if (path->segments.empty()) return std::nullopt;
    return StringExpr::from(path->segments.items.front().ident);
  }
  // `module_path!()` expands where the generated code is compiled: `my_crate::a` split at `:`
  // yields `my_crate` first. The unwrap cannot fail, as a split yields at least one piece.
  if (kind_ == TypePathKind::Declared)
    return StringExpr::borrowed(ZENT_QUOTED("::core::module_path!().split(':').next().unwrap()"));
  return std::nullopt;
}

std::optional<StringExpr> ReflectTypePath::module_path() const {
  if (const Path* path = get_path()) {
    const auto& segments = path->segments.items;
    if (segments.size() < 2) return std::nullopt;
    std::string text;
    // Stops before the last segment, which is the type's own name: `a::b::Foo` gives `a`, then
    // `::b`, so `a::b`. Just the identifiers are used, so a leading `::` and segment arguments are
    // left out.
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
      if (i > 0) text += "::";
      text += segments[i].ident.text;
    }
    return StringExpr::from_lit(syntax::str_lit(text, path_span(*path)));
  }
  if (kind_ == TypePathKind::Declared) return StringExpr::constant(ZENT_QUOTED("::core::module_path!()"));
  return std::nullopt;
}

namespace {

// The identifier, or with type or const parameters the identifier followed
// by `<`, the arguments and `>`.
void push_name_and_arguments(const ReflectTypePath& type_path, TypeParamPiece piece,
                             const TokenStream& zent_reflect_path, syntax::Vec<StringExpr>& items) {
  // Pushes at most four items (name, `<`, arguments, `>`), which is what the callers' reserve
  // calls count on.
  if (std::optional<StringExpr> ident = type_path.type_ident()) items.push_back(std::move(*ident));
  if (!type_path.impl_is_generic()) return;
  items.push_back(StringExpr::from_str("<"));
  items.push_back(reduce_generics(type_path.generics(), piece, zent_reflect_path));
  items.push_back(StringExpr::from_str(">"));
}

}  // namespace

StringExpr ReflectTypePath::long_type_path(const TokenStream& zent_reflect_path) const {
  if (kind_ == TypePathKind::Primitive) return StringExpr::from(*ident_);
  syntax::Vec<StringExpr> items;
  // Room for the module and its `::`, plus the four items of push_name_and_arguments.
  items.reserve(6);
  // A single-segment foreign path (`::Foo`) names no module: its long path
  // is the bare name, as a primitive's is.
  if (std::optional<StringExpr> module = module_path()) {
    items.push_back(std::move(*module));
    items.push_back(StringExpr::from_str("::"));
  }
  push_name_and_arguments(*this, long_type_param_piece, zent_reflect_path, items);
  return StringExpr::from_iter(std::move(items));
}

StringExpr ReflectTypePath::short_type_path(const TokenStream& zent_reflect_path) const {
  if (kind_ == TypePathKind::Primitive) return StringExpr::from(*ident_);
  syntax::Vec<StringExpr> items;
  items.reserve(4);
  push_name_and_arguments(*this, short_type_param_piece, zent_reflect_path, items);
  return StringExpr::from_iter(std::move(items));
}

// Emits a call rather than text, because the name of the type behind a parameter is known only
// once the generic code is instantiated.
StringExpr long_type_param_piece(const Ident& param, const TokenStream& zent_reflect_path) {
  const TokenStream& p = zent_reflect_path;
  return StringExpr::borrowed(ZENT_QUOTED("<#param as #p::TypePath>::type_path()", param, p));
}

StringExpr short_type_param_piece(const Ident& param, const TokenStream& zent_reflect_path) {
  const TokenStream& p = zent_reflect_path;
  return StringExpr::borrowed(ZENT_QUOTED("<#param as #p::TypePath>::short_type_path()", param, p));
}

StringExpr reduce_generics(const Generics& generics, TypeParamPiece piece, const TokenStream& zent_reflect_path) {
  const TokenStream& p = zent_reflect_path;
  syntax::Vec<StringExpr> items;
  // Enough for one piece per parameter and a separator between each two.
  items.reserve(generics.params.size() * 2);
  for (const syntax::GenericParam& param : generics.params.items) {
    if (param.lifetime()) continue;
    // Tests the items pushed so far, not the parameter's position, so skipped lifetimes leave no
    // stray comma: `<'a, T, N>` gives T's piece, `, `, then N's.
    if (!items.empty()) items.push_back(StringExpr::from_str(", "));
    if (const syntax::TypeParam* type = param.type()) {
      items.push_back(piece(type->ident, zent_reflect_path));
    } else {
      // Neither a lifetime nor a type, so the parameter must be a const one; the dereference
      // relies on that.
      const syntax::ConstParam& constant = *param.const_param();
      const syntax::Type& ty = constant.ty;
      const Ident& name = constant.ident;
      // A const argument appears by value, so `N` equal to 3 reads `3`. to_string returns a new
      // String, hence an owned expression where the type pieces are borrowed.
      items.push_back(StringExpr::owned(
          ZENT_QUOTED("<#ty as #p::__macro_exports::alloc_utils::ToString>::to_string(&#name)", ty, p, name)));
    }
  }
  return StringExpr::from_iter(std::move(items));
}

}  // namespace zent::derive

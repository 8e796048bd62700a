#include "lib.hpp"

#include <string>
#include <utility>

#include "container_attributes.hpp"
#include "derive_data.hpp"
#include "impls/enums.hpp"
#include "impls/from_reflect.hpp"
#include "impls/from_reflect_enum.hpp"
#include "impls/from_reflect_opaque.hpp"
#include "impls/opaque.hpp"
#include "impls/structs.hpp"
#include "impls/tuple_structs.hpp"
#include "impls/typed.hpp"
#include "provenance.hpp"
#include "reflect_opaque.hpp"
#include "syntax/items/derive_input.hpp"
#include "syntax/parse/error.hpp"
#include "syntax/parse/parse_stream.hpp"
#include "syntax/paths/path.hpp"
#include "syntax/quote/quote.hpp"
#include "trait_reflection.hpp"
#include "type_path.hpp"
#include "type_path_def.hpp"

namespace zent::derive {

namespace {

// Stands in for an expansion that does not exist yet, so that using the macro
// fails loudly instead of silently expanding to nothing. It points at the
// macro's input (the call site when it is empty).
[[noreturn]] void not_built(const char* macro, const TokenStream& input) {
  throw syntax::Error::spanned(input, std::string(macro) + " expansion is not built yet");
}

// `const _: () = { ... };`: the generated items, kept out of the user's
// namespace.
TokenStream anonymous_const(syntax::QuoteArg items) { return ZENT_QUOTED("const _: () = { #items };", items); }

syntax::DeriveInput parse_derive_input(const TokenStream& item) {
  return syntax::parse_all(item, syntax::parse_derive_input);
}

// The argument of `reflect_remote`: one type path, qualified or not, whose
// last segment may carry the parenthesized arguments of `Fn(A) -> B`.
syntax::TypePath parse_remote_args(syntax::ParseStream& input) {
  auto [qself, path] = syntax::parse_qpath(input, syntax::PathStyle::Type);
  if (!qself && !path.segments.empty() && path.segments.items.back().arguments.is_none() &&
      input.peek_group(syntax::Delimiter::Parenthesis))
    path.segments.items.back().arguments.value = syntax::parse_parenthesized_arguments(input);
  return syntax::TypePath{std::move(qself), std::move(path)};
}

// The reflection of an enum or an opaque type, and its FromReflect
// implementation when `from_reflect`.
void impl_enum_or_opaque(const ReflectDerive& derive, bool from_reflect, TokenStream& out) {
  if (const ReflectEnum* reflect_enum = derive.as_enum()) {
    impl_enum(*reflect_enum, out);
    if (from_reflect) from_reflect::impl_enum(*reflect_enum, out);
  } else {
    impl_opaque(derive.meta(), out);
    if (from_reflect) from_reflect::impl_opaque(derive.meta(), out);
  }
}

// The FromReflect implementation alone of an enum or an opaque type.
void from_reflect_enum_or_opaque(const ReflectDerive& derive, TokenStream& out) {
  if (const ReflectEnum* reflect_enum = derive.as_enum())
    from_reflect::impl_enum(*reflect_enum, out);
  else
    from_reflect::impl_opaque(derive.meta(), out);
}

// The body of `derive(Reflect)` and `impl_reflect!`: the reflection
// implementations, then FromReflect unless the container turns it off.
TokenStream match_reflect_impls(const syntax::DeriveInput& input, ReflectImplSource source) {
  ReflectDerive derive = ReflectDerive::from_input(input, ReflectProvenance{source, ReflectTraitToImpl::Reflect});
  const ReflectStruct* reflect_struct = derive.as_struct();
  const bool from_reflect = derive.meta().from_reflect().should_auto_derive();
  if (!reflect_struct)
    return anonymous_const([&](TokenStream& out) { impl_enum_or_opaque(derive, from_reflect, out); });
  return anonymous_const([&](TokenStream& out) {
    if (derive.kind() == ReflectDeriveKind::TupleStruct) {
      impl_tuple_struct(*reflect_struct, out);
      if (from_reflect) from_reflect::impl_tuple_struct(*reflect_struct, out);
    } else {
      impl_struct(*reflect_struct, out);
      if (from_reflect) from_reflect::impl_struct(*reflect_struct, out);
    }
  });
}

}  // namespace

TokenStream derive_reflect(const TokenStream& item) {
  syntax::DeriveInput input = parse_derive_input(item);
  return match_reflect_impls(input, ReflectImplSource::Derive);
}

TokenStream derive_from_reflect(const TokenStream& item) {
  syntax::DeriveInput input = parse_derive_input(item);
  // Whatever the container's `from_reflect` says: this derive is asked for it.
  ReflectDerive derive =
      ReflectDerive::from_input(input, ReflectProvenance{ReflectImplSource::Derive, ReflectTraitToImpl::FromReflect});
  const ReflectStruct* reflect_struct = derive.as_struct();
  if (!reflect_struct) return anonymous_const([&](TokenStream& out) { from_reflect_enum_or_opaque(derive, out); });
  return anonymous_const([&](TokenStream& out) {
    if (derive.kind() == ReflectDeriveKind::TupleStruct)
      from_reflect::impl_tuple_struct(*reflect_struct, out);
    else
      from_reflect::impl_struct(*reflect_struct, out);
  });
}

TokenStream derive_type_path(const TokenStream& item) {
  syntax::DeriveInput input = parse_derive_input(item);
  // The whole model is built, so field and variant faults and the union
  // error are reported here too.
  ReflectDerive derive =
      ReflectDerive::from_input(input, ReflectProvenance{ReflectImplSource::Derive, ReflectTraitToImpl::TypePath});
  return anonymous_const([&](TokenStream& out) { typed::impl_type_path(derive.meta(), out); });
}

TokenStream reflect_trait(const TokenStream& args, const TokenStream& item) {
  return trait_reflection::reflect_trait(args, item);
}

TokenStream reflect_remote(const TokenStream& args, const TokenStream& item) {
  syntax::TypePath remote_ty = syntax::parse_all(args, parse_remote_args);
  syntax::DeriveInput input = parse_derive_input(item);
  ReflectDerive derive = ReflectDerive::from_input(
      input, ReflectProvenance{ReflectImplSource::RemoteAttribute, ReflectTraitToImpl::Reflect});
  derive.set_remote(RemoteType(remote_ty));
  not_built("`#[reflect_remote]`", item);
}

TokenStream impl_reflect_opaque(const TokenStream& input) {
  ReflectOpaqueDef def = syntax::parse_all(input, ReflectOpaqueDef::parse_reflect);
  ReflectMeta meta = ReflectMeta::make(def.take_reflect_type_path(), def.take_container_attrs());
  // The FromReflect implementation comes whatever the list says of it.
  return anonymous_const([&](TokenStream& out) {
    impl_opaque(meta, out);
    from_reflect::impl_opaque(meta, out);
  });
}

TokenStream impl_reflect(const TokenStream& input) {
  syntax::DeriveInput item = parse_derive_input(input);
  return match_reflect_impls(item, ReflectImplSource::ImplMacro);
}

TokenStream impl_from_reflect_opaque(const TokenStream& input) {
  ReflectOpaqueDef def = syntax::parse_all(input, ReflectOpaqueDef::parse_from_reflect);
  ReflectMeta meta = ReflectMeta::make(def.take_from_reflect_type_path(), def.take_container_attrs());
  return anonymous_const([&](TokenStream& out) { from_reflect::impl_opaque(meta, out); });
}

TokenStream impl_type_path(const TokenStream& input) {
  NamedTypePathDef def = syntax::parse_all(input, NamedTypePathDef::parse);
  ReflectMeta meta = ReflectMeta::make(def.take_type_path(), ContainerAttributes());
  return anonymous_const([&](TokenStream& out) { typed::impl_type_path(meta, out); });
}

// The framework gathers registrations by other means; the macro only has to
// accept whatever it is given.
TokenStream load_type_registrations(const TokenStream&) { return TokenStream(); }

}  // namespace zent::derive

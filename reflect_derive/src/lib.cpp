#include "lib.hpp"

#include <utility>

#include "container_attributes.hpp"
#include "derive_data.hpp"
#include "impls/assertions.hpp"
#include "impls/by_kind.hpp"
#include "impls/from_reflect_opaque.hpp"
#include "impls/opaque.hpp"
#include "impls/typed.hpp"
#include "provenance.hpp"
#include "reflect_opaque.hpp"
#include "remote.hpp"
#include "syntax/items/derive_input.hpp"
#include "syntax/parse/parse_stream.hpp"
#include "syntax/quote/quote.hpp"
#include "trait_reflection.hpp"
#include "type_path.hpp"
#include "type_path_def.hpp"

namespace zent::derive {

namespace {

// `const _: () = { ... };`: the generated items, kept out of the user's
// namespace.
TokenStream anonymous_const(syntax::QuoteArg items) { return ZENT_QUOTED("const _: () = { #items };", items); }

syntax::DeriveInput parse_derive_input(const TokenStream& item) {
  return syntax::parse_all(item, syntax::parse_derive_input);
}

// The body of `derive(Reflect)` and `impl_reflect!`: the reflection
// implementations, FromReflect unless the container turns it off, then the
// checks of the remote fields.
TokenStream match_reflect_impls(const syntax::DeriveInput& input, ReflectImplSource source) {
  ReflectDerive derive = ReflectDerive::from_input(input, ReflectProvenance{source, ReflectTraitToImpl::Reflect});
  TokenStream assertions;
  impl_assertions(derive, assertions);
  return anonymous_const([&](TokenStream& out) {
    impl_by_kind(derive, out);
    out.append(assertions);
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
  return anonymous_const([&](TokenStream& out) { from_reflect::impl_by_kind(derive, out); });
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
  return remote::reflect_remote(args, item);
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

/*
 * Names the macro form behind an expansion. Of the nine source and trait pairs five have a name;
 * the others, such as RemoteAttribute with TypePath, throw zent::Panic with the message Rust's
 * `unreachable!` gives.
 */
#include "provenance.hpp"

#include "macro_utils/panic.hpp"

namespace zent::derive {

std::string_view display(const ReflectProvenance& p) {
  using S = ReflectImplSource;
  using T = ReflectTraitToImpl;
  if (p.source == S::ImplMacro && p.trait_to_impl == T::Reflect) return "`impl_reflect`";
  if (p.source == S::Derive && p.trait_to_impl == T::Reflect) return "`#[derive(Reflect)]`";
  if (p.source == S::Derive && p.trait_to_impl == T::FromReflect) return "`#[derive(FromReflect)]`";
  if (p.source == S::Derive && p.trait_to_impl == T::TypePath) return "`#[derive(TypePath)]`";
  if (p.source == S::RemoteAttribute && p.trait_to_impl == T::Reflect) return "`#[reflect_remote]`";
  panic("internal error: entered unreachable code");
}

}  // namespace zent::derive

// The reflection of a struct with named fields or a unit struct: every
// implementation but FromReflect. The access expressions and the
// `PartialReflect` implementation serve the tuple-struct generator too.
#pragma once

#include <cstdint>

#include "derive_data.hpp"
#include "impls/common_methods.hpp"
#include "impls/impl_context.hpp"
#include "syntax/quote/quote.hpp"
#include "syntax/support/vec.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::derive {

// The shared and mutable access expressions of the active fields, position
// k of each list belonging to the active field k.
struct FieldAccessors {
  explicit FieldAccessors(const ReflectStruct& reflect_struct);

  syntax::Vec<syntax::TokenStream> ref_accessors;
  syntax::Vec<syntax::TokenStream> mut_accessors;
  syntax::Vec<uint32_t> field_indices;
  uint32_t field_count = 0;
};

// Appends the registration, `Typed`, `TypePath`, `Reflect`, the automatic
// registration, `Struct` and `PartialReflect` implementations.
void impl_struct(const ReflectStruct& reflect_struct, syntax::TokenStream& out);

// Appends `impl P::PartialReflect for T` of a struct kind: `kind` names its
// case of `ReflectKind` and its siblings, `try_apply` writes that method's
// body, and the two default functions go to the shared methods.
void impl_struct_partial_reflect(const ImplContext& ctx, const ReflectStruct& reflect_struct, const syntax::Ident& kind,
                                 syntax::QuoteArg try_apply, DefaultFunction partial_eq_fallback,
                                 DefaultFunction partial_cmp_fallback, syntax::TokenStream& out);

// `0usize`, `1usize`, ...: the positions of `field_indices`.
syntax::Vec<syntax::Literal> index_literals(const FieldAccessors& accessors);

}  // namespace zent::derive

// The `Typed` and `TypePath` implementations: what a type is and what it is
// called, answered without a value of it. Values that exist only at run time
// (a generic type's paths, any type's information) are built on first use and
// kept in a static cell of the framework's.
#pragma once

#include <cstdint>
#include <optional>

#include "derive_data.hpp"
#include "impls/impl_context.hpp"
#include "syntax/quote/quote.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::derive {

enum class StaticCellKind : uint8_t {
  TypeInfo,  // a `&'static TypeInfo`
  TypePath,  // a `&'static str` built from a `String`
};

// Appends a block body yielding the cell's value, computed by `gen` on first
// use: one value per concrete type for a generic type, one value otherwise.
// A non-generic type needs no type-path cell (its strings are constants);
// asking for one panics.
void static_type_cell(const ImplContext& ctx, StaticCellKind kind, syntax::QuoteArg gen, syntax::TokenStream& out);

// Appends `impl P::Typed for T` whose `type_info()` hands out `type_info`,
// the kind's type-information expression. The where clause is the
// context's, so it carries the bounds of the kind's builder.
void impl_typed(const ImplContext& ctx, syntax::QuoteArg type_info, syntax::TokenStream& out);

// `Some(tokens)`, or `None` when there are none.
syntax::TokenStream wrap_in_option(std::optional<syntax::TokenStream> tokens);

namespace typed {

// Appends `impl P::TypePath for T`, preceded for a primitive by the check
// that its name needs no import; nothing when the container turned TypePath
// derivation off. Its where clause has no field bounds.
void impl_type_path(const ReflectMeta& meta, syntax::TokenStream& out);

}  // namespace typed

}  // namespace zent::derive

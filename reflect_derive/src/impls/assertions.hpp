// Compile-time checks that a field marked `#[reflect(remote = W)]` has the
// type `W` stands for: functions never called, whose bodies fail to compile
// at `W` when `W::Remote` is not the field's type.
#pragma once

#include <string_view>

#include "derive_data.hpp"
#include "syntax/tokens/token.hpp"
#include "syntax/types/types.hpp"

namespace zent::derive {

// Appends the checks of every remote field; nothing when no field names a
// wrapper, or for an opaque type.
void impl_assertions(const ReflectDerive& derive, syntax::TokenStream& out);
// `struct RemoteFieldAssertions; impl RemoteFieldAssertions { ... }` with one
// function per active remote field; false, and nothing written, when there
// is none.
bool generate_remote_assertions(const ReflectDerive& derive, syntax::TokenStream& out);

// The call site placed at `span`: names resolve as the macro writes them and
// the compiler reports at `span`.
inline syntax::Span create_assertion_span(syntax::Span span) { return span.located_call_site(); }
// The span a check of `ty` is reported at: its first token's.
syntax::Span span_of(const syntax::Type& ty);
// An identifier's part in an identifier made from it: its text without `r#`.
std::string_view ident_fragment(const syntax::Ident& ident);

}  // namespace zent::derive

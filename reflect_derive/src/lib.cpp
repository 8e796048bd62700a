#include "reflect_derive/src/lib.hpp"

#include <string>

#include "syntax/error.hpp"

namespace zent::derive {

namespace {

// Stands in for an expansion that does not exist yet, so that using the macro
// fails loudly instead of silently expanding to nothing. A derive points at
// its call site; the other macros point at their input (the call site when it
// is empty).
[[noreturn]] void not_built(const char* macro) {
  throw syntax::Error(syntax::Span::call_site(), std::string(macro) + " expansion is not built yet");
}

[[noreturn]] void not_built(const char* macro, const TokenStream& input) {
  throw syntax::Error::spanned(input, std::string(macro) + " expansion is not built yet");
}

}  // namespace

TokenStream derive_reflect(const TokenStream&) { not_built("`#[derive(Reflect)]`"); }
TokenStream derive_from_reflect(const TokenStream&) { not_built("`#[derive(FromReflect)]`"); }
TokenStream derive_type_path(const TokenStream&) { not_built("`#[derive(TypePath)]`"); }
TokenStream reflect_trait(const TokenStream&, const TokenStream& item) { not_built("`#[reflect_trait]`", item); }
TokenStream reflect_remote(const TokenStream&, const TokenStream& item) { not_built("`#[reflect_remote]`", item); }
TokenStream impl_reflect_opaque(const TokenStream& input) { not_built("`impl_reflect_opaque!`", input); }
TokenStream impl_reflect(const TokenStream& input) { not_built("`impl_reflect!`", input); }
TokenStream impl_from_reflect_opaque(const TokenStream& input) { not_built("`impl_from_reflect_opaque!`", input); }
TokenStream impl_type_path(const TokenStream& input) { not_built("`impl_type_path!`", input); }

// The framework gathers registrations by other means; the macro only has to
// accept whatever it is given.
TokenStream load_type_registrations(const TokenStream&) { return TokenStream(); }

}  // namespace zent::derive

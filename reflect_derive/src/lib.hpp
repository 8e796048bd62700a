// The ten macro entry functions, one per line of entries.def, whose C entry
// of the same name the bridge writes. Each takes the invocation's token
// stream(s) and returns the expansion; input faults are thrown as
// syntax::Error and environment faults as zent::Panic, both turned into output
// by the bridge.
#pragma once

#include "syntax/tokens/token.hpp"

namespace zent::derive {

using syntax::TokenStream;

TokenStream derive_reflect(const TokenStream& item);
TokenStream derive_from_reflect(const TokenStream& item);
TokenStream derive_type_path(const TokenStream& item);
TokenStream reflect_trait(const TokenStream& args, const TokenStream& item);
TokenStream reflect_remote(const TokenStream& args, const TokenStream& item);
TokenStream impl_reflect_opaque(const TokenStream& input);
TokenStream impl_reflect(const TokenStream& input);
TokenStream impl_from_reflect_opaque(const TokenStream& input);
TokenStream impl_type_path(const TokenStream& input);
TokenStream load_type_registrations(const TokenStream& input);

}  // namespace zent::derive

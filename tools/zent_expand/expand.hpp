// `zent-expand --expand FILE`: what the macros expand to, for every use in
// the file: `#[derive(Reflect)]`, `#[derive(FromReflect)]` and
// `#[derive(TypePath)]` on a struct, enum or union, `#[reflect_trait]` on a
// trait, and `impl_reflect!(...)` and `impl_type_path!(...)` anywhere.
// Each expansion is one paragraph after a comment naming the macro and the
// line of its use. The framework path comes from the manifest that
// CARGO_MANIFEST_DIR names, as in a real build.
#pragma once

#include <string>

#include "syntax/tokens/lexer.hpp"
#include "syntax/tokens/token.hpp"

namespace zent::expand {

// Appends the expansions of `tokens` (the lexed `file`, with `map`) to `out`.
// A failure is reported on stderr as `file:line:column: message` (a panic as
// `file: panic: message`); returns false when one occurred.
bool expand_to(const syntax::TokenStream& tokens, syntax::Span end, const char* file, const syntax::SourceMap& map,
               std::string& out);

}  // namespace zent::expand

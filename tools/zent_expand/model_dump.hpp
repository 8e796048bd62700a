// `zent-expand --model`: the derive model of each struct, enum and union, as
// `#[derive(Reflect)]` would analyse it, printed as text: kind, fields with
// their indices and attributes, active types, container attributes, the
// strings of the type path and the where clause of the implementations.
#pragma once

#include <string>

#include "syntax/tokens/lexer.hpp"
#include "tools/zent_expand/item_finder.hpp"

namespace zent::expand {

// Appends the model of the derive input at `item` to `out`. Throws
// syntax::Error for input the parser or the model rejects, and zent::Panic
// when the framework path cannot be resolved (CARGO_MANIFEST_DIR must name a
// crate directory).
void dump_model(const FoundItem& item, std::string& out);

// dump_model as one paragraph of `out`; a failure is reported on stderr as
// `file:line:column: message` (a panic as `file: panic: message`) and gives
// false.
bool model_to(const FoundItem& item, const char* file, const syntax::SourceMap& map, std::string& out);

}  // namespace zent::expand

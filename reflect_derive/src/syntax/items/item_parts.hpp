// Small pieces the item parsers and printers share: the derive input, the
// signature and the trait item files.
#pragma once

#include <optional>
#include <string_view>

#include "syntax/generics/generics.hpp"
#include "syntax/parse/parse_stream.hpp"

namespace zent::syntax::item_detail {

// The span of `word` when it comes next, consumed.
std::optional<Span> parse_optional_keyword(ParseStream& input, std::string_view word);
// `word` at `span`, when the item was written with it.
void print_optional_keyword(TokenStream& out, std::string_view word, const std::optional<Span>& span);
// `:` that does not start `::`.
bool peek_colon(const ParseStream& input);
// A where clause prints nothing without predicates; an item still shows the
// `where` it was written with.
void print_where(const Generics& generics, TokenStream& out);

}  // namespace zent::syntax::item_detail

/*
 * Optional parts are peeked before they are consumed, so an absent keyword leaves the stream where
 * it was and gives nullopt, for which the matching printer writes nothing.
 */
#include "syntax/items/item_parts.hpp"

namespace zent::syntax {

namespace item_detail {

std::optional<Span> parse_optional_keyword(ParseStream& input, std::string_view word) {
  if (!input.peek_keyword(word)) return std::nullopt;
  return input.parse_keyword(word);
}

void print_optional_keyword(TokenStream& out, std::string_view word, const std::optional<Span>& span) {
  if (span) out.ident(word, *span);
}

// The second test is needed because `::` begins with a colon too.
bool peek_colon(const ParseStream& input) { return input.peek_punct(":") && !input.peek_punct("::"); }

void print_where(const Generics& generics, TokenStream& out) {
  if (!generics.where_clause) return;
  if (generics.where_clause->predicates.empty()) {
    out.ident("where", generics.where_clause->where_token);
  } else {
    to_tokens(*generics.where_clause, out);
  }
}

}  // namespace item_detail

}  // namespace zent::syntax

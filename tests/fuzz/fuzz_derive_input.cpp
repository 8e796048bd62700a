// Arbitrary bytes through the lexer and the item parsers: every input must
// either fail with a syntax error or parse to a tree whose printed tokens
// parse again and print the same. (Printing may normalise input that the
// compiler rejects anyway, such as lifetimes after types in generic
// arguments, so the source itself is not the reference; the real-code corpus
// checks exact round trips.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "syntax/item.hpp"
#include "syntax/lexer.hpp"

using namespace zent::syntax;

namespace {

template <class F>
void round_trip(const TokenStream& tokens, F&& parser) {
  TokenStream printed;
  try {
    to_tokens(parse_all(tokens, parser), printed);
  } catch (const Error&) {
    return;
  }
  if (same_tokens(tokens, printed)) return;
  TokenStream again;
  try {
    to_tokens(parse_all(printed, parser), again);
  } catch (const Error&) {
    std::abort();
  }
  if (!same_tokens(printed, again)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view source(reinterpret_cast<const char*>(data), size);
  TokenStream tokens;
  try {
    tokens = lex(source);
  } catch (const Error&) {
    return 0;
  }
  round_trip(tokens, parse_derive_input);
  round_trip(tokens, parse_item_trait);
  return 0;
}

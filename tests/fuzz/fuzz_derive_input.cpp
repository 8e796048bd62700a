// Arbitrary bytes through the lexer and the item parsers, once as lexed and
// once with `$( .. )` read as an invisible group: every input must either
// fail with a syntax error or parse to a tree whose printed tokens parse
// again and print the same. (Printing may normalise input that the
// compiler rejects anyway, such as lifetimes after types in generic
// arguments, so the source itself is not the reference; the real-code corpus
// checks exact round trips.)
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "syntax/items/derive_input.hpp"
#include "syntax/items/trait_item.hpp"
#include "syntax/tokens/lexer.hpp"
#include "tests/fuzz/round_trip.hpp"
#include "tests/invisible_groups.hpp"

using namespace zent::syntax;
using zent::syntax::fuzz::check_prints_fixed_point;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view source(reinterpret_cast<const char*>(data), size);
  TokenStream tokens;
  try {
    tokens = lex(source);
  } catch (const Error&) {
    return 0;
  }
  auto check = [](const TokenStream& t) {
    check_prints_fixed_point(t, parse_derive_input);
    check_prints_fixed_point(t, parse_item_trait);
  };
  check(tokens);
  TokenStream marked = zent::syntax::testing::with_invisible_groups(tokens);
  if (zent::syntax::testing::has_invisible_group(marked)) check(marked);
  return 0;
}

// Arbitrary source through the expression and pattern parsers, once as
// lexed and once with `$( .. )` read as an invisible group. A lex or parse
// error is an answer; a crash, a sanitizer report, or a parsed node whose
// printed tokens differ from its source is a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "syntax/expr/expr.hpp"
#include "syntax/expr/pattern.hpp"
#include "syntax/parse/error.hpp"
#include "syntax/tokens/lexer.hpp"
#include "tests/fuzz/round_trip.hpp"
#include "tests/invisible_groups.hpp"

using namespace zent::syntax;
using zent::syntax::fuzz::check_prints_source;
using zent::syntax::fuzz::check_prints_source_but_empty_groups;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  TokenStream tokens;
  try {
    tokens = lex(text);
  } catch (const Error&) {
    return 0;
  }
  check_prints_source(tokens, [](ParseStream& s) { return parse_expr(s); });
  check_prints_source(tokens, [](ParseStream& s) { return parse_pattern_or(s); });
  TokenStream marked = zent::syntax::testing::with_invisible_groups(tokens);
  if (!zent::syntax::testing::has_invisible_group(marked)) return 0;
  check_prints_source_but_empty_groups(marked, [](ParseStream& s) { return parse_expr(s); });
  check_prints_source_but_empty_groups(marked, [](ParseStream& s) { return parse_pattern_or(s); });
  return 0;
}

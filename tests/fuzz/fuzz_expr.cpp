// Arbitrary source through the expression and pattern parsers. A lex or
// parse error is an answer; a crash, a sanitizer report, or a parsed node
// whose printed tokens differ from its source is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "syntax/error.hpp"
#include "syntax/expr.hpp"
#include "syntax/lexer.hpp"
#include "syntax/pattern.hpp"

using namespace zent::syntax;

namespace {

template <class F>
void check(const TokenStream& source, F&& parse) {
  TokenStream printed;
  try {
    to_tokens(parse_all(source, parse), printed);
  } catch (const Error&) {
    return;
  }
  if (!same_tokens(printed, source)) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  TokenStream tokens;
  try {
    tokens = lex(text);
  } catch (const Error&) {
    return 0;
  }
  check(tokens, [](ParseStream& s) { return parse_expr(s); });
  check(tokens, [](ParseStream& s) { return parse_pattern_or(s); });
  return 0;
}

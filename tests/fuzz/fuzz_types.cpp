// Arbitrary source through the type and generics parsers, once as lexed and
// once with `$( .. )` read as an invisible group. A lex or parse error is an
// answer; a crash, a sanitizer report, or a printed tree that does not parse
// back to itself is a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "syntax/generics/generics.hpp"
#include "syntax/parse/error.hpp"
#include "syntax/tokens/lexer.hpp"
#include "tests/fuzz/round_trip.hpp"
#include "tests/invisible_groups.hpp"

using namespace zent::syntax;
using zent::syntax::fuzz::check_prints_fixed_point;

namespace {

Type whole_type(ParseStream& s) { return parse_type(s); }

struct GenericsWithWhere {
  Generics g;
};
void to_tokens(const GenericsWithWhere& w, TokenStream& out) {
  to_tokens(w.g, out);
  if (w.g.where_clause) to_tokens(*w.g.where_clause, out);
}
GenericsWithWhere generics_with_where(ParseStream& s) {
  Generics g = parse_generics(s);
  g.where_clause = parse_optional_where_clause(s);
  return GenericsWithWhere{std::move(g)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  TokenStream tokens;
  try {
    tokens = lex(source);
  } catch (const Error&) {
    return 0;
  }
  auto check = [](const TokenStream& t) {
    check_prints_fixed_point(t, whole_type);
    check_prints_fixed_point(t, generics_with_where);
  };
  check(tokens);
  TokenStream marked = zent::syntax::testing::with_invisible_groups(tokens);
  if (zent::syntax::testing::has_invisible_group(marked)) check(marked);
  return 0;
}

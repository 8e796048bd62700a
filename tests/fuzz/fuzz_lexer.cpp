// Arbitrary bytes through the lexer, with and without a span map. A lex
// error is an answer; anything else (a crash, a sanitizer report, an
// inconsistent stream) is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "syntax/parse/error.hpp"
#include "syntax/tokens/lexer.hpp"
#include "syntax/tokens/literal.hpp"

using namespace zent::syntax;

namespace {

void check(const TokenStream& ts, const SourceMap* map) {
  for (uint32_t i = 0; i < ts.size(); ++i) {
    const Token& t = ts[i];
    if (t.kind == TokenKind::Open && (t.a >= ts.size() || ts[t.a].kind != TokenKind::Close || ts[t.a].a != i))
      std::abort();
    // Every literal the lexer accepts decodes.
    if (t.kind == TokenKind::Literal && !is_valid_literal(ts.text(t))) std::abort();
    if (map) {
      if (!map->knows(t.span)) std::abort();
      const SourceRange r = map->range(t.span);
      if (r.begin > r.end || r.end > map->text().size()) std::abort();
      map->position(t.span);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  bool plain_failed = false;
  try {
    check(lex(source), nullptr);
  } catch (const Error&) {
    plain_failed = true;
  }
  SourceMap map;
  try {
    TokenStream ts = lex(source, &map);
    if (plain_failed) std::abort();
    check(ts, &map);
  } catch (const Error& e) {
    if (!plain_failed) std::abort();
    const Span at = e.messages()[0].start;
    if (!map.knows(at)) std::abort();
    map.snippet(at);
    map.position(at);
  }
  return 0;
}

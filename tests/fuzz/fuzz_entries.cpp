// Arbitrary bytes and mutated real sources through every macro entry, `$( .. )`
// read as an invisible group. The whole input goes to every entry once, its
// first line as an attribute macro's arguments; then each top-level item of
// it the way the compiler would hand it over: a `name!(..)` call's tokens to
// the function-like macros, any other item to the derives and, with the
// arguments of its `#[reflect_trait(..)]` or `#[reflect_remote(..)]`
// attribute taken off it, to the attribute macros. So whole files (the test
// crates, the real-code corpus) seed it. Whatever the input, an entry
// answers with tokens the shell can rebuild: its expansion or a compile
// error, never a panic, since the environment here is sound.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "syntax/parse/error.hpp"
#include "syntax/tokens/lexer.hpp"
#include "tests/fuzz/entry_harness.hpp"
#include "tests/invisible_groups.hpp"

using namespace zent::syntax;
using zent::fuzz::run_all_entries;

namespace {

// More items than this in one input add run time, not paths.
constexpr int kMaxItems = 48;

bool is_ident(const TokenStream& ts, uint32_t i, std::string_view name) {
  return i < ts.size() && ts[i].kind == TokenKind::Ident && ts.text(i) == name;
}

// An outer attribute `#[..]` at `i`: the index of its bracket group, or 0.
uint32_t attribute_at(const TokenStream& ts, uint32_t i) {
  if (i + 1 < ts.size() && ts[i].is_punct('#') && ts[i + 1].kind == TokenKind::Open &&
      ts[i + 1].delimiter() == Delimiter::Bracket)
    return i + 1;
  return 0;
}

// Runs the entries on the item [begin, end) of `ts`, leaving out the calls
// that would repeat one of the whole input's run, whose attribute macros got
// `whole_args`.
void run_item(const TokenStream& ts, uint32_t begin, uint32_t end, const TokenStream& whole_args) {
  // `name ! (..)`, `name ! {..}`, `name ! [..]`, maybe followed by `;`.
  uint32_t bang = begin;
  while (bang < end && (ts[bang].kind == TokenKind::Ident || ts[bang].is_punct(':'))) ++bang;
  if (bang > begin && bang + 1 < end && ts[bang].is_punct('!') && ts[bang + 1].kind == TokenKind::Open) {
    TokenStream input;
    input.append(ts, bang + 2, ts[bang + 1].a);
    run_all_entries(TokenStream(), TokenStream(), input);
    return;
  }
  TokenStream args, item;
  uint32_t i = begin;
  for (uint32_t group; i < end && (group = attribute_at(ts, i)) != 0 && ts[group].a < end;) {
    const uint32_t close = ts[group].a;
    if ((is_ident(ts, group + 1, "reflect_trait") || is_ident(ts, group + 1, "reflect_remote")) &&
        args.empty()) {
      if (group + 2 < close && ts[group + 2].kind == TokenKind::Open) args.append(ts, group + 3, ts[group + 2].a);
    } else {
      item.append(ts, i, close + 1);
    }
    i = close + 1;
  }
  if (i < end) item.append(ts, i, end);
  unsigned kinds = zent::fuzz::kEveryEntry;
  // The whole input as it stands: only the attribute macros' arguments differ.
  if (begin == 0 && end == ts.size() && item.size() == ts.size()) {
    if (whole_args.empty()) return;
    kinds = zent::fuzz::kAttributes;
  }
  run_all_entries(args, item, item, kinds);
}

// The end of the item that starts at `i`: after the first top-level `;` or
// brace group, attributes aside.
uint32_t item_end(const TokenStream& ts, uint32_t i) {
  while (i < ts.size()) {
    const Token& t = ts[i];
    if (t.is_punct(';')) return i + 1;
    if (t.kind == TokenKind::Open) {
      const uint32_t after = t.a + 1;
      const bool attribute = i > 0 && ts[i - 1].is_punct('#') && t.delimiter() == Delimiter::Bracket;
      if (t.delimiter() == Delimiter::Brace && !attribute)
        return after < ts.size() && ts[after].is_punct(';') ? after + 1 : after;
      i = after;
      continue;
    }
    ++i;
  }
  return i;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zent::fuzz::make_crate_dir("zent_fuzz_entries");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view source(reinterpret_cast<const char*>(data), size);
  size_t newline = source.find('\n');
  std::string_view first_line = newline == std::string_view::npos ? std::string_view() : source.substr(0, newline);
  TokenStream tokens, first;
  try {
    tokens = testing::with_invisible_groups(lex(source));
    first = testing::with_invisible_groups(lex(first_line));
  } catch (const Error&) {
    return 0;
  }
  run_all_entries(first, tokens, tokens);
  int items = 0;
  for (uint32_t i = 0; i < tokens.size() && items < kMaxItems; ++items) {
    const uint32_t end = item_end(tokens, i);
    run_item(tokens, i, end, first);
    i = end;
  }
  return 0;
}

// zent-expand FILE: reads a Rust source file, parses every struct, enum,
// union and trait definition the way the macros would receive it, checks
// that each prints back to the tokens it was read from, and prints the
// items, one per paragraph. On a fault it prints `file:line:column: message`
// for each error and exits with status 1.
#include <cstdio>
#include <string>
#include <string_view>

#include "syntax/items/derive_input.hpp"
#include "syntax/items/trait_item.hpp"
#include "syntax/tokens/lexer.hpp"
#include "tools/zent_expand/expand.hpp"
#include "tools/zent_expand/item_finder.hpp"
#include "tools/zent_expand/model_dump.hpp"

using namespace zent::syntax;

namespace {

bool read_file(const char* path, std::string& text) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  char buffer[1 << 16];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

void report(const char* file, const SourceMap& map, const Error& error) {
  for (const ErrorMessage& m : error.messages()) {
    SourcePosition p = map.position(m.start);
    std::fprintf(stderr, "%s:%u:%u: %s\n", file, p.line, p.column, m.text.c_str());
  }
}

// Parses the item at `item`, prints it, and checks it against its source.
void round_trip(const zent::expand::FoundItem& item, TokenStream& printed) {
  ParseStream input(item.begin, item.scope, nullptr, Delimiter::None);
  if (item.kind == zent::expand::ItemKind::DeriveInput) {
    to_tokens(parse_derive_input(input), printed);
  } else {
    to_tokens(parse_item_trait(input), printed);
  }
  input.check_unexpected();
  TokenStream original;
  original.append(item.begin.stream(), item.begin.pos(), input.cursor().pos());
  if (!same_tokens(original, printed)) {
    throw Error(item.begin.span(), "printed item differs from its source:\n  source:  " + to_string(original) +
                                       "\n  printed: " + to_string(printed));
  }
  // Every identifier, literal and delimiter keeps its source span (the puncts
  // of an operator may share one).
  for (uint32_t i = 0; i < original.size(); ++i) {
    const Token& a = original[i];
    const Token& b = printed[i];
    bool same = a.span == b.span && (a.kind != TokenKind::Open || a.open_span() == b.open_span());
    if (a.kind != TokenKind::Punct && !same) throw Error(a.span, "printed item loses the span of this token");
  }
}

// Identifiers `struct`, `enum`, `union` and `trait` right before another
// identifier, at any depth.
uint32_t item_keywords(const TokenStream& tokens) {
  uint32_t n = 0;
  for (uint32_t i = 0; i + 1 < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Ident || tokens[i + 1].kind != TokenKind::Ident) continue;
    std::string_view t = tokens.text(i);
    if (t == "struct" || t == "enum" || t == "union" || t == "trait") ++n;
  }
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  // `--model FILE` prints the derive model of each struct, enum and union.
  bool model = argc == 3 && std::string_view(argv[1]) == "--model";
  // `--expand FILE` prints what the built macros expand to.
  bool expand = argc == 3 && std::string_view(argv[1]) == "--expand";
  // `--count FILE` checks as without an option and prints only how many
  // `struct`, `enum`, `union` and `trait` keywords followed by an identifier
  // the lexer found, for a count made without it to compare.
  bool count = argc == 3 && std::string_view(argv[1]) == "--count";
  if (argc != 2 && !model && !expand && !count) {
    std::fprintf(stderr, "usage: zent-expand [--model | --expand | --count] FILE\n");
    return 2;
  }
  const char* file = argv[argc - 1];
  std::string text;
  if (!read_file(file, text)) {
    std::perror(file);
    return 2;
  }

  SourceMap map;
  TokenStream tokens;
  try {
    tokens = lex(text, &map);
  } catch (const Error& e) {
    report(file, map, e);
    return 1;
  }

  // Errors at the end of the file point at its last token.
  Span end = tokens.empty() ? Span::call_site() : tokens[tokens.size() - 1].span;
  bool failed = false;
  bool first = true;
  std::string out;
  if (expand) {
    failed = !zent::expand::expand_to(tokens, end, file, map, out);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return failed ? 1 : 0;
  }
  for (const zent::expand::FoundItem& item : zent::expand::find_items(tokens, end)) {
    if (model) {
      if (item.kind != zent::expand::ItemKind::DeriveInput) continue;
      if (!zent::expand::model_to(item, file, map, out)) failed = true;
      continue;
    }
    TokenStream printed;
    try {
      round_trip(item, printed);
    } catch (const Error& e) {
      report(file, map, e);
      failed = true;
      continue;
    }
    if (!first) out += "\n";
    first = false;
    out += to_string(printed);
    out += "\n";
  }
  if (count) out = std::to_string(item_keywords(tokens)) + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return failed ? 1 : 0;
}

// What the entry fuzz targets share: a crate directory for the framework
// path, and a run of every macro through its C entry the way the shell makes
// the call: the input streams encoded into one buffer, the output buffer
// checked the way the shell rebuilds it. A panic, a malformed output or a
// token the compiler would refuse to build is a fault; a compile error in
// the output is an answer.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "bridge.hpp"
#include "syntax/parse/error.hpp"
#include "syntax/tokens/lexer.hpp"

namespace zent::fuzz {

using syntax::Delimiter;
using syntax::Spacing;
using syntax::Token;
using syntax::TokenKind;
using syntax::TokenStream;

// A crate directory whose manifest names the framework, as
// CARGO_MANIFEST_DIR, made once for the whole run.
inline void make_crate_dir(const char* name) {
  std::string pattern = std::string("/tmp/") + name + "_XXXXXX";
  std::vector<char> dir(pattern.begin(), pattern.end());
  dir.push_back('\0');
  if (!mkdtemp(dir.data())) std::abort();
  std::string manifest = std::string(dir.data()) + "/Cargo.toml";
  std::FILE* f = std::fopen(manifest.c_str(), "wb");
  if (!f) std::abort();
  std::fputs("[dependencies]\nzent_reflect = \"1\"\n", f);
  std::fclose(f);
  setenv("CARGO_MANIFEST_DIR", dir.data(), 1);
}

// The input buffer of one call, spans numbered in record order as the shell
// numbers them; remembers what the shell would keep for the output's checks.
class InputBuffer {
 public:
  void stream(const TokenStream& ts) {
    buf_.reserve(buf_.size() + 10 * ts.size() + 1);
    for (uint32_t i = 0; i < ts.size(); ++i) {
      const Token& t = ts[i];
      switch (t.kind) {
        case TokenKind::Ident:
          buf_.push_back(0);
          u32(span());
          text(ts.text(t));
          if (!ts.text(t).empty() && ts.text(t)[0] == '$') has_dollar_ident_ = true;
          break;
        case TokenKind::Punct:
          buf_.push_back(1);
          buf_.push_back(static_cast<uint8_t>(t.punct));
          buf_.push_back(t.spacing() == Spacing::Joint);
          u32(span());
          break;
        case TokenKind::Literal:
          buf_.push_back(2);
          u32(span());
          text(ts.text(t));
          break;
        case TokenKind::Open:
          buf_.push_back(3);
          buf_.push_back(static_cast<uint8_t>(t.delimiter()));
          u32(span());
          u32(span());
          break;
        case TokenKind::Close:
          buf_.push_back(4);
          u32(span());
          break;
      }
    }
    buf_.push_back(5);
  }

  const std::vector<uint8_t>& bytes() const { return buf_; }
  uint32_t spans() const { return spans_; }
  bool has_dollar_ident() const { return has_dollar_ident_; }

 private:
  uint32_t span() { return spans_++; }
  void u32(uint32_t v) {
    uint8_t b[4];
    std::memcpy(b, &v, 4);
    buf_.insert(buf_.end(), b, b + 4);
  }
  void text(std::string_view s) {
    u32(static_cast<uint32_t>(s.size()));
    buf_.insert(buf_.end(), s.begin(), s.end());
  }

  std::vector<uint8_t> buf_;
  uint32_t spans_ = 0;
  bool has_dollar_ident_ = false;
};

[[noreturn]] inline void fault(const char* entry, const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "%s: %s%s%.*s\n", entry, what, detail.empty() ? "" : ": ", static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

// What `proc_macro::Punct::new` accepts.
inline bool is_punct_char(char c) { return c != '\0' && std::strchr("=<>!~+-*/%^&|@.,;:#$?'", c) != nullptr; }

// What the shell's `Ident::new` / `Ident::new_raw` accept after its mapping
// of `r#self` and friends to the plain keyword.
inline bool shell_builds_ident(std::string_view text, const InputBuffer& input) {
  if (!text.empty() && text[0] == '$') return input.has_dollar_ident();
  if (syntax::is_ident_text(text)) return true;
  std::string_view name = syntax::unraw(text);
  return syntax::is_raw_ident(text) && (name == "self" || name == "Self" || name == "super" || name == "crate" || name == "_");
}

inline bool lexes(std::string_view text) {
  try {
    syntax::lex(text);
    return true;
  } catch (const syntax::Error&) {
    return false;
  }
}

// Walks an output buffer as the shell's decoder does and aborts where the
// shell would stop with an internal error or the compiler would refuse a
// token.
inline void check_output(const char* entry, ZentBuffer out, const InputBuffer& input) {
  if (out.data == nullptr) fault(entry, "no output buffer");
  const uint8_t* p = out.data;
  const uint8_t* end = out.data + out.len;
  auto need = [&](size_t n) {
    if (static_cast<size_t>(end - p) < n) fault(entry, "truncated output");
  };
  auto u8 = [&] {
    need(1);
    return *p++;
  };
  auto u32 = [&] {
    need(4);
    uint32_t v;
    std::memcpy(&v, p, 4);
    p += 4;
    return v;
  };
  auto text = [&] {
    uint32_t n = u32();
    need(n);
    std::string_view s(reinterpret_cast<const char*>(p), n);
    p += n;
    return s;
  };
  auto span = [&] {
    uint32_t bits = u32() & ~syntax::Span::kLocated;
    if (bits > input.spans()) fault(entry, "span handle out of range");
  };
  const uint8_t result = u8();
  if (result == 1) fault(entry, "panic", text());
  if (result != 0) fault(entry, "unknown result");
  int depth = 0;
  for (;;) {
    switch (u8()) {
      case 0: {
        span();
        std::string_view t = text();
        if (!shell_builds_ident(t, input)) fault(entry, "identifier the shell cannot build", t);
        break;
      }
      case 1: {
        char c = static_cast<char>(u8());
        if (!is_punct_char(c)) fault(entry, "punctuation the shell cannot build", std::string_view(&c, 1));
        u8();
        span();
        break;
      }
      case 2: {
        span();
        std::string_view t = text();
        if (!lexes(t)) fault(entry, "literal that does not lex", t);
        break;
      }
      case 3:
        if (u8() > 3) fault(entry, "unknown delimiter");
        span();
        span();
        ++depth;
        break;
      case 4:
        if (depth == 0) fault(entry, "unbalanced group");
        span();
        --depth;
        break;
      case 5:
        if (depth != 0) fault(entry, "unbalanced group");
        if (p != end) fault(entry, "bytes after the stream");
        return;
      case 6: {
        std::string_view t = text();
        if (!lexes(t)) fault(entry, "text that does not lex", t);
        break;
      }
      case 7:
        span();
        break;
      default:
        fault(entry, "unknown record");
    }
  }
}

using Entry = ZentBuffer (*)(const uint8_t*, size_t) noexcept;

inline void run_entry(const char* name, Entry entry, const InputBuffer& input) {
  ZentBuffer out = entry(input.bytes().data(), input.bytes().size());
  check_output(name, out, input);
  zent_free(out.data);
}

// Which kinds of macro a run calls.
enum EntryKinds : unsigned { kDerives = 1, kAttributes = 2, kFunctionLike = 4, kEveryEntry = 7 };

// Every macro of entries.def (of `kinds`): derives take `item`, attribute
// macros `args` and `item`, function-like macros `input`. Each distinct set
// of streams is encoded once for all the entries that take it.
inline void run_all_entries(const TokenStream& args, const TokenStream& item, const TokenStream& input,
                            unsigned kinds = kEveryEntry) {
  InputBuffer item_only, args_and_item, input_only;
  if (kinds & kDerives) item_only.stream(item);
  if (kinds & kAttributes) {
    args_and_item.stream(args);
    args_and_item.stream(item);
  }
  const bool input_is_item = &input == &item && (kinds & kDerives);
  if ((kinds & kFunctionLike) && !input_is_item) input_only.stream(input);
  const InputBuffer& function_input = input_is_item ? item_only : input_only;
#define ZENT_DERIVE(name, Trait, helpers, doc) \
  if (kinds & kDerives) run_entry(#name, zent_##name, item_only);
#define ZENT_ATTRIBUTE(name, doc) \
  if (kinds & kAttributes) run_entry(#name, zent_##name, args_and_item);
#define ZENT_FUNCTION_LIKE(name, doc) \
  if (kinds & kFunctionLike) run_entry(#name, zent_##name, function_input);
#include "entries.def"
}

}  // namespace zent::fuzz

#include "bridge.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "lib.hpp"
#include "macro_utils/panic.hpp"
#include "syntax/parse/error.hpp"
#include "syntax/support/vec.hpp"

namespace zent::bridge {
namespace {

using syntax::Delimiter;
using syntax::Spacing;
using syntax::Span;
using syntax::Token;
using syntax::TokenKind;
using syntax::TokenStream;

enum Tag : uint8_t {
#define ZENT_RECORD(Name, tag) k##Name = tag,
#define ZENT_RESULT(Name, tag)
#include "records.def"
};
enum Result : uint8_t {
#define ZENT_RECORD(Name, tag)
#define ZENT_RESULT(Name, tag) k##Name = tag,
#include "records.def"
};

class Reader {
 public:
  Reader(const uint8_t* data, size_t len) : pos_(data), end_(data + len) {}

  uint8_t u8() {
    need(1);
    return *pos_++;
  }
  uint32_t u32() {
    need(4);
    uint32_t v;
    std::memcpy(&v, pos_, 4);
    pos_ += 4;
    return v;
  }
  std::string_view text() {
    uint32_t len = u32();
    need(len);
    std::string_view s(reinterpret_cast<const char*>(pos_), len);
    pos_ += len;
    return s;
  }

 private:
  void need(size_t n) const {
    if (static_cast<size_t>(end_ - pos_) < n) throw MalformedInput{};
  }
  const uint8_t* pos_;
  const uint8_t* end_;
};

// Grows one malloc'd block that the shell later hands to zent_free. A failed
// allocation is remembered instead of thrown, so the error paths can still
// run and the caller sees a null buffer.
class Writer {
 public:
  Writer() = default;
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  ~Writer() { std::free(data_); }

  void u8(uint8_t v) { bytes(&v, 1); }
  void u32(uint32_t v) { bytes(&v, 4); }
  void text(std::string_view s) {
    u32(static_cast<uint32_t>(s.size()));
    bytes(s.data(), s.size());
  }
  void bytes(const void* p, size_t n) {
    if (!reserve(n)) return;
    std::memcpy(data_ + len_, p, n);
    len_ += n;
  }
  // Patches a u32 written earlier at `at`.
  void patch_u32(size_t at, uint32_t v) {
    if (!failed_) std::memcpy(data_ + at, &v, 4);
  }
  size_t size() const { return len_; }

  ZentBuffer release() {
    ZentBuffer out{failed_ ? nullptr : data_, failed_ ? 0 : len_};
    if (failed_) std::free(data_);
    data_ = nullptr;
    len_ = cap_ = 0;
    return out;
  }

 private:
  bool reserve(size_t n) {
    if (failed_) return false;
    if (len_ + n <= cap_) return true;
    size_t cap = cap_ < 4096 ? 4096 : cap_;
    while (cap < len_ + n) cap *= 2;
    void* grown = std::realloc(data_, cap);
    if (grown == nullptr) {
      failed_ = true;
      return false;
    }
    data_ = static_cast<uint8_t*>(grown);
    cap_ = cap;
    return true;
  }

  uint8_t* data_ = nullptr;
  size_t len_ = 0;
  size_t cap_ = 0;
  bool failed_ = false;
};

// One stream of the input; spans become input handles.
void decode_stream(Reader& in, TokenStream& out) {
  syntax::Vec<uint32_t> open;
  for (;;) {
    switch (in.u8()) {
      case kIdent: {
        Span span = Span::input(in.u32());
        out.ident(in.text(), span);
        break;
      }
      case kPunct: {
        char c = static_cast<char>(in.u8());
        Spacing spacing = in.u8() != 0 ? Spacing::Joint : Spacing::Alone;
        out.punct(c, spacing, Span::input(in.u32()));
        break;
      }
      case kLiteral: {
        Span span = Span::input(in.u32());
        out.literal(in.text(), span);
        break;
      }
      case kOpen: {
        uint8_t d = in.u8();
        if (d > 3) throw MalformedInput{};
        Span span = Span::input(in.u32());
        Span open_span = Span::input(in.u32());
        open.push_back(out.open(static_cast<Delimiter>(d), span, open_span));
        break;
      }
      case kClose:
        if (open.empty()) throw MalformedInput{};
        out.close(open.back(), Span::input(in.u32()));
        open.pop_back();
        break;
      case kEnd:
        if (!open.empty()) throw MalformedInput{};
        return;
      default:
        throw MalformedInput{};
    }
  }
}

bool is_unraw_keyword(std::string_view name) {
  return name == "self" || name == "Self" || name == "super" || name == "crate" || name == "_";
}

// Whether a token, apart from the groups around it, may travel as text: it
// sits at the call site and its text lexes back to the same token.
bool leaf_as_text(const TokenStream& ts, uint32_t i) {
  const Token& t = ts[i];
  if (!t.span.is_call_site()) return false;
  switch (t.kind) {
    case TokenKind::Ident: {
      // `r#self` and friends do not lex; the token path writes them plainly.
      // `$crate` has no source form; the shell hands back the input's own.
      std::string_view text = ts.text(t);
      if (!text.empty() && text[0] == '$') return false;
      return !syntax::is_raw_ident(text) || !is_unraw_keyword(syntax::unraw(text));
    }
    case TokenKind::Punct:
      // A slash joint with a slash or a star would lex as a comment.
      if (t.punct == '/')
        return t.spacing() == Spacing::Alone || i + 1 >= ts.size() ||
               !(ts[i + 1].is_punct('/') || ts[i + 1].is_punct('*'));
      // A quote lexes only as the start of a lifetime.
      return t.punct != '\'' ||
             (t.spacing() == Spacing::Joint && i + 1 < ts.size() && ts[i + 1].kind == TokenKind::Ident &&
              ts[i + 1].span.is_call_site());
    case TokenKind::Literal:
      return true;
    default:
      return false;
  }
}

// For every Open token: may the whole group travel as text? Everything in it
// must sit at the call site, and an undelimited group has no source form.
syntax::Vec<uint8_t> groups_as_text(const TokenStream& ts) {
  syntax::Vec<uint8_t> ok(ts.size(), 0);
  syntax::Vec<uint32_t> open;
  for (uint32_t i = 0; i < ts.size(); ++i) {
    const Token& t = ts[i];
    switch (t.kind) {
      case TokenKind::Open:
        ok[i] = t.span.is_call_site() && t.open_span().is_call_site() && t.delimiter() != Delimiter::None;
        open.push_back(i);
        break;
      case TokenKind::Close: {
        uint32_t o = open.back();
        open.pop_back();
        if (!t.span.is_call_site()) ok[o] = 0;
        if (!ok[o] && !open.empty()) ok[open.back()] = 0;
        break;
      }
      default:
        if (!open.empty() && !leaf_as_text(ts, i)) ok[open.back()] = 0;
    }
  }
  return ok;
}

constexpr char kOpenChar[] = {'(', '{', '['};
constexpr char kCloseChar[] = {')', '}', ']'};

// Source text of tokens [begin, end); a space after every token but a joint
// punct keeps operators and lifetimes together and everything else apart.
void write_text(const TokenStream& ts, uint32_t begin, uint32_t end, Writer& out) {
  out.u8(kText);
  size_t at = out.size();
  out.u32(0);
  for (uint32_t i = begin; i < end; ++i) {
    const Token& t = ts[i];
    switch (t.kind) {
      case TokenKind::Ident:
      case TokenKind::Literal: {
        std::string_view s = ts.text(t);
        out.bytes(s.data(), s.size());
        out.u8(' ');
        break;
      }
      case TokenKind::Punct:
        out.u8(static_cast<uint8_t>(t.punct));
        if (t.spacing() == Spacing::Alone) out.u8(' ');
        break;
      case TokenKind::Open:
        out.u8(static_cast<uint8_t>(kOpenChar[static_cast<int>(t.delimiter())]));
        break;
      case TokenKind::Close:
        out.u8(static_cast<uint8_t>(kCloseChar[static_cast<int>(t.delimiter())]));
        out.u8(' ');
        break;
    }
  }
  out.patch_u32(at, static_cast<uint32_t>(out.size() - at - 4));
}

void write_token(const TokenStream& ts, const Token& t, Writer& out) {
  switch (t.kind) {
    case TokenKind::Ident:
    case TokenKind::Literal:
      out.u8(t.kind == TokenKind::Ident ? kIdent : kLiteral);
      out.u32(t.span.bits());
      out.text(ts.text(t));
      break;
    case TokenKind::Punct:
      out.u8(kPunct);
      out.u8(static_cast<uint8_t>(t.punct));
      out.u8(t.spacing() == Spacing::Joint ? 1 : 0);
      out.u32(t.span.bits());
      break;
    case TokenKind::Open:
      out.u8(kOpen);
      out.u8(static_cast<uint8_t>(t.delimiter()));
      out.u32(t.span.bits());
      out.u32(t.open_span().bits());
      break;
    case TokenKind::Close:
      out.u8(kClose);
      out.u32(t.span.bits());
      break;
  }
}

// An input group that holds an invisible group, by the span id of the whole
// group: the groups the shell keeps for Group records.
struct KeptGroup {
  uint32_t span_id;
  const TokenStream* stream;
  uint32_t open;
};

// The kept groups of the inputs, ordered by span id.
syntax::Vec<KeptGroup> kept_groups(const TokenStream* inputs, size_t count) {
  syntax::Vec<KeptGroup> kept;
  syntax::Vec<std::pair<uint32_t, uint32_t>> open;  // Open index, invisible groups seen before it
  for (size_t s = 0; s < count; ++s) {
    const TokenStream& ts = inputs[s];
    uint32_t invisible = 0;
    for (uint32_t i = 0; i < ts.size(); ++i) {
      const Token& t = ts[i];
      if (t.kind == TokenKind::Open) {
        open.emplace_back(i, invisible);
        if (t.delimiter() == Delimiter::None) ++invisible;
      } else if (t.kind == TokenKind::Close) {
        auto [at, before] = open.back();
        open.pop_back();
        const Token& o = ts[at];
        uint32_t inside = invisible - before - (o.delimiter() == Delimiter::None ? 1 : 0);
        if (inside > 0 && !o.span.is_call_site() && !o.span.is_located())
          kept.push_back(KeptGroup{o.span.input_id(), &ts, at});
      }
    }
  }
  std::sort(kept.begin(), kept.end(), [](const KeptGroup& a, const KeptGroup& b) { return a.span_id < b.span_id; });
  return kept;
}

const KeptGroup* find_kept(const syntax::Vec<KeptGroup>& kept, Span span) {
  if (span.is_call_site() || span.is_located()) return nullptr;
  auto it = std::lower_bound(kept.begin(), kept.end(), span.input_id(),
                             [](const KeptGroup& g, uint32_t id) { return g.span_id < id; });
  return it != kept.end() && it->span_id == span.input_id() ? &*it : nullptr;
}

// Same token at the same span. A punct only needs the same character: the
// printer gives an operator one span and its own spacing, and a punct's span
// and spacing mean nothing to name resolution, so the input's own are as
// good.
bool same_record(const TokenStream& a, const Token& x, const TokenStream& b, const Token& y) {
  if (x.kind != y.kind) return false;
  if (x.kind == TokenKind::Punct) return x.punct == y.punct;
  if (x.span != y.span) return false;
  switch (x.kind) {
    case TokenKind::Ident:
    case TokenKind::Literal:
      return a.text(x) == b.text(y);
    case TokenKind::Punct:
      return true;
    case TokenKind::Open:
      return x.delimiter() == y.delimiter() && x.open_span() == y.open_span();
    case TokenKind::Close:
      return x.delimiter() == y.delimiter();
  }
  return false;
}

// For every Open token of the expansion: is the group an unchanged copy of a
// kept input group? One pass: the groups being compared are nested copies of
// nested input groups, so they all compare against one input position, and
// the first difference ends every one of them.
syntax::Vec<uint8_t> copied_groups(const TokenStream& ts, const syntax::Vec<KeptGroup>& kept) {
  syntax::Vec<uint8_t> copied(ts.size(), 0);
  if (kept.empty()) return copied;
  syntax::Vec<uint32_t> open;  // the groups of the expansion around the position
  size_t comparing = 0;        // open[comparing..] are compared against `in` at `at`
  const TokenStream* in = nullptr;
  uint32_t at = 0;
  auto same_at = [&](const Token& t) { return at < in->size() && same_record(ts, t, *in, (*in)[at]); };
  for (uint32_t i = 0; i < ts.size(); ++i) {
    const Token& t = ts[i];
    bool lockstep = comparing < open.size();
    if (t.kind == TokenKind::Open) {
      if (lockstep && same_at(t)) {
        open.push_back(i);
        ++at;
        continue;
      }
      open.push_back(i);
      comparing = open.size();
      if (const KeptGroup* g = find_kept(kept, t.span); g && same_record(ts, t, *g->stream, (*g->stream)[g->open])) {
        in = g->stream;
        at = g->open + 1;
        comparing = open.size() - 1;
      }
    } else if (t.kind == TokenKind::Close) {
      if (lockstep && same_at(t)) {
        if (find_kept(kept, ts[open.back()].span)) copied[open.back()] = 1;
        ++at;
      } else {
        comparing = open.size();
      }
      open.pop_back();
      if (comparing > open.size()) comparing = open.size();
    } else if (lockstep && !same_at(t)) {
      comparing = open.size();
    } else if (lockstep) {
      ++at;
    }
  }
  return copied;
}

// Lexing a Text record costs the shell about as much as rebuilding a handful
// of tokens one by one; shorter runs are cheaper as tokens. Measured on 50k
// generated tokens: all at the call site, text rebuilds in a third of the
// time of tokens; with every 8th token spanned at the input, runs of any
// length as text are slower than tokens.
constexpr uint32_t kMinTextTokens = 16;

// Encodes the expansion: maximal runs of call-site token trees as Text,
// copies of kept input groups as Group records, the rest token by token.
void encode_stream(const TokenStream& ts, const syntax::Vec<KeptGroup>& kept, Writer& out) {
  syntax::Vec<uint8_t> group_ok = groups_as_text(ts);
  syntax::Vec<uint8_t> copied = copied_groups(ts, kept);
  auto tree_ok = [&](uint32_t i) { return ts[i].kind == TokenKind::Open ? group_ok[i] != 0 : leaf_as_text(ts, i); };
  auto tree_end = [&](uint32_t i) { return ts[i].kind == TokenKind::Open ? ts[i].a + 1 : i + 1; };

  // Ends of the groups being written token by token; the innermost last.
  syntax::Vec<uint32_t> ends;
  uint32_t i = 0;
  const uint32_t n = ts.size();
  while (i < n) {
    if (!ends.empty() && i == ends.back()) {
      write_token(ts, ts[i], out);  // the Close
      ends.pop_back();
      ++i;
      continue;
    }
    const uint32_t level_end = ends.empty() ? n : ends.back();
    if (tree_ok(i)) {
      uint32_t run_end = i;
      while (run_end < level_end && tree_ok(run_end)) run_end = tree_end(run_end);
      // A joint punct at the end of a run would lose its spacing towards the
      // token after the run; those go token by token. (The token before a
      // tree boundary is a punct only when that punct is a tree of its own.)
      uint32_t text_end = run_end;
      while (text_end > i && ts[text_end - 1].kind == TokenKind::Punct &&
             ts[text_end - 1].spacing() == Spacing::Joint)
        --text_end;
      if (text_end - i >= kMinTextTokens) {
        write_text(ts, i, text_end, out);
      } else {
        for (uint32_t j = i; j < text_end; ++j) write_token(ts, ts[j], out);
      }
      for (uint32_t j = text_end; j < run_end; ++j) write_token(ts, ts[j], out);
      i = run_end;
      continue;
    }
    if (copied[i]) {
      out.u8(kGroup);
      out.u32(ts[i].span.bits());
      i = ts[i].a + 1;
      continue;
    }
    write_token(ts, ts[i], out);
    if (ts[i].kind == TokenKind::Open) ends.push_back(ts[i].a);
    ++i;
  }
  out.u8(kEnd);
}

ZentBuffer panic_output(std::string_view message) {
  Writer out;
  out.u8(kPanic);
  out.text(message);
  return out.release();
}

template <size_t N>
ZentBuffer run(const uint8_t* input, size_t len, TokenStream (*entry)(const TokenStream (&)[N])) noexcept {
  try {
    TokenStream args[N];
    decode_input(input, len, args, N);
    TokenStream result;
    try {
      result = entry(args);
    } catch (const syntax::Error& error) {
      result = error.to_compile_error();
    }
    return encode_output(result, args, N);
  } catch (const Panic& p) {
    return panic_output(p.message);
  } catch (const MalformedInput&) {
    return panic_output("internal error: malformed macro input");
  } catch (const std::exception& e) {
    try {
      return panic_output(std::string("internal error: ") + e.what());
    } catch (...) {
      return panic_output("internal error: out of memory");
    }
  } catch (...) {
    return panic_output("internal error: unknown exception");
  }
}

}  // namespace

void decode_input(const uint8_t* data, size_t len, TokenStream* streams, size_t count) {
  Reader in(data, len);
  for (size_t i = 0; i < count; ++i) decode_stream(in, streams[i]);
}

ZentBuffer encode_output(const TokenStream& expansion, const TokenStream* inputs, size_t count) {
  Writer out;
  out.u8(kTokens);
  encode_stream(expansion, kept_groups(inputs, count), out);
  return out.release();
}

}  // namespace zent::bridge

using zent::bridge::run;
using zent::syntax::TokenStream;
namespace derive = zent::derive;

extern "C" {

// One entry per macro of entries.def, running the function of its name.
#define ZENT_ONE_STREAM(name)                                                               \
  ZentBuffer zent_##name(const uint8_t* input, size_t len) noexcept {                       \
    return run<1>(input, len, [](const TokenStream(&a)[1]) { return derive::name(a[0]); }); \
  }
#define ZENT_DERIVE(name, Trait, helpers, doc) ZENT_ONE_STREAM(name)
#define ZENT_FUNCTION_LIKE(name, doc) ZENT_ONE_STREAM(name)
#define ZENT_ATTRIBUTE(name, doc)                                                                 \
  ZentBuffer zent_##name(const uint8_t* input, size_t len) noexcept {                             \
    return run<2>(input, len, [](const TokenStream(&a)[2]) { return derive::name(a[0], a[1]); }); \
  }
#include "entries.def"
#include "syntax/support/vec.hpp"
#undef ZENT_ONE_STREAM

void zent_free(uint8_t* data) noexcept { std::free(data); }

}  // extern "C"

// The C ABI between the Rust macro shell and the C++ core.
//
// Each macro is one call: the shell flattens its input stream(s) into one
// buffer, the core decodes them, runs the entry of the same name and returns
// one buffer, which the shell rebuilds into compiler tokens and releases with
// zent_free. No C++ exception leaves these functions.
//
// Buffer format. Integers are u32 in native byte order, unaligned; text is
// UTF-8 preceded by its u32 length. A stream is a run of records ended by End;
// the records, their tags and their fields are listed in records.def.
//
// Input: one stream per macro argument (two for an attribute macro: the
// arguments, then the item). A span is an index into the shell's table of the
// input's spans, numbered in record order; a group takes three, for its whole
// span, its opening and its closing delimiter.
//
// Output: a result byte, then for Tokens one stream, in which a span is a
// syntax::Span's bits (0 the call site, id + 1 input span id,
// (id + 1) | 0x8000'0000 the call site located at input span id); for Panic
// the text that the shell raises as a panic with exactly that message.
// A Text record is source text of whole token trees that all sit at the call
// site; the shell lexes it in one go, which is cheaper than building its
// tokens one by one.
// A Group record is an input group that the expansion copied unchanged, named
// by the span of the whole group; the shell hands back the compiler's own
// group. Only groups that hold an invisible group travel so (both sides keep
// to that rule): the compiler respects the invisible groups of a macro's
// input, which keep a substituted `$e` one operand, but ignores those a macro
// builds itself.
// A null buffer means the output could not be allocated.
#pragma once

#include <cstddef>
#include <cstdint>

#include "syntax/tokens/token.hpp"

extern "C" {

struct ZentBuffer {
  uint8_t* data;
  size_t len;
};

// One entry per macro of entries.def.
#define ZENT_ENTRY(name) ZentBuffer zent_##name(const uint8_t* input, size_t len) noexcept;
#define ZENT_DERIVE(name, Trait, helpers, doc) ZENT_ENTRY(name)
#define ZENT_ATTRIBUTE(name, doc) ZENT_ENTRY(name)
#define ZENT_FUNCTION_LIKE(name, doc) ZENT_ENTRY(name)
#include "entries.def"
#undef ZENT_ENTRY

void zent_free(uint8_t* data) noexcept;

}  // extern "C"

namespace zent::bridge {

// Thrown when an input buffer does not follow the format.
struct MalformedInput {};

// Decodes the `count` input streams of one call.
void decode_input(const uint8_t* data, size_t len, syntax::TokenStream* streams, size_t count);

// The buffer of a tokens result holding `expansion`, made from the `count`
// input streams; null when it could not be allocated. Release it with
// zent_free.
ZentBuffer encode_output(const syntax::TokenStream& expansion, const syntax::TokenStream* inputs = nullptr,
                         size_t count = 0);

}  // namespace zent::bridge

// Values of literal tokens, decoded by the language's rules from their
// verbatim text. Every literal may carry an identifier suffix (`3usize`,
// `"a"foo`); the value never includes it and literal_suffix() gives it.
// The reverse, writing a string literal, is string_literal() in error.hpp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zent::syntax {

// `true` and `false` are identifiers, not literals. Verbatim is text that
// starts like no literal form.
enum class LiteralKind : uint8_t { Str, ByteStr, CStr, Char, Byte, Int, Float, Verbatim };

// The form a literal's text has, judged from its start (and, for numbers,
// from its digits and suffix: `1f32` is a float). Validity is not checked.
LiteralKind literal_kind(std::string_view text);

// The suffix after the literal's body, empty when there is none.
std::string_view literal_suffix(std::string_view text);

// True when the text is one well-formed literal: every escape valid, digits
// fitting their base, the suffix an identifier.
bool is_valid_literal(std::string_view text);

// `"..."` and raw `r#"..."#` strings, as UTF-8. Nothing for another kind or
// an invalid literal.
std::optional<std::string> string_literal_value(std::string_view text);
// `b"..."` and `br"..."`, as bytes.
std::optional<std::string> byte_string_literal_value(std::string_view text);
// `c"..."` and `cr"..."`, as bytes without the terminating NUL.
std::optional<std::string> c_string_literal_value(std::string_view text);
std::optional<char32_t> char_literal_value(std::string_view text);
std::optional<uint8_t> byte_literal_value(std::string_view text);

// An integer literal's value; nothing when it does not fit 64 bits or the
// text is no integer literal.
std::optional<uint64_t> int_literal_value(std::string_view text);
// An integer literal's value written in base 10 without underscores, whatever
// its size (`0x_ff_u8` gives "255").
std::optional<std::string> int_literal_digits(std::string_view text);
// A float literal's digits without underscores and suffix (`1_0.5e3f64`
// gives "10.5e3").
std::optional<std::string> float_literal_digits(std::string_view text);

}  // namespace zent::syntax

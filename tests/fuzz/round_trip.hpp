// The two things a parser fuzz target asks of a parsed tree. Printing may
// normalise (lifetimes first, no empty `<>`, input the compiler rejects
// anyway), so where the source itself is not the reference the printed
// tokens must be a fixed point: they parse, and print to themselves.
#pragma once

#include <cstdlib>

#include "syntax/parse/error.hpp"
#include "syntax/parse/parse_stream.hpp"
#include "tests/invisible_groups.hpp"

namespace zent::syntax::fuzz {

// A parse error is an answer; a tree that prints other tokens than its
// source is a fault.
template <class F>
void check_prints_source(const TokenStream& source, F&& parse) {
  TokenStream printed;
  try {
    to_tokens(parse_all(source, parse), printed);
  } catch (const Error&) {
    return;
  }
  if (!same_tokens(printed, source)) std::abort();
}

// As check_prints_source, where an invisible group that holds nothing may be
// left out: it carries no token, and a parse may stop before one.
template <class F>
void check_prints_source_but_empty_groups(const TokenStream& source, F&& parse) {
  TokenStream printed;
  try {
    to_tokens(parse_all(source, parse), printed);
  } catch (const Error&) {
    return;
  }
  if (!same_tokens(testing::without_empty_invisible_groups(printed), testing::without_empty_invisible_groups(source)))
    std::abort();
}

// A parse error is an answer; printed tokens that do not parse, or parse to
// a tree that prints otherwise, are a fault.
template <class F>
void check_prints_fixed_point(const TokenStream& source, F&& parse) {
  TokenStream printed;
  try {
    to_tokens(parse_all(source, parse), printed);
  } catch (const Error&) {
    return;
  }
  if (same_tokens(printed, source)) return;
  TokenStream again;
  try {
    to_tokens(parse_all(printed, parse), again);
  } catch (const Error&) {
    std::abort();
  }
  if (!same_tokens(printed, again)) std::abort();
}

}  // namespace zent::syntax::fuzz

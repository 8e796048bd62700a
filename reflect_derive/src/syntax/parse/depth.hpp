// A bound on parser recursion. Types, paths and expressions nest through
// each other, so they share one counter: a hostile input of ten thousand
// `(((...)))` must give an error, not exhaust the stack.
#pragma once

#include "syntax/parse/error.hpp"
#include "syntax/parse/parse_stream.hpp"

namespace zent::syntax {

class DepthGuard {
 public:
  static constexpr int kLimit = 256;

  // Throws at `input`'s next token when the limit is exceeded.
  explicit DepthGuard(const ParseStream& input) {
    if (++depth() > kLimit) {
      --depth();
      throw Error(input.span(), "nesting is too deep (more than 256 levels of types or expressions)");
    }
  }
  ~DepthGuard() { --depth(); }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  static int& depth() {
    thread_local int value = 0;
    return value;
  }
};

}  // namespace zent::syntax

// A fault of the build environment or a broken internal invariant. The macro
// bridge catches it and raises a Rust panic carrying exactly `message`, which
// the compiler reports as an error of the macro invocation.
#pragma once

#include <string>
#include <utility>

namespace zent {

struct Panic {
  std::string message;
};

[[noreturn]] inline void panic(std::string message) { throw Panic{std::move(message)}; }

}  // namespace zent

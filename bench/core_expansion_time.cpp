// The core's part of bench/type_param_scaling.sh, without rustc: for each N
// on the command line, the seconds `derive(TypePath)` of the benchmark's
// struct with N type parameters and N fields takes in the C++ core, from its
// input tokens to the encoded output buffer (best of five runs). Linked
// against the core the crate's build script compiled, with its flags.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bridge.hpp"
#include "lib.hpp"
#include "syntax/tokens/lexer.hpp"

int main(int argc, char** argv) {
  for (int arg = 1; arg < argc; ++arg) {
    const int n = std::atoi(argv[arg]);
    std::string source = "pub struct Big<";
    for (int i = 0; i < n; ++i) source += (i ? ", T" : "T") + std::to_string(i);
    source += "> {";
    for (int i = 0; i < n; ++i) source += " f" + std::to_string(i) + ": T" + std::to_string(i) + ",";
    source += " }";
    const zent::syntax::TokenStream input = zent::syntax::lex(source);
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
      auto start = std::chrono::steady_clock::now();
      ZentBuffer out = zent::bridge::encode_output(zent::derive::derive_type_path(input));
      double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      zent_free(out.data);
      if (seconds < best) best = seconds;
    }
    std::printf("%d %.6f\n", n, best);
  }
}

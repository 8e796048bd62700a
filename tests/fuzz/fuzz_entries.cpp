// Arbitrary bytes through every macro entry, `$( .. )` read as an invisible
// group: whatever the input, an entry returns tokens or throws a syntax
// error, never a panic, since a panic is reserved for faults of the build
// environment and the environment here is sound.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lib.hpp"
#include "macro_utils/panic.hpp"
#include "syntax/parse/error.hpp"
#include "syntax/tokens/lexer.hpp"
#include "tests/invisible_groups.hpp"

using namespace zent::syntax;

namespace {

template <class F>
void run(F&& entry) {
  try {
    entry();
  } catch (const Error&) {
  } catch (const zent::Panic& p) {
    std::fprintf(stderr, "panic: %s\n", p.message.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A crate directory for the framework path, made once for the whole run.
  char dir[] = "/tmp/zent_fuzz_entries_XXXXXX";
  if (!mkdtemp(dir)) std::abort();
  std::string manifest = std::string(dir) + "/Cargo.toml";
  std::FILE* f = std::fopen(manifest.c_str(), "wb");
  if (!f) std::abort();
  std::fputs("[dependencies]\nzent_reflect = \"1\"\n", f);
  std::fclose(f);
  setenv("CARGO_MANIFEST_DIR", dir, 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view source(reinterpret_cast<const char*>(data), size);
  // The first line, when there is one, is an attribute macro's arguments.
  size_t newline = source.find('\n');
  std::string_view args = newline == std::string_view::npos ? std::string_view() : source.substr(0, newline);
  TokenStream tokens, arg_tokens;
  try {
    tokens = zent::syntax::testing::with_invisible_groups(lex(source));
    arg_tokens = zent::syntax::testing::with_invisible_groups(lex(args));
  } catch (const Error&) {
    return 0;
  }
  namespace d = zent::derive;
  run([&] { d::derive_reflect(tokens); });
  run([&] { d::derive_from_reflect(tokens); });
  run([&] { d::derive_type_path(tokens); });
  run([&] { d::impl_reflect(tokens); });
  run([&] { d::impl_reflect_opaque(tokens); });
  run([&] { d::impl_from_reflect_opaque(tokens); });
  run([&] { d::impl_type_path(tokens); });
  run([&] { d::reflect_trait(arg_tokens, tokens); });
  if (newline != std::string_view::npos) {
    TokenStream item;
    try {
      item = zent::syntax::testing::with_invisible_groups(lex(source.substr(newline + 1)));
    } catch (const Error&) {
      return 0;
    }
    run([&] { d::reflect_remote(arg_tokens, item); });
  }
  return 0;
}

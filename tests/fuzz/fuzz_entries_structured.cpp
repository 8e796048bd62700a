// Every macro entry fed with items built from the fuzzer's bytes by a grammar
// of what the macros read (item_generator.hpp): most inputs are valid, so
// the model and every generator run on them, and through the C entries the
// shell's buffers are fuzzed too. Whatever the input, an entry answers with
// tokens the shell can rebuild, never a panic.
#include <cstddef>
#include <cstdint>
#include <string>

#include "syntax/parse/error.hpp"
#include "syntax/tokens/lexer.hpp"
#include "tests/fuzz/entry_harness.hpp"
#include "tests/fuzz/item_generator.hpp"
#include "tests/invisible_groups.hpp"

using namespace zent::syntax;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zent::fuzz::make_crate_dir("zent_fuzz_structured");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  zent::fuzz::ItemGenerator gen(provider);
  const std::string item = gen.item();
  const std::string input = gen.macro_input();
  const std::string args = gen.remote_args();
  TokenStream item_tokens, input_tokens, arg_tokens;
  try {
    item_tokens = testing::with_invisible_groups(lex(item));
    input_tokens = testing::with_invisible_groups(lex(input));
    arg_tokens = testing::with_invisible_groups(lex(args));
  } catch (const Error&) {
    return 0;
  }
  zent::fuzz::run_all_entries(arg_tokens, item_tokens, input_tokens);
  return 0;
}

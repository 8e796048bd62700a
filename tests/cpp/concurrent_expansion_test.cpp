// Many macro calls at once, as a compiler that expands on several threads
// makes them: each call's expansion is the one it makes alone, while the
// manifest cache (read, replaced when the manifest changes) and the
// quoter's templates (compiled at their first use) are shared. The
// ThreadSanitizer build runs this test first in its process, so that the
// templates are first used here, from many threads.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "bridge.hpp"
#include "lib.hpp"
#include "syntax/parse/error.hpp"
#include "syntax/tokens/lexer.hpp"
#include "tests/cpp/framework_crate.hpp"

using namespace zent::syntax;
namespace d = zent::derive;

namespace {

struct Call {
  TokenStream (*one)(const TokenStream&);
  TokenStream (*two)(const TokenStream&, const TokenStream&);
  const char* input;
};

// Every generator, through every entry that reaches it.
const Call kCalls[] = {
    {d::derive_reflect, nullptr,
     "#[reflect(Debug, Hash, PartialEq, @0)] struct S<'a, T: Clone, const N: usize> where T: Default "
     "{ #[reflect(default = \"f\")] a: &'a T, #[reflect(ignore)] b: u8, #[reflect(skip_serializing)] c: [T; N] }"},
    {d::derive_reflect, nullptr, "struct Pair(u8, #[reflect(ignore, clone)] u16);"},
    {d::derive_reflect, nullptr,
     "enum E<T> { A, B(T, #[reflect(default)] u8), C { x: T, #[reflect(clone = \"g\")] y: String } }"},
    {d::derive_reflect, nullptr, "#[reflect(opaque, Clone)] struct O;"},
    {d::derive_from_reflect, nullptr, "#[reflect(Default)] struct D { a: u8 }"},
    {d::derive_type_path, nullptr, "#[type_path = \"a::b\"] struct P<T>(T);"},
    {d::impl_reflect, nullptr, "#[type_path = \"x\"] enum F { A(u8) }"},
    {d::impl_reflect_opaque, nullptr, "(in a::b as C) ::foreign::Bar<T: Clone> where T: Send (Clone, Hash)"},
    {d::impl_from_reflect_opaque, nullptr, "::foreign::Baz"},
    {d::impl_type_path, nullptr, "(in a::b) c::D<T>"},
    {nullptr, d::reflect_trait, "pub trait Speak { fn speak(&self) -> String; }"},
};

// The expansion of one call, or its error's tokens.
std::string expand(const Call& call) {
  const TokenStream input = lex(call.input);
  TokenStream out;
  try {
    out = call.one ? call.one(input) : call.two(TokenStream(), input);
  } catch (const Error& e) {
    out = e.to_compile_error();
  }
  return to_string(out);
}

TEST(ConcurrentExpansion, ManyThreadsExpandAsOneDoes) {
  zent::testing::CrateDir crate("[dependencies]\nzent = \"1\"\n");
  constexpr int kThreads = 8;
  constexpr int kRounds = 40;
  const size_t calls = sizeof kCalls / sizeof kCalls[0];
  std::vector<std::vector<std::string>> seen(kThreads, std::vector<std::string>(calls));
  std::atomic<int> ready{0};
  std::atomic<bool> mismatch{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      ready.fetch_add(1);
      while (ready.load() < kThreads) std::this_thread::yield();
      for (int round = 0; round < kRounds; ++round) {
        // Each thread walks the calls from its own start, so that different
        // templates are compiled at the same moment.
        for (size_t k = 0; k < calls; ++k) {
          const size_t i = (k + static_cast<size_t>(t)) % calls;
          std::string got = expand(kCalls[i]);
          if (round == 0)
            seen[t][i] = std::move(got);
          else if (got != seen[t][i])
            mismatch.store(true);
        }
      }
    });
  }
  // A manifest that changes under the readers makes them replace its
  // cache entry; the framework path it names stays the same.
  for (int64_t second = 1; second <= 20; ++second) {
    crate.touch(1'700'000'000 + second);
    std::this_thread::yield();
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_FALSE(mismatch.load());
  for (size_t i = 0; i < calls; ++i) {
    const std::string alone = expand(kCalls[i]);
    EXPECT_NE(alone.find(":: zent :: reflect"), std::string::npos) << kCalls[i].input << "\n" << alone;
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(seen[t][i], alone) << kCalls[i].input;
  }
}

}  // namespace

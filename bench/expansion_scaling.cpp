// How the core's cost grows with its input: `derive(Reflect)` on a struct
// with 100, 1 000 and 10 000 fields (a tenth as many type parameters, so
// that the field bounds meet growing parameter lists), on enums of as many
// variants of each shape, and `reflect_trait` on traits of 10 to 1 000
// methods. Each run goes from the input tokens to the encoded output buffer,
// as one macro call does. Linear cost means 10× the input takes about 10×
// the time; the ratios are what to read.
//
//   build/zent-scaling [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bridge.hpp"
#include "lib.hpp"
#include "syntax/tokens/lexer.hpp"

namespace {

using zent::syntax::TokenStream;

std::string type_params(int count) {
  std::string out = "<";
  for (int i = 0; i < count; ++i) out += (i ? ", T" : "T") + std::to_string(i);
  return out + ">";
}

// A named struct of `n` fields over n / 10 type parameters, every field
// type naming one of them.
std::string big_struct(int n) {
  const int params = n / 10;
  std::string out = "pub struct Big" + type_params(params) + " {";
  for (int i = 0; i < n; ++i) {
    const std::string t = "T" + std::to_string(i % params);
    out += " pub f" + std::to_string(i) + ": " + (i % 2 ? "Vec<" + t + ">" : t) + ",";
  }
  return out + " }";
}

enum class Shape { Unit, Tuple, Struct };

// An enum of `n` variants of one shape over n / 10 type parameters.
std::string big_enum(int n, Shape shape) {
  const int params = n / 10;
  std::string out = "pub enum Big" + type_params(params) + " {";
  for (int i = 0; i < n; ++i) {
    const std::string t = "T" + std::to_string(i % params);
    out += " V" + std::to_string(i);
    if (shape == Shape::Tuple) out += "(" + t + ", u8)";
    if (shape == Shape::Struct) out += " { a: " + t + ", b: String }";
    out += ",";
  }
  return out + " }";
}

std::string big_trait(int n) {
  std::string out = "pub trait Big {";
  for (int i = 0; i < n; ++i) out += " fn m" + std::to_string(i) + "(&self, a: u8) -> u16;";
  return out + " }";
}

template <class Expand>
void expand(benchmark::State& state, const std::string& source, Expand&& run) {
  const TokenStream input = zent::syntax::lex(source);
  uint32_t tokens = 0;
  // One expansion before the timed ones, so that the first timed run of a
  // large input does not pay for pages the allocator maps afresh.
  zent_free(zent::bridge::encode_output(run(input), &input, 1).data);
  for (auto _ : state) {
    TokenStream expansion = run(input);
    tokens = expansion.size();
    ZentBuffer out = zent::bridge::encode_output(std::move(expansion), &input, 1);
    benchmark::DoNotOptimize(out.data);
    zent_free(out.data);
  }
  state.counters["tokens_out"] = tokens;
  state.SetComplexityN(state.range(0));
}

void BM_StructFields(benchmark::State& state) {
  expand(state, big_struct(static_cast<int>(state.range(0))), zent::derive::derive_reflect);
}
void BM_EnumUnitVariants(benchmark::State& state) {
  expand(state, big_enum(static_cast<int>(state.range(0)), Shape::Unit), zent::derive::derive_reflect);
}
void BM_EnumTupleVariants(benchmark::State& state) {
  expand(state, big_enum(static_cast<int>(state.range(0)), Shape::Tuple), zent::derive::derive_reflect);
}
void BM_EnumStructVariants(benchmark::State& state) {
  expand(state, big_enum(static_cast<int>(state.range(0)), Shape::Struct), zent::derive::derive_reflect);
}
void BM_TraitMethods(benchmark::State& state) {
  const TokenStream no_args;
  expand(state, big_trait(static_cast<int>(state.range(0))),
         [&](const TokenStream& item) { return zent::derive::reflect_trait(no_args, item); });
}

}  // namespace

BENCHMARK(BM_StructFields)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_EnumUnitVariants)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_EnumTupleVariants)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_EnumStructVariants)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_TraitMethods)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

int main(int argc, char** argv) {
  // Every size runs on memory the process already holds: by default the
  // allocator maps the largest expansions' buffers afresh on every
  // iteration and returns them after, so only they would pay the kernel's
  // page faults, and the ratios would compare fresh pages with reused ones.
  // ZENT_SCALING_FRESH_PAGES=1 keeps the default.
  if (!std::getenv("ZENT_SCALING_FRESH_PAGES")) {
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, -1);
  }
  // The framework path comes from a manifest, as in a user's crate.
  char dir[] = "/tmp/zent_scaling_XXXXXX";
  if (!mkdtemp(dir)) return 1;
  const std::string manifest = std::string(dir) + "/Cargo.toml";
  std::FILE* f = std::fopen(manifest.c_str(), "wb");
  if (!f) return 1;
  std::fputs("[dependencies]\nzent_reflect = \"1\"\n", f);
  std::fclose(f);
  setenv("CARGO_MANIFEST_DIR", dir, 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(manifest.c_str());
  rmdir(dir);
  return 0;
}

#!/usr/bin/env bash
# Runs every test: the C++ unit tests, the real-code syntax check, the
# sanitizer and fuzzing runs, the load-time check of the core's objects, the
# Rust integration and UI tests (those of remote wrappers under
# AddressSanitizer too), and the packaged crate as a user gets it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
fuzz_seconds=${ZENT_FUZZ_SECONDS:-60}

step() { printf '\n==> %s\n' "$*"; }

step "C++ build and unit tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
ninja -C build
ctest --test-dir build --output-on-failure -j "$jobs"

step "No code of the core runs when the library is loaded or unloaded"
sh .ci/check_no_static_init.sh build/CMakeFiles/zent_core.dir

step "The build script knows what every core file costs to compile"
sh .ci/check_compile_costs.sh

step "The build script's compilers share cargo's job server"
sh .ci/check_jobserver.sh

step "Every struct, enum, union and trait of Debian's Rust crates round-trips"
sh tests/corpus/run_corpus.sh build/zent-expand

step "Many expansions at once, and the manifest cache, under ThreadSanitizer"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZENT_SANITIZE=thread \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
ninja -C build-tsan zent_tests
# Alone in its process, so that the quoter's templates are first used there.
TSAN_OPTIONS=halt_on_error=1 ./build-tsan/zent_tests --gtest_filter='ConcurrentExpansion.*'
TSAN_OPTIONS=halt_on_error=1 ./build-tsan/zent_tests --gtest_filter='*Manifest*:*RwLock*'

step "Fuzzing under AddressSanitizer and UndefinedBehaviorSanitizer (${fuzz_seconds}s per target)"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENT_FUZZ=ON \
  -DZENT_SANITIZE=address,undefined -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
ninja -C build-fuzz
# The targets run side by side; each has its own corpus folder and log. The
# seeds, the test crates' sources and a target's kept corpus (the inputs that
# found new paths in long runs) start every run.
pids=()
names=()
for target in build-fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="build-fuzz/corpus-$name"
  mkdir -p "$corpus"
  kept=()
  [ -d "tests/fuzz/corpus/$name" ] && kept=("tests/fuzz/corpus/$name")
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$target" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
    "$corpus" "${kept[@]}" tests/fuzz/seeds testing/tests/tests 2>"build-fuzz/$name.log" &
  pids+=($!)
  names+=("$name")
done
fuzz_failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "${names[$i]}: no crash in ${fuzz_seconds}s"
  else
    tail -n 60 "build-fuzz/${names[$i]}.log"
    echo "fuzzing ${names[$i]} failed"
    fuzz_failed=1
  fi
done
[ "$fuzz_failed" -eq 0 ] || exit 1

step "Rust integration and UI tests"
sh scripts/cargo-offline.sh test --workspace

step "Remote wrappers' conversions under AddressSanitizer"
# The sanitizer needs the nightly compiler, and `--target` keeps it out of the
# build scripts and macros. Debian's proc-macro2 turns on unstable features
# on a nightly compiler that this nightly no longer has; its host build
# allows none, which keeps it on its stable path.
CARGO_TARGET_DIR="$PWD/target/asan" RUSTFLAGS=-Zsanitizer=address sh scripts/cargo-offline.sh +nightly \
  -Zhost-config -Ztarget-applies-to-host --config 'host.rustflags=["-Zallow-features="]' \
  test --target x86_64-unknown-linux-gnu -p zent_tests --test remote

step "A client crate of every macro form draws no clippy lint (pedantic) and no rustdoc warning"
sh scripts/cargo-offline.sh clippy -p zent_clients --no-deps --all-targets -- -D warnings -W clippy::pedantic
RUSTDOCFLAGS="-D warnings" sh scripts/cargo-offline.sh doc -p zent_clients --no-deps

step "The packaged crate builds and runs outside the repository, with clang++"
sh .ci/check_package.sh

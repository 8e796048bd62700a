#!/usr/bin/env bash
# Runs every test: the C++ unit tests, the sanitizer and fuzzing runs, the
# real-code syntax check, and the Rust integration and UI tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)

step() { printf '\n==> %s\n' "$*"; }

step "C++ build and unit tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
ninja -C build
ctest --test-dir build --output-on-failure -j "$jobs"

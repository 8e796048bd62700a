#!/bin/sh
# What compiling core files costs, in millions of compiler instructions:
# unlike seconds on a shared machine, the count repeats to the last digit, so
# small header and template changes can be compared.
#
#   bench/compile_cost.sh syntax/types.cpp reflect_derive/src/lib.cpp ...
#
# Flags as the crate's build script uses them. Needs valgrind.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
flags="-std=c++17 -Og -g0 -fPIC -fvisibility=hidden -ffunction-sections -fdata-sections -w -I$root"
flags="$flags -DTOML_HEADER_ONLY=0 -DTOML_SHARED_LIB=1 $(pkg-config --cflags tomlplusplus 2>/dev/null || true)"
out=$(mktemp "${TMPDIR:-/tmp}/compile-cost.XXXXXX")
trap 'rm -f "$out"' EXIT

for src in "$@"; do
  # The compiler proper, without the driver and the assembler around it.
  # shellcheck disable=SC2086
  cc1plus=$(${CXX:-c++} -### $flags -S "$src" -o "$out" 2>&1 | grep cc1plus | head -n 1)
  count=$(eval valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null "$cc1plus" 2>&1 |
    awk '/I *refs/ { gsub(",", "", $4); printf "%.0f", $4 / 1e6 }')
  echo "$count M  $src"
done

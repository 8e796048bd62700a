#!/bin/sh
# What compiling core files costs, in millions of compiler instructions:
# unlike seconds on a shared machine, the count repeats to the last digit, so
# small header and template changes can be compared.
#
#   bench/compile_cost.sh syntax/types.cpp reflect_derive/src/lib.cpp ...
#   bench/compile_cost.sh --table
#
# --table measures every core file, and what its #include lines alone cost,
# and writes reflect_derive/compile_costs.txt, from which the build script
# deals the files out into chunks of equal cost.
#
# Flags as the crate's build script uses them. Needs valgrind.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
flags="-std=c++17 -Og -g0 -fPIC -fvisibility=hidden -ffunction-sections -fdata-sections -w -I$root"
flags="$flags -DTOML_HEADER_ONLY=0 -DTOML_SHARED_LIB=1 $(pkg-config --cflags tomlplusplus 2>/dev/null || true)"
work=$(mktemp -d "${TMPDIR:-/tmp}/compile-cost.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Millions of instructions the compiler proper (without the driver and the
# assembler around it) spends on $1.
count() {
  # shellcheck disable=SC2086
  cc1plus=$(${CXX:-c++} -### $flags -S "$1" -o "$work/$$.s" 2>&1 | grep cc1plus | head -n 1)
  eval valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null "$cc1plus" 2>&1 |
    awk '/I *refs/ { gsub(",", "", $4); printf "%.0f", $4 / 1e6 }'
}

if [ "${1:-}" != "--table" ]; then
  for src in "$@"; do
    echo "$(count "$src") M  $src"
  done
  exit 0
fi

cd "$root"
jobs=$(nproc 2>/dev/null || echo 4)
for src in syntax/*.cpp macro_utils/src/*.cpp reflect_derive/src/*.cpp reflect_derive/src/impls/*.cpp; do
  echo "$src"
done | xargs -P "$jobs" -I{} sh -c '
  src={}; name=$(echo "$src" | tr / _)
  grep "^#include" "$src" > "'"$work"'/$name.headers.cpp"
  all=$("'"$0"'" "$src" | cut -d" " -f1)
  headers=$("'"$0"'" "'"$work"'/$name.headers.cpp" | cut -d" " -f1)
  body=$((all > headers ? all - headers : 0))
  echo "$body $headers $src"
' | sort -k3 > "$work/table"
{
  echo "# Millions of compiler instructions per core file: own code, then its headers."
  echo "# Written by bench/compile_cost.sh --table; the build script balances its chunks by it."
  cat "$work/table"
} > reflect_derive/compile_costs.txt
cat reflect_derive/compile_costs.txt

#!/bin/sh
# How the core's work grows with its input, in instructions: each case of
# bench/expansion_scaling.cpp run once under callgrind, less a run that
# expands nothing (start-up and the benchmark library). Unlike the times
# the benchmark reports, the count does not depend on the machine's load or
# on how the allocator meets the kernel, so it shows whether the work itself
# is linear: the ratio column is the cost of 10× the input.
#
#   bench/scaling_instructions.sh [build-dir]   (default build-bench, made if missing)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
if [ ! -x "$build/zent-scaling" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  ninja -C "$build" zent-scaling >/dev/null
fi
out=$(mktemp "${TMPDIR:-/tmp}/zent-scaling-cg.XXXXXX")
trap 'rm -f "$out"' EXIT

# Instructions of one run of the benchmarks matching $1.
count() {
  valgrind --tool=callgrind --callgrind-out-file="$out" "$build/zent-scaling" \
    --benchmark_filter="$1" --benchmark_min_time=0 2>&1 >/dev/null |
    awk '/Collected :/ { print $NF }'
}

base=$(count '^none$')
printf '%-24s %8s %16s %8s\n' case size instructions ratio
for case in BM_StructFields BM_EnumUnitVariants BM_EnumTupleVariants BM_EnumStructVariants BM_TraitMethods; do
  if [ "$case" = BM_TraitMethods ]; then sizes="10 100 1000"; else sizes="100 1000 10000"; fi
  previous=
  for n in $sizes; do
    total=$(count "^$case/$n\$")
    own=$((total - base))
    ratio=-
    [ -n "$previous" ] && ratio=$(echo "$own $previous" | awk '{ printf "%.2f", $1 / $2 }')
    printf '%-24s %8s %16s %8s\n' "$case" "$n" "$own" "$ratio"
    previous=$own
  done
done

#!/bin/sh
# First-build cost of the macro crate next to a syn-based derive crate.
#
# Each side is built in a fresh target folder, as a user's first build sees
# it: `cargo build -p zent_reflect_derive` (its build script included)
# against an empty crate that depends on the distribution's serde_derive (syn,
# quote and proc-macro2 included). Debug profile, crates from the offline
# source of scripts/cargo-offline.sh. Incremental compilation is off on both
# sides: a user gets both crates from a registry, which cargo never compiles
# incrementally, while our crate is a workspace member here and would be.
#
# The two sides are built in pairs, one right after the other, on all cores,
# on 8 (taskset -c 0-7) and on 4 (taskset -c 0-3), so that a shared machine's
# load falls on both alike; each pair gives a ratio, and min / median / max
# of the ratios are reported, of wall time and of CPU time (user + system of
# every process of the build).
#
#   bench/cold_build.sh [runs]     (default 5 pairs per core count)
#
# ZENT_COLD_CORES="all 8 4" picks the core counts. Needs GNU time.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
cores=${ZENT_COLD_CORES:-all 8 4}
work=$(mktemp -d "${TMPDIR:-/tmp}/zent-cold-build.XXXXXX")
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/syn_side/src"
cat > "$work/syn_side/Cargo.toml" <<'TOML'
[package]
name = "syn_side"
version = "0.0.0"
edition = "2021"
publish = false

[dependencies]
serde_derive = "1.0"

[workspace]
TOML
: > "$work/syn_side/src/lib.rs"

# "wall cpu" seconds of one clean build: $1 core count, $2 target folder, the
# rest cargo arguments.
clean_build() {
  n=$1
  target=$2
  shift 2
  rm -rf "$target"
  pin=""
  [ "$n" = all ] || pin="taskset -c 0-$((n - 1))"
  # shellcheck disable=SC2086
  CARGO_INCREMENTAL=0 CARGO_TARGET_DIR="$target" /usr/bin/time -f "%e %U %S" -o "$work/time" \
    $pin "$root/scripts/cargo-offline.sh" build --quiet "$@" >"$work/log" 2>&1 || {
    cat "$work/log" >&2
    exit 1
  }
  awk '{ printf "%.2f %.2f\n", $1, $2 + $3 }' "$work/time"
}

# "min median max" of the numbers on stdin.
spread() {
  sort -n | awk '{ v[NR] = $1 } END { printf "%.2f / %.2f / %.2f", v[1], v[int((NR + 1) / 2)], v[NR] }'
}

for n in $cores; do
  : > "$work/pairs-$n"
done
i=0
while [ "$i" -lt "$runs" ]; do
  for n in $cores; do
    ours=$(clean_build "$n" "$work/target-ours" --manifest-path "$root/Cargo.toml" -p zent_reflect_derive)
    syn=$(clean_build "$n" "$work/target-syn" --manifest-path "$work/syn_side/Cargo.toml")
    echo "$ours $syn" >>"$work/pairs-$n"
  done
  i=$((i + 1))
done

# Columns of a pairs file: ours wall, ours cpu, peer wall, peer cpu.
for n in $cores; do
  f=$work/pairs-$n
  echo "== cores: $n  ($runs pairs; seconds, ours/peer, in run order)"
  echo "   wall: $(awk '{ printf "%s/%s ", $1, $3 }' "$f")"
  echo "   cpu:  $(awk '{ printf "%s/%s ", $2, $4 }' "$f")"
  echo "   ours wall $(awk '{ print $1 }' "$f" | spread)   cpu $(awk '{ print $2 }' "$f" | spread)"
  echo "   peer wall $(awk '{ print $3 }' "$f" | spread)   cpu $(awk '{ print $4 }' "$f" | spread)"
  echo "   ratio wall (min / median / max): $(awk '{ print $1 / $3 }' "$f" | spread)"
  echo "   ratio cpu  (min / median / max): $(awk '{ print $2 / $4 }' "$f" | spread)"
done
echo "targets: wall at most 0.50 on 8 cores and 0.70 on 4; cpu at most 1.00"

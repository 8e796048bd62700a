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
#   bench/cold_build.sh [runs]     (default 3; the median of each side counts)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-3}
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

now() { date +%s.%N; }

# Seconds of one clean build: $1 target folder, the rest cargo arguments.
clean_build() {
  target=$1
  shift
  rm -rf "$target"
  start=$(now)
  CARGO_INCREMENTAL=0 CARGO_TARGET_DIR="$target" "$root/scripts/cargo-offline.sh" build --quiet "$@" >"$work/log" 2>&1 || {
    cat "$work/log" >&2
    exit 1
  }
  end=$(now)
  echo "$start $end" | awk '{ printf "%.2f\n", $2 - $1 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: > "$work/ours"
: > "$work/syn"
i=0
while [ "$i" -lt "$runs" ]; do
  clean_build "$work/target-ours" --manifest-path "$root/Cargo.toml" -p zent_reflect_derive >>"$work/ours"
  clean_build "$work/target-syn" --manifest-path "$work/syn_side/Cargo.toml" >>"$work/syn"
  i=$((i + 1))
done

ours=$(median <"$work/ours")
syn=$(median <"$work/syn")
echo "zent_reflect_derive: $ours s  (runs: $(tr '\n' ' ' <"$work/ours"))"
echo "serde_derive + syn:  $syn s  (runs: $(tr '\n' ' ' <"$work/syn"))"
echo "$ours $syn" | awk '{ printf "ratio: %.2f (target: at most 0.50)\n", $1 / $2 }'

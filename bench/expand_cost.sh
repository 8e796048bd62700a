#!/bin/sh
# What running the macros costs a user's check build, in one run:
#
# 1. `cargo check` of a crate of reflected types against the same crate
#    pre-expanded (`rustc +nightly -Zunpretty=expanded`), whose check runs no
#    macro: the difference is what the expansion adds.
# 2. The time rustc spends expanding the crate (`-Ztime-passes`,
#    `expand_crate`, nightly) with `derive(Reflect)`, with Debian's
#    `serde_derive` deriving `Serialize` and `Deserialize` on the same types,
#    and with no derive at all; each derive's cost per type is its time over
#    the bare crate's, divided by the number of types.
#
#   bench/expand_cost.sh [structs] [enums] [runs]    (default 500 500 5)
#
# The structs have 2 to 12 fields, every fifth is generic. The enums sit in
# a module of their own, with 2 to 8 variants of unit, tuple and struct
# shapes, every fifth generic. Both checks run with incremental
# compilation off, after a first build of the dependencies; every figure is
# the median of `runs` runs. Crates come from the offline source of
# scripts/cargo-offline.sh; the pre-expanded crate is checked by the same
# stable compiler, without the nightly prelude attributes the expansion
# writes.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
structs=${1:-500}
enums=${2:-500}
runs=${3:-5}
work=$(mktemp -d "${TMPDIR:-/tmp}/zent-expand-cost.XXXXXX")
trap '[ -n "${ZENT_KEEP:-}" ] || rm -rf "$work"' EXIT
cargo="$root/scripts/cargo-offline.sh"
export CARGO_TARGET_DIR="$work/target" CARGO_INCREMENTAL=0

# The types, one derive line given as $1 (empty for none).
types() {
  awk -v derive="$1" -v structs="$structs" -v enums="$enums" 'BEGIN {
    split("u8 u16 u32 u64 i8 i16 i32 i64 f32 f64 bool char String", ty, " ")
    print "#![allow(dead_code)]"
    for (i = 0; i < structs; i++) {
      fields = 2 + (i * 7) % 11
      generic = i % 5 == 0
      if (derive != "") print derive
      printf "pub struct S%d%s {\n", i, generic ? "<T>" : ""
      for (f = 0; f < fields; f++) {
        t = (generic && f == 0) ? "T" : ty[1 + (i + f) % 13]
        printf "    pub f%d: %s,\n", f, t
      }
      print "}"
    }
    if (enums > 0) {
      print "pub mod enums {"
      for (i = 0; i < enums; i++) {
        variants = 2 + (i * 5) % 7
        generic = i % 5 == 0
        if (derive != "") print derive
        printf "pub enum E%d%s {\n", i, generic ? "<T>" : ""
        for (v = 0; v < variants; v++) {
          t = (generic && v == 1) ? "T" : ty[1 + (i + v) % 13]
          if (v % 3 == 0) printf "    V%d,\n", v
          else if (v % 3 == 1) printf "    V%d(%s, u8),\n", v, t
          else printf "    V%d { a: %s, b: String },\n", v, t
        }
        print "}"
      }
      print "}"
    }
  }'
}

# A crate named $1 with dependencies $2 (manifest lines) and source $3.
crate() {
  mkdir -p "$work/$1/src"
  printf '[package]\nname = "%s"\nversion = "0.0.0"\nedition = "2021"\npublish = false\n\n[dependencies]\n%s\n' \
    "$1" "$2" >"$work/$1/Cargo.toml"
  cat "$3" >"$work/$1/src/lib.rs"
}

reflect_dep="zent_reflect = { path = \"$root/testing/zent_reflect\" }"
serde_dep='serde = { version = "1.0", features = ["derive"] }'
types "#[derive(zent_reflect::Reflect)]" >"$work/reflect.rs"
types "#[derive(serde::Serialize, serde::Deserialize)]" >"$work/serde.rs"
types "" >"$work/plain.rs"
crate bench_reflect "$reflect_dep" "$work/reflect.rs"
crate bench_serde "$serde_dep" "$work/serde.rs"
crate bench_plain "$reflect_dep" "$work/plain.rs"
printf '[workspace]\nresolver = "2"\nmembers = ["bench_reflect", "bench_expanded", "bench_serde", "bench_plain"]\n' \
  >"$work/Cargo.toml"
manifest="$work/Cargo.toml"

# Debian's proc-macro2 turns on unstable features on a nightly compiler that
# this nightly no longer has; allowing none keeps it on its stable path.
nightly() { RUSTFLAGS=-Zallow-features= "$cargo" +nightly "$@"; }

quiet() {
  "$@" >"$work/log" 2>&1 || {
    cat "$work/log" >&2
    exit 1
  }
}

# The expansion, made checkable by the stable compiler. It names the crates
# that macros wrote `$crate` for, and the lints that spans inside macros keep
# quiet would speak up in it.
: >"$work/expanded.rs"
crate bench_expanded "$reflect_dep
inventory = \"0.3\"" "$work/expanded.rs"
quiet nightly rustc --quiet --manifest-path "$manifest" -p bench_reflect --profile=check -- -Zunpretty=expanded
# `unreachable!()` expands to a function of the standard library that only
# a nightly compiler may call; the stable one gets its macro back.
{
  echo '#![allow(warnings)]'
  grep -v -e '^#!\[feature(prelude_import)\]$' -e '^#\[prelude_import\]$' "$work/log" |
    sed 's/::core::panicking::panic(/::core::panic!(/g'
} >"$work/bench_expanded/src/lib.rs"
quiet "$cargo" check --quiet --manifest-path "$manifest" --workspace
quiet nightly check --quiet --manifest-path "$manifest" --workspace

now() { date +%s.%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Seconds of one check of crate $1 after its source changed.
check_seconds() {
  touch "$work/$1/src/lib.rs"
  start=$(now)
  quiet "$cargo" check --quiet --manifest-path "$manifest" -p "$1"
  end=$(now)
  echo "$start $end" | awk '{ printf "%.3f\n", $2 - $1 }'
}

# Seconds rustc reports for expanding crate $1.
expand_seconds() {
  touch "$work/$1/src/lib.rs"
  quiet nightly rustc --manifest-path "$manifest" -p "$1" --profile=check -- -Ztime-passes
  awk '$NF == "expand_crate" { sub(";", "", $2); print $2; exit }' "$work/log"
}

for side in derived expanded reflect serde plain; do : >"$work/$side.times"; done
i=0
while [ "$i" -lt "$runs" ]; do
  check_seconds bench_reflect >>"$work/derived.times"
  check_seconds bench_expanded >>"$work/expanded.times"
  expand_seconds bench_reflect >>"$work/reflect.times"
  expand_seconds bench_serde >>"$work/serde.times"
  expand_seconds bench_plain >>"$work/plain.times"
  i=$((i + 1))
done

derived=$(median <"$work/derived.times")
expanded=$(median <"$work/expanded.times")
reflect=$(median <"$work/reflect.times")
serde=$(median <"$work/serde.times")
plain=$(median <"$work/plain.times")
types_count=$((structs + enums))
generic=$(((structs + 4) / 5 + (enums + 4) / 5))

echo "$structs structs (2-12 fields), $enums enums, $generic of them generic; median of $runs runs"
echo
echo "cargo check (stable, the crate alone)"
echo "  derive(Reflect)   $derived s"
echo "  pre-expanded      $expanded s"
echo "$derived $expanded" | awk '{ printf "  expansion adds    %.1f %% (target: at most 5 %%)\n", ($1 - $2) / $2 * 100 }'
echo
echo "expand_crate (nightly -Ztime-passes; minus the crate without derives, $plain s)"
echo "$reflect $serde $plain $types_count" | awk '{
  ours = ($1 - $3) / $4 * 1000; theirs = ($2 - $3) / $4 * 1000
  printf "  derive(Reflect)               %.3f s, %.3f ms per type\n", $1, ours
  printf "  serde Serialize+Deserialize   %.3f s, %.3f ms per type\n", $2, theirs
  printf "  ours per type / serde_derive  %.2f (target: below 1)\n", ours / theirs
}'

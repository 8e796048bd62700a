#!/bin/sh
# How macro expansion time grows with the size of the input: `derive(TypePath)`
# on a struct with N type parameters and N fields, expanded by real rustc.
#
#   bench/type_param_scaling.sh [sizes...]     (default 500 1000 2000)
#
# Each size is compiled with `rustc +nightly -Z time-passes` (nightly only for
# this measurement) with the derive and without it; the difference of the
# `expand_crate` passes is what the macro costs in rustc ("macro"). Beside it:
# what the C++ core alone takes for the same input, from its input tokens to
# the encoded output, measured by bench/core_expansion_time.cpp linked against
# the core the build script compiled ("core"); and what rustc takes to parse
# the printed expansion (`-Zunpretty=expanded`) less the plain struct
# ("parse"), the part of "macro" that the shape of the generated code decides.
# Dependencies are built once, with crates from the offline source of
# scripts/cargo-offline.sh.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
sizes=${*:-500 1000 2000}
work=$(mktemp -d "${TMPDIR:-/tmp}/zent-type-params.XXXXXX")
trap 'rm -rf "$work"' EXIT
export CARGO_TARGET_DIR="$work/target"
crate=$work/bench

mkdir -p "$crate/src"
cat > "$crate/Cargo.toml" <<TOML
[package]
name = "type_param_bench"
version = "0.0.0"
edition = "2021"
publish = false

[dependencies]
zent_reflect = { path = "$root/testing/zent_reflect" }

[workspace]
TOML

# The struct with $1 type parameters; $2 is the derive attribute, or nothing.
generate() {
  awk -v n="$1" -v derive="$2" 'BEGIN {
    printf "#![allow(dead_code)]\n%s\npub struct Big<", derive
    for (i = 0; i < n; i++) printf "%sT%d", (i ? ", " : ""), i
    printf "> {\n"
    for (i = 0; i < n; i++) printf "    f%d: T%d,\n", i, i
    printf "}\n"
  }' > "$crate/src/lib.rs"
}

cargo_rustc() {
  touch "$crate/src/lib.rs"
  (cd "$crate" && sh "$root/scripts/cargo-offline.sh" +nightly rustc -q --lib -- "$@" 2>&1)
}

# Seconds of the pass named $1 in the -Z time-passes report on stdin.
pass() { awk -v name="$1" '$NF == name { sub(";", "", $2); print $2; exit }'; }

# Seconds rustc takes to parse the source file $1.
parse() { rustc +nightly -Z time-passes -Zparse-crate-root-only --edition=2021 --crate-type lib "$1" 2>&1 | pass parse_crate; }

# The dependencies, the macro crate's C++ core included, and the core's timer.
generate 1 ""
(cd "$crate" && sh "$root/scripts/cargo-offline.sh" +nightly build -q --lib)
core_lib=$(ls "$CARGO_TARGET_DIR"/debug/build/zent_reflect_derive-*/out/libzent_core.a | head -n 1)
flags="-std=c++$(awk '$1 == "standard" { print $2 }' "$root/reflect_derive/core_build.txt")"
flags="$flags $(awk '$1 == "flag" && $2 != "-w" { printf "%s ", $2 }' "$root/reflect_derive/core_build.txt")"
# shellcheck disable=SC2086
${CXX:-c++} $flags -I"$root/reflect_derive/src" "$root/bench/core_expansion_time.cpp" "$core_lib" \
  $(pkg-config --libs tomlplusplus 2>/dev/null || echo -ltomlplusplus) -o "$work/core_expansion_time"

printf '%7s  %9s  %9s  %9s  %15s\n' "params" "macro" "core" "parse" "macro per param"
for n in $sizes; do
  generate "$n" ""
  cp "$crate/src/lib.rs" "$work/plain.rs"
  without=$(cargo_rustc -Z time-passes | pass expand_crate)
  generate "$n" "#[derive(zent_reflect::TypePath)]"
  with=$(cargo_rustc -Z time-passes | pass expand_crate)
  core=$(CARGO_MANIFEST_DIR="$crate" "$work/core_expansion_time" "$n" | cut -d" " -f2)
  cargo_rustc -Zunpretty=expanded > "$work/expanded.rs"
  parsed=$(parse "$work/expanded.rs")
  plain=$(parse "$work/plain.rs")
  awk -v n="$n" -v w="$with" -v wo="$without" -v c="$core" -v e="$parsed" -v p="$plain" 'BEGIN {
    macro = w - wo
    printf "%7d  %8.3fs  %8.3fs  %8.3fs  %13.0fus\n", n, macro, c, e - p, macro / n * 1e6
  }'
done

#!/bin/sh
# The build script's C++ compilers share cargo's job server with the rest of
# the build. Every compiler of a `cargo build -j2` (rustc and C++) goes
# through a wrapper that logs when it starts and ends:
#  - a crate that depends on the macro crate and on serde_derive (syn and
#    friends compiling while our build script runs): never more than two
#    compilers at once;
#  - the macro crate alone: two of our compilers at once, on the token cargo
#    holds for the build script and one taken from the server.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/zent-jobserver.XXXXXX")
trap 'rm -rf "$work"' EXIT

cat > "$work/wrap" <<'SH'
#!/bin/sh
# $ZENT_JOB_LOG gets "start TIME ID WHAT" and "end TIME ID"; the rest runs.
kind=$1
shift
id=$$.$(date +%s%N)
echo "start $(date +%s.%N) $id $kind" >>"$ZENT_JOB_LOG"
"$@"
status=$?
echo "end $(date +%s.%N) $id" >>"$ZENT_JOB_LOG"
exit $status
SH
printf '#!/bin/sh\nexec "%s/wrap" c++ "${ZENT_REAL_CXX:-c++}" "$@"\n' "$work" > "$work/cxx"
printf '#!/bin/sh\nexec "%s/wrap" rustc "$@"\n' "$work" > "$work/rustc-wrapper"
chmod +x "$work/wrap" "$work/cxx" "$work/rustc-wrapper"

mkdir -p "$work/user/src"
cat > "$work/user/Cargo.toml" <<TOML
[package]
name = "user"
version = "0.0.0"
edition = "2021"
publish = false

[dependencies]
zent_reflect_derive = { path = "$root/reflect_derive" }
serde_derive = "1.0"

[workspace]
TOML
: > "$work/user/src/lib.rs"

# Most compilers at once in the log $1, of the kind $2 (all kinds when empty).
most_at_once() {
  awk -v kind="$2" '
    $1 == "start" && (kind == "" || $4 == kind) { print $2, 1; keep[$3] = 1 }
    $1 == "end" && keep[$3] { print $2, -1 }
  ' "$1" | sort -n -k1,1 -k2,2 | awk '{ n += $2; if (n > most) most = n } END { print most + 0 }'
}

# A clean `cargo build -j2` of the manifest $2, logged into $1.
build() {
  rm -rf "$work/target"
  : >"$1"
  CARGO_TARGET_DIR="$work/target" CARGO_INCREMENTAL=0 CXX="$work/cxx" RUSTC_WRAPPER="$work/rustc-wrapper" \
    ZENT_JOB_LOG="$1" sh "$root/scripts/cargo-offline.sh" build --quiet -j2 --manifest-path "$2" >"$work/build.log" 2>&1 || {
    cat "$work/build.log"
    exit 1
  }
}

build "$work/shared.log" "$work/user/Cargo.toml"
all=$(most_at_once "$work/shared.log" "")
ours=$(most_at_once "$work/shared.log" c++)
runs=$(grep -c '^start .* c++$' "$work/shared.log" || true)
if [ "$runs" -eq 0 ]; then
  echo "the build ran no C++ compiler through CXX"
  exit 1
fi
if [ "$all" -gt 2 ]; then
  echo "cargo build -j2 ran $all compilers at once (at most $ours of them C++)"
  exit 1
fi
echo "beside other crates, cargo build -j2 ran at most $all compilers at once ($runs C++ runs, at most $ours at once)"

build "$work/alone.log" "$root/reflect_derive/Cargo.toml"
ours=$(most_at_once "$work/alone.log" c++)
all=$(most_at_once "$work/alone.log" "")
if [ "$ours" -ne 2 ] || [ "$all" -gt 2 ]; then
  echo "the macro crate alone under cargo build -j2 ran $ours C++ compilers at once ($all compilers in all), not 2"
  exit 1
fi
echo "alone, cargo build -j2 ran 2 C++ compilers at once, and no more"

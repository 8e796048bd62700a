#!/bin/sh
# What compiling core files costs, in millions of compiler instructions:
# unlike seconds on a shared machine, the count repeats to the last digit, so
# small header and template changes can be compared.
#
#   bench/compile_cost.sh reflect_derive/src/syntax/types/types.cpp reflect_derive/src/lib.cpp ...
#   bench/compile_cost.sh --table
#
# --table measures every core file, what its #include lines alone cost (not
# those of `.def` tables, which expand into the file's own code) and what
# they add to the headers most core files include, and writes
# reflect_derive/compile_costs.txt, from which the build script deals the
# files out into chunks of equal cost.
#
# Flags as the crate's build script uses them (reflect_derive/core_build.txt).
# Needs valgrind.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
crate=$root/reflect_derive
settings=$crate/core_build.txt
flags="-std=c++$(awk '$1 == "standard" { print $2 }' "$settings")"
flags="$flags $(awk '$1 == "flag" { printf "%s ", $2 }' "$settings") -I$crate/src"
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

cd "$crate"
jobs=$(nproc 2>/dev/null || echo 4)
sources=$(for dir in $(awk '$1 == "sources" { print $2 }' "$settings"); do ls "$dir"/*.cpp; done)
# The core's common headers: those that at least three core files include
# (not the templates' `_impl` parts). What a file's headers add to them is
# its `extra`, paid by every chunk the file goes into, once for the headers
# that several of the chunk's files include.
# shellcheck disable=SC2086
grep -h '^#include "' $sources | sed 's/^#include "\([^"]*\)".*/\1/' | grep '\.hpp$' | grep -v '_impl\.hpp$' |
  sort | uniq -c | awk '$1 >= 3 { printf "#include \"%s\"\n", $2 }' > "$work/common.cpp"
common=$("$root/bench/compile_cost.sh" "$work/common.cpp" | cut -d" " -f1)
echo "$sources" | xargs -P "$jobs" -I{} sh -c '
  src={}; name=$(echo "$src" | tr / _)
  grep "^#include" "$src" | grep -v "\.def\"" > "'"$work"'/$name.headers.cpp"
  { cat "'"$work"'/common.cpp"; cat "'"$work"'/$name.headers.cpp"; } > "'"$work"'/$name.extra.cpp"
  all=$("'"$root/bench/compile_cost.sh"'" "$src" | cut -d" " -f1)
  headers=$("'"$root/bench/compile_cost.sh"'" "'"$work"'/$name.headers.cpp" | cut -d" " -f1)
  with_common=$("'"$root/bench/compile_cost.sh"'" "'"$work"'/$name.extra.cpp" | cut -d" " -f1)
  body=$((all > headers ? all - headers : 0))
  extra=$((with_common > '"$common"' + 20 ? with_common - '"$common"' : 0))
  # The lines that bring the extra, so that the build script counts it once
  # in a chunk whose other files include them too.
  names=""
  [ "$extra" -eq 0 ] || names=$(grep -vxF -f "'"$work"'/common.cpp" "'"$work"'/$name.headers.cpp" |
    sed "s/^#include *//" | awk "{ printf \"%s \", \$1 }")
  echo "$body $headers $extra $names$src"
' | awk '{ print $NF "\t" $0 }' | sort | cut -f2- > "$work/table"
{
  echo "# Millions of compiler instructions per core file: own code, its headers, and what"
  echo "# those add to the core's common headers (with the include lines that add it), then"
  echo "# the file. Written by bench/compile_cost.sh --table; the build script balances its"
  echo "# chunks by it."
  cat "$work/table"
} > compile_costs.txt
cat compile_costs.txt

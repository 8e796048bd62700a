#!/bin/sh
# Fails when any object of the C++ core would run code as the library is
# loaded or unloaded: a non-empty .init_array/.ctors section (a namespace-scope
# object with a constructor) or a reference to __cxa_atexit /
# __cxa_thread_atexit (an object whose destructor runs at exit).
#
#   .ci/check_no_static_init.sh [object-or-folder ...]
# Without arguments it checks build/CMakeFiles/zent_core.dir, building the
# core into build-static-init first when build/ holds none.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)

if [ "$#" -eq 0 ]; then
  dir="$root/build/CMakeFiles/zent_core.dir"
  if ! find "$dir" -name '*.o' 2>/dev/null | grep -q .; then
    cmake -S "$root" -B "$root/build-static-init" -G Ninja >/dev/null
    ninja -C "$root/build-static-init" zent_core >/dev/null
    dir="$root/build-static-init/CMakeFiles/zent_core.dir"
  fi
  set -- "$dir"
fi

objects=$(mktemp)
trap 'rm -f "$objects"' EXIT
for arg in "$@"; do
  if [ -d "$arg" ]; then
    find "$arg" -name '*.o' | sort >>"$objects"
  elif [ -f "$arg" ]; then
    echo "$arg" >>"$objects"
  else
    echo "check_no_static_init: no such object or folder: $arg" >&2
    exit 2
  fi
done
if ! grep -q . "$objects"; then
  echo "check_no_static_init: no object files found in: $*" >&2
  exit 2
fi

status=0
count=0
while IFS= read -r obj; do
  count=$((count + 1))
  headers=$(objdump -h "$obj") || exit 2
  # objdump -h: index, name, size, ...
  sections=$(echo "$headers" | awk '$2 ~ /^\.(init_array|ctors)/ && $3 !~ /^0+$/ { print $2 " (" $3 " bytes)" }')
  if [ -n "$sections" ]; then
    echo "$obj: runs code at load time: $sections"
    status=1
  fi
  symbols=$(nm -u "$obj") || exit 2
  exits=$(echo "$symbols" | awk '$2 == "__cxa_atexit" || $2 == "__cxa_thread_atexit" || $2 == "atexit" { print $2 }')
  if [ -n "$exits" ]; then
    echo "$obj: registers a destructor to run at exit: $exits"
    status=1
  fi
done <"$objects"

if [ "$status" -eq 0 ]; then
  echo "check_no_static_init: $count objects, none runs code at load or exit"
fi
exit "$status"

#!/bin/sh
# The build script balances its chunks by reflect_derive/compile_costs.txt; a
# core file missing there gets a guessed cost, and the first build of every
# user gets slower. Fails naming the files to measure.
set -eu
cd "$(dirname "$0")/../reflect_derive"
missing=0
for dir in $(awk '$1 == "sources" { print $2 }' core_build.txt); do
  for src in "$dir"/*.cpp; do
    if ! grep -q " $src\$" compile_costs.txt; then
      echo "no measured compile cost for reflect_derive/$src"
      missing=1
    fi
  done
done
if [ "$missing" -ne 0 ]; then
  echo "run bench/compile_cost.sh --table (needs valgrind) and commit reflect_derive/compile_costs.txt"
  exit 1
fi
echo "every core file has a measured compile cost"

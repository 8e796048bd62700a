#!/bin/sh
# Round-trips every struct, enum, union and trait of real crates through the
# parsers: zent-expand parses each item and checks that it prints back to its
# own tokens. Reports each failing file with its messages and fails if any
# file fails. Without the crate folder there is nothing to check.
#   tests/corpus/run_corpus.sh [ZENT_EXPAND [CRATE_DIR]]
set -u

expand=${1:-build/zent-expand}
registry=${2:-/usr/share/cargo/registry}

if [ ! -d "$registry" ]; then
  echo "corpus: $registry not found, skipped"
  exit 0
fi
if [ ! -x "$expand" ]; then
  echo "corpus: $expand is not built" >&2
  exit 2
fi

files=0
failed=0
list=$(mktemp)
trap 'rm -f "$list"' EXIT
find -L "$registry" -name '*.rs' -type f | sort > "$list"
while IFS= read -r file; do
  files=$((files + 1))
  if ! messages=$("$expand" "$file" 2>&1 >/dev/null); then
    failed=$((failed + 1))
    echo "FAIL $file"
    printf '%s\n' "$messages" | head -n 5 | sed 's/^/    /'
  fi
done < "$list"

echo "corpus: $files files, $failed failed"
[ "$failed" -eq 0 ]

#!/bin/sh
# Round-trips every struct, enum, union and trait of real crates through the
# parsers: zent-expand parses each item and checks that it prints back to its
# own tokens. Text the lexer swallowed would take its items out of that check
# unseen, so each file's count of item keywords from zent-expand is compared
# with the count a plain scan of the text makes (item_keywords.awk). Reports
# each failing file with its messages and fails if any file fails. Without
# the crate folder there is nothing to check.
#   tests/corpus/run_corpus.sh [ZENT_EXPAND [CRATE_DIR]]
set -u

here=$(dirname "$0")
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
counts=$(mktemp)
errors=$(mktemp)
trap 'rm -f "$list" "$counts" "$errors"' EXIT
find -L "$registry" -name '*.rs' -type f | sort > "$list"
# One count per line of the list, in its order.
tr '\n' '\0' < "$list" | xargs -0 awk -f "$here/item_keywords.awk" > "$counts"
if [ "$(wc -l < "$counts")" -ne "$(wc -l < "$list")" ]; then
  echo "corpus: the plain scan did not count every file" >&2
  exit 2
fi
exec 3< "$counts"
while IFS= read -r file; do
  IFS= read -r scanned <&3
  files=$((files + 1))
  if ! lexed=$("$expand" --count "$file" 2>"$errors"); then
    failed=$((failed + 1))
    echo "FAIL $file"
    head -n 5 "$errors" | sed 's/^/    /'
  elif [ "$lexed" != "$scanned" ]; then
    failed=$((failed + 1))
    echo "FAIL $file"
    echo "    the lexer found $lexed item keywords, a plain scan of the text $scanned"
  fi
done < "$list"
exec 3<&-

echo "corpus: $files files, $failed failed"
[ "$failed" -eq 0 ]

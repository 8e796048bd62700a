# Counts, per Rust source file, the keywords `struct`, `enum`, `union` and
# `trait` that come right before an identifier, outside comments and
# literals: what `zent-expand --count` reports, counted without the core's
# lexer, so that text the lexer swallows shows as a difference.
# Prints one count per file, in the order of the arguments.
#   awk -f item_keywords.awk FILE...

FNR == 1 {
  file = FILENAME
  count[file] = 0
  depth = 0      # nesting of block comments
  closing = ""   # the text that ends the literal we are in, if any
  raw = 0        # that literal is a raw string: no escapes
  pending = 0    # the last token was one of the keywords
}

{
  rest = $0
  if (FNR == 1) {
    sub(/^\357\273\277/, "", rest)
    # An interpreter line, unless it starts an inner attribute.
    if (rest ~ /^#!/ && rest !~ /^#![ \t]*(\[|\/\/|\/\*)/) next
  }
  while (rest != "") {
    if (depth > 0) {
      if (!match(rest, /\/\*|\*\//)) break
      depth += substr(rest, RSTART, 2) == "/*" ? 1 : -1
      rest = substr(rest, RSTART + 2)
      continue
    }
    if (closing != "" && !raw) {
      # A string with escapes; one that goes on past the line stays open.
      if (!match(rest, /^([^"\\]|\\.)*"/)) break
      rest = substr(rest, RLENGTH + 1)
      closing = ""
      continue
    }
    if (closing != "") {
      i = index(rest, closing)
      if (!i) break
      rest = substr(rest, i + length(closing))
      closing = ""
      continue
    }
    if (!match(rest, /\/\/|\/\*|["']|[A-Za-z0-9_\200-\377]+/)) {
      if (rest ~ /[^ \t\r]/) pending = 0
      break
    }
    # Anything else between two tokens is a punct.
    if (RSTART > 1 && substr(rest, 1, RSTART - 1) ~ /[^ \t\r]/) pending = 0
    tok = substr(rest, RSTART, RLENGTH)
    rest = substr(rest, RSTART + RLENGTH)
    if (tok == "//") {
      # A doc comment is an attribute, whose `#` ends a keyword's run.
      if (rest ~ /^!/ || rest ~ /^\/([^\/]|$)/) pending = 0
      break
    }
    if (tok == "/*") {
      if (rest ~ /^!/ || rest ~ /^\*[^*\/]/) pending = 0
      depth = 1
      continue
    }
    pending_was = pending
    pending = 0
    if (tok == "\"") {
      closing = "\""
      raw = 0
      continue
    }
    if (tok == "'") {
      # A character literal, or else the quote of a lifetime or label.
      if (match(rest, /^(\\(x[0-9A-Fa-f][0-9A-Fa-f]|u\{[0-9A-Fa-f_]*\}|.)|[^\\'\200-\377]|[\300-\377][\200-\277]*)'/))
        rest = substr(rest, RLENGTH + 1)
      continue
    }
    if (tok ~ /^(b|c|r|br|cr)$/ && match(rest, /^#*"/)) {
      raw = tok != "b" && tok != "c"
      closing = "\"" substr(rest, 1, RLENGTH - 1)
      rest = substr(rest, RLENGTH + 1)
      continue
    }
    if (tok ~ /^[0-9]/) continue
    # A raw identifier is never one of the keywords.
    if (tok == "r" && match(rest, /^#[A-Za-z_\200-\377][A-Za-z0-9_\200-\377]*/)) {
      rest = substr(rest, RLENGTH + 1)
      tok = "r#"
    }
    if (pending_was) count[file]++
    pending = tok ~ /^(struct|enum|union|trait)$/
  }
}

END {
  for (i = 1; i < ARGC; i++) print count[ARGV[i]] + 0
}

#!/usr/bin/env bash
# Fails when a library of src/ includes a header of a library it does not stand on. Every library
# is compiled with src/ as its include root, so the compiler cannot tell; this check reads each
# library's folder and DEPS from its vantoro_library(...) call (the engine's parts gathered into
# vantoro_engine count as one), follows the dependencies through, and looks at every
# #include "..." of every .h and .cpp. A header belongs to the library whose folder holds it (the
# deepest one: src/core/events is vantoro_events, not vantoro_core).
#   tools/layering/check_layering.sh [repository root]
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
src="$root/src"
[ -d "$src" ] || { echo "check_layering: no src/ under $root" >&2; exit 2; }

# One line per library: name, folder (relative to src/, "-" for none), its vantoro_ dependencies.
libraries() {
  find "$src" -name CMakeLists.txt | sort | while read -r file; do
    dir=$(dirname "${file#"$src"/}")
    sed 's/#.*$//' "$file" | tr '\n\t' '  ' | awk -v dir="$dir" '{
      text = $0
      while ((at = index(text, "vantoro_library(")) > 0) {
        text = substr(text, at + 16); close_at = index(text, ")")
        n = split(substr(text, 1, close_at - 1), t, " "); line = t[1] " " dir; collect = 0
        for (i = 2; i <= n; ++i) {
          if (t[i] == "DEPS" || t[i] == "PRIVATE_DEPS") collect = 1
          else if (t[i] == "SOURCES") collect = 0
          else if (collect && t[i] ~ /^vantoro_/) line = line " " t[i]
        }
        print line
      }
      if (match($0, /set\(VANTORO_ENGINE_PARTS[^)]*\)/)) {
        n = split(substr($0, RSTART + 25, RLENGTH - 26), t, " "); line = "vantoro_engine -"
        for (i = 1; i <= n; ++i) line = line " vantoro_engine_" t[i]
        print line
      }
    }'
  done
}

{
  libraries
  echo "--"
  grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src" |
    sed -E "s|^$src/||; s|^([^:]*):([0-9]+):.*include[[:space:]]*\"([^\"]*)\".*|\1 \2 \3|"
} | awk '
  function owner(path,    name, best, length_) {
    best = ""; length_ = 0
    for (name in folder)
      if (folder[name] != "-" && index(path, folder[name] "/") == 1 && length(folder[name]) > length_) {
        best = name; length_ = length(folder[name])
      }
    return best
  }
  function reach(from, to,    i, n, d) {
    if (from == to) return 1
    key = from SUBSEP to
    if (key in known) return known[key]
    known[key] = 0
    n = split(deps[from], d, " ")
    for (i = 1; i <= n; ++i) if (reach(d[i], to)) { known[from SUBSEP to] = 1; return 1 }
    return 0
  }
  $0 == "--" { includes = 1; next }
  !includes { folder[$1] = $2; deps[$1] = ""; for (i = 3; i <= NF; ++i) deps[$1] = deps[$1] " " $i; next }
  {
    from = owner($1); to = owner($3)
    if (from == "" || to == "" || reach(from, to)) next
    printf "src/%s:%s: includes \"%s\" of %s, which %s does not depend on\n", $1, $2, $3, to, from
    bad = 1
  }
  END { exit bad }
'

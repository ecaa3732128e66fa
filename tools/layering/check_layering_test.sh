#!/usr/bin/env bash
# The layering check on small trees: it passes includes along declared (and inherited)
# dependencies and fails, naming the line, on an include of a library that is not depended on.
set -euo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check_layering.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

library() {  # folder, name, deps...
  mkdir -p "$tree/src/$1"
  local deps=""
  [ $# -gt 2 ] && deps="DEPS ${*:3}"
  printf 'vantoro_library(%s\n  SOURCES x.cpp  # a comment (with parentheses)\n  %s)\n' "$2" "$deps" > "$tree/src/$1/CMakeLists.txt"
}
fail() { echo "FAIL: $*" >&2; exit 1; }

library base vantoro_base
library middle vantoro_middle vantoro_base
library top vantoro_top vantoro_middle
library top/inner vantoro_inner
echo '#include "base/b.h"' > "$tree/src/middle/m.cpp"
echo '#include "base/b.h"' > "$tree/src/top/t.cpp"          # through middle
echo '#include <vector>' > "$tree/src/base/b.h"
echo '#include "b_detail.h"' >> "$tree/src/base/b.h"         # a local include is its own folder's
"$check" "$tree" > "$tree/out" || fail "a tree with only declared includes was refused: $(cat "$tree/out")"

echo '  #include "top/t.h"' > "$tree/src/base/bad.cpp"
if "$check" "$tree" > "$tree/out"; then fail "an include of a higher library passed"; fi
grep -q 'src/base/bad.cpp:1: includes "top/t.h" of vantoro_top, which vantoro_base does not depend on' "$tree/out" ||
  fail "the report does not name the line: $(cat "$tree/out")"
rm "$tree/src/base/bad.cpp"

# A nested library's folder is its own: the outer library does not lend it its dependencies.
echo '#include "middle/m.h"' > "$tree/src/top/inner/i.cpp"
if "$check" "$tree" > "$tree/out"; then fail "a nested library used its parent's dependencies"; fi
grep -q 'src/top/inner/i.cpp:1: .*of vantoro_middle, which vantoro_inner' "$tree/out" || fail "$(cat "$tree/out")"
echo "check_layering: all cases pass"

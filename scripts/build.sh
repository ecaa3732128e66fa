#!/usr/bin/env bash
# Configures (once) and builds into build/ (or build-sanitize/ with --sanitize).
set -euo pipefail
cd "$(dirname "$0")/.."
"$(dirname "$0")/install-deps.sh"

dir=build
args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-sanitize
  args+=(-DVANTORO_SANITIZE=ON -DVANTORO_BENCH=OFF)
fi
jobs=$(nproc)
[ ! -f "$dir/build.ninja" ] && cmake -S . -B "$dir" -G Ninja "${args[@]}"
cmake --build "$dir" -j "$jobs"

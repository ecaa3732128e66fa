#!/usr/bin/env bash
# Builds everything if needed and runs the whole test suite with ctest.
# --sanitize builds and runs it under AddressSanitizer and UndefinedBehaviorSanitizer instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh "${1:-}"
dir=build
[ "${1:-}" = "--sanitize" ] && dir=build-sanitize
# No display and no sound card are needed: window tests use the offscreen video driver, audio the null device.
export ALSOFT_DRIVERS=null
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 120

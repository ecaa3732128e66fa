#!/usr/bin/env bash
# Builds the game if needed and runs it; arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
exec build/src/app/vantoro "$@"

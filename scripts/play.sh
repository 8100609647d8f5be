#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go
# to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target kidstown
exec build/release/app/kidstown "$@"

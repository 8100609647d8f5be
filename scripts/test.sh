#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: once optimised,
# once under AddressSanitizer + UndefinedBehaviorSanitizer with leak checking (the asan test
# preset sets it up).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
for preset in release asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done

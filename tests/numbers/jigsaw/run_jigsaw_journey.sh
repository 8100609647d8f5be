#!/usr/bin/env bash
# Plays the jigsaw's journeys one after another on one data directory, each a fresh start of
# the game that opens the jigsaw from the hub.
set -euo pipefail
game=$1
shift
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for script in "$@"; do
  echo "== $(basename "$script")"
  "$game" --headless --seed 7 --data-dir "$dir" --script "$script" 2>"$dir/stderr.txt" || {
    echo "-- game log:"; cat "$dir/stderr.txt"; exit 1; }
done

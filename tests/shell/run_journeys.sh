#!/usr/bin/env bash
# Plays scripted journeys one after another on one fresh data directory, as restarts of the game.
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

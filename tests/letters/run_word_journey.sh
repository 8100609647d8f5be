#!/usr/bin/env bash
# Plays a word game's journey: a first run writes the preferences, the second starts in the
# game's scene (names with spaces cannot be loaded from a script) and plays it.
set -euo pipefail
game=$1 scene=$2 prepare=$3 journey=$4
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$game" --headless --seed 7 --data-dir "$dir" --script "$prepare" >/dev/null 2>&1
"$game" --headless --seed 7 --data-dir "$dir" --scene "$scene" --script "$journey" 2>"$dir/stderr.txt" || {
  echo "-- game log:"; cat "$dir/stderr.txt"; exit 1; }

#!/usr/bin/env bash
# Plays a word game's journey: a first run writes the preferences, the second starts the game
# as a child would and opens the word game from the hub.
set -euo pipefail
game=$1 prepare=$2 journey=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$game" --headless --seed 7 --data-dir "$dir" --script "$prepare" >/dev/null 2>&1
"$game" --headless --seed 7 --data-dir "$dir" --script "$journey" 2>"$dir/stderr.txt" || {
  echo "-- game log:"; cat "$dir/stderr.txt"; exit 1; }

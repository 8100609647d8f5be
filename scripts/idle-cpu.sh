#!/usr/bin/env bash
# CPU of the game idling on its main menu in an Xvfb window: starts the game, lets the splash
# pass, then reads the process's user + system time over a window of wall time from
# /proc/PID/stat and prints it as a share of one core.
#   scripts/idle-cpu.sh [GAME_EXE] [SECONDS]     (defaults: build/release/app/kidstown, 30)
set -euo pipefail

exe=${1:-build/release/app/kidstown}
seconds=${2:-30}
warmup=6  # the splash lasts 3 s; the main menu is up after it

[[ -x $exe ]] || { echo "no game at $exe (build it first)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (apt-get install xvfb)" >&2; exit 2; }

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
xvfb-run -a "$exe" --data-dir "$data" >"$data/out.txt" 2>&1 &
runner=$!

# The game is xvfb-run's child that runs the executable.
pid=""
for _ in $(seq 100); do
  pid=$(ps -o pid= -o comm= --ppid "$runner" | awk '$2 == "kidstown" {print $1; exit}' || true)
  [[ -n $pid ]] && break
  sleep 0.1
done
[[ -n $pid ]] || { echo "the game did not start:"; cat "$data/out.txt"; exit 1; } >&2

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }  # utime + stime, in clock ticks
sleep "$warmup"
kill -0 "$pid" 2>/dev/null || { echo "the game stopped:"; cat "$data/out.txt"; exit 1; } >&2
t0=$(ticks "$pid")
start=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks "$pid")
end=$(date +%s.%N)
kill "$pid"
wait "$runner" 2>/dev/null || true

hz=$(getconf CLK_TCK)
awk -v t0="$t0" -v t1="$t1" -v hz="$hz" -v s="$start" -v e="$end" 'BEGIN {
  cpu = (t1 - t0) / hz; wall = e - s;
  printf "idle main menu: %.2f s of CPU in %.1f s of wall time = %.1f%% of one core\n", cpu, wall, 100 * cpu / wall
}'

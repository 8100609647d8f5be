#!/usr/bin/env bash
# CPU of the game idling in an Xvfb window: starts the game, lets the splash (or the given
# scene's opening) pass, then reads the process's user + system time over a window of wall time
# from /proc/PID/stat and prints it as a share of one core, with the frames shown a second.
#   scripts/idle-cpu.sh [GAME_EXE] [SECONDS] [SCENE [SCRIPT]]
#     defaults: build/release/app/kidstown, 30, the main menu after the splash
#   scripts/idle-cpu.sh build/release/app/kidstown 30 RoomScene scripts/idle-room.txt
set -euo pipefail

exe=${1:-build/release/app/kidstown}
seconds=${2:-30}
scene=${3:-}
script=${4:-}
warmup=${IDLE_WARMUP:-8}  # the splash lasts 3 s, the room's question comes up after 6 s

[[ -x $exe ]] || { echo "no game at $exe (build it first)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (apt-get install xvfb)" >&2; exit 2; }
[[ -z $script || -f $script ]] || { echo "no script at $script" >&2; exit 2; }

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
args=(--data-dir "$data")
[[ -n $scene ]] && args+=(--scene "$scene")
[[ -n $script ]] && args+=(--script "$script")
xvfb-run -a "$exe" "${args[@]}" >"$data/out.txt" 2>&1 &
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
what=${scene:-main menu}
awk -v t0="$t0" -v t1="$t1" -v hz="$hz" -v s="$start" -v e="$end" -v what="$what" 'BEGIN {
  cpu = (t1 - t0) / hz; wall = e - s;
  printf "idle %s: %.2f s of CPU in %.1f s of wall time = %.1f%% of one core\n", what, cpu, wall, 100 * cpu / wall
}'
# The game's own count of frames, logged as it closes.
grep -h "^.*frames:" "$data/out.txt" "$data/kidstown.log" 2>/dev/null | sort -u || true

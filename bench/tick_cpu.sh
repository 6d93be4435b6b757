#!/usr/bin/env bash
# The headless runner's own CPU for one running tick of the busy grid (bench/data/busy_grid):
# user time of `brumewick-cli script` over {"ticks": 5000} less that of {"ticks": 0} (the
# start-up), divided by 5000. User time leaves out the system calls of the save written every
# tick. Each run starts from a fresh copy of the save in a tmpfs folder; the mean of RUNS counts.
# The user time comes from `perf stat` (Debian package linux-perf) when it is there, otherwise
# from GNU time (10 ms steps: use more runs).
#
#   bench/tick_cpu.sh [CLI] [RUNS]     defaults: build/release/brumewick-cli, 20 runs
#   CPU=3 bench/tick_cpu.sh            pins every run to that core
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/release/brumewick-cli}
runs=${2:-20}
data=$(mktemp -d "${TMPFS:-/dev/shm}/bwbusy.XXXXXX")
trap 'rm -rf "$data"' EXIT
pin=()
[ -n "${CPU:-}" ] && pin=(taskset -c "$CPU")

[ -x "$cli" ] || { echo "tick_cpu.sh: no runner at $cli (make build first)" >&2; exit 2; }
use_perf=""
if command -v perf >/dev/null 2>&1 && perf stat -x, -e user_time true 2>&1 | grep -q user_time; then
  use_perf=1
elif [ ! -x /usr/bin/time ]; then
  echo "tick_cpu.sh: needs perf (linux-perf) or GNU time (time)" >&2
  exit 2
fi

# User seconds of one run of the script.
user_seconds() {
  rm -rf "$data" && cp -r "$here/data/busy_grid" "$data"
  local run=("${pin[@]}" "$cli" script --data-dir "$data" --seed 1 "$1")
  if [ -n "$use_perf" ]; then
    perf stat -x, -e user_time "${run[@]}" 2>&1 >/dev/null |
      awk -F, '$3 == "user_time" { printf "%.6f\n", ($1 ~ /^[0-9]/ ? $1 : 0) / 1e9 }'
  else
    { /usr/bin/time -f "%U" "${run[@]}" >/dev/null 2>/dev/null; } 2>&1
  fi
}

mean() {
  local k
  for ((k = 0; k < runs; ++k)); do user_seconds "$1"; done | awk '{ s += $1 } END { printf "%.6f", s / NR }'
}

busy=$(mean "$here/data/busy_grid_5000.script")
idle=$(mean "$here/data/busy_grid_0.script")
echo "user CPU: $busy s for 5000 ticks, $idle s for the start-up (mean of $runs runs each)"
awk -v b="$busy" -v i="$idle" 'BEGIN { printf "per tick: %.2f us\n", (b - i) * 1e6 / 5000 }'

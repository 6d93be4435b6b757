#!/usr/bin/env bash
# The desktop program in a real X11 window under Xvfb: a scripted start of the game scene with a
# tap on the fuel tab, and the screenshot of what the window shows.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '{"frames": 5}\n{"click": [45, 872]}\n{"frames": 30}\n' >"$work/script"
SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1024x1280x24" \
  "$program" --data-dir "$work/data" --scene Game --seed 1 --script "$work/script" --screenshot "$work/window.png" \
  >"$work/out" 2>"$work/err" || { cat "$work/err"; exit 1; }
test "$(wc -l <"$work/out")" -eq 4 || { echo "expected 4 state lines"; cat "$work/out"; exit 1; }
grep -q '"pause":true' "$work/out" || { echo "the open shop should have paused the reactor"; exit 1; }
test -s "$work/window.png" || { echo "no screenshot"; exit 1; }
# The PNG's own header gives its size: 540 x 960.
size=$(od -An -tu1 -j16 -N8 "$work/window.png" | tr -s ' ')
test "$size" = " 0 0 2 28 0 0 3 192" || { echo "screenshot size bytes: $size"; exit 1; }
echo "a real window drew the game scene"

#!/usr/bin/env bash
# The real program under a window manager (openbox), which frames the window only after it has
# been shown: the window's outer frame, not its client area, ends up centred on the screen.
# Run under xvfb-run: WindowManagerPlacement.sh <msapprox>.
set -euo pipefail
program=$1

for tool in openbox xdotool xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh installs it)"; exit 1; }
done
[[ -n "${DISPLAY:-}" ]] || { echo "no X display: run under xvfb-run"; exit 1; }

export QT_QPA_PLATFORM=xcb
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "${pid:-}" "$wm" 2>/dev/null || true' EXIT
# openbox owns the screen once it announces its supporting window.
for _ in $(seq 1 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

LC_ALL=ru_RU.UTF-8 "$program" &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --class '^msapprox$' | head -1)
[[ -n "$window" ]] || { echo "the window did not appear"; exit 1; }

read -r screen_width screen_height < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
expected=
actual=
# Up to 30 s: the window manager frames and the program re-centres in their own time, which a
# loaded machine stretches well beyond the usual fraction of a second (5 s ran out under a load
# average of 30).
for _ in $(seq 1 300); do
  # Frame extents left, right, top, bottom around the client area, as the window manager sets them.
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  if [[ -n "$extents" ]]; then
    IFS=, read -r left right top bottom <<<"$extents"
    eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X:/ {print "x=" $4} /Absolute upper-left Y:/ {print "y=" $4} /Width:/ {print "w=" $2} /Height:/ {print "h=" $2}')"
    outer_width=$(( w + left + right ))
    outer_height=$(( h + top + bottom ))
    expected="$(( (screen_width - outer_width) / 2 )),$(( (screen_height - outer_height) / 2 ))"
    actual="$(( x - left )),$(( y - top ))"
    [[ "$actual" == "$expected" ]] && break
  fi
  sleep 0.1
done
echo "frame extents: ${extents:-none}; outer frame at $actual, centred at $expected"
[[ -n "$extents" && "$extents" != 0,0,0,0 ]] || { echo "the window manager added no frame"; exit 1; }
[[ "$actual" == "$expected" ]]

#!/usr/bin/env bash
# The real program in a real X server: types the fields, chooses a rule, presses Start, then checks
# a screenshot for the red and the blue curve inside the chart's plot and the error field's text.
# Run under xvfb-run: EndToEnd.sh <msapprox> <clipboard-text> <work dir>. Leaves the screen in
# <work dir>/end-to-end.png and the window alone in <work dir>/window.png.
set -euo pipefail
program=$1
clipboard=$2
work=$3
mkdir -p "$work"
shot=$work/end-to-end.png

for tool in xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh installs it)"; exit 1; }
done
[[ -n "${DISPLAY:-}" ]] || { echo "no X display: run under xvfb-run"; exit 1; }

# A Russian system locale, which writes a decimal comma; the input fields take a point whatever
# the locale.
export QT_QPA_PLATFORM=xcb
LC_ALL=ru_RU.UTF-8 "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(timeout 20 xdotool search --sync --onlyvisible --class '^msapprox$' | head -1)
[[ -n "$window" ]] || { echo "the window did not appear"; exit 1; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
# The client area (713 x 680) lies inside the window's inner border band.
border=$(( (WIDTH - 713) / 2 ))
origin_x=$(( X + border ))
origin_y=$(( Y + border ))
xdotool windowfocus --sync "$window" || xdotool windowfocus "$window"

# Clicks at client-area positions of the window's components.
click() { xdotool mousemove --sync $(( origin_x + $1 )) $(( origin_y + $2 )) click 1; sleep 0.2; }
# Replaces a field's text: click into it, select all, type.
enter() {
  click "$1" "$2"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 -- "$3"
}

enter 64 582 "-1"     # GetA at 32,568 (65 x 28)
enter 160 582 "1"     # GetB at 128,568
enter 150 615 "6"     # GetN at 128,600 (65 x 30)
enter 150 647 "10"    # GetM at 128,632
click 300 577         # ChooseMethod (224,544, 257 x 89): item 0, "Метод трапеций"
click 444 656         # Start at 224,640 (441 x 33)

# Pure red and pure blue pixels inside the plot (the chart Graf is at 8,8, 697 x 521; its legend,
# whose colour marks would count too, lies below this rectangle).
count() {
  convert "$shot" -crop "560x360+$(( origin_x + 80 ))+$(( origin_y + 50 ))" +repage \
    -fill black +opaque "$1" -fill white -opaque "$1" -format '%[fx:int(mean*w*h+0.5)]' info:
}
red=0
blue=0
for _ in $(seq 1 50); do
  import -window root "$shot"
  red=$(count '#ff0000')
  blue=$(count '#0000ff')
  (( red > 200 && blue > 200 )) && break
  sleep 0.2
done
echo "red pixels in the plot: $red, blue pixels: $blue"
(( red > 200 )) || { echo "no function curve on the chart (screenshot: $shot)"; exit 1; }
(( blue > 200 )) || { echo "no approximation curve on the chart (screenshot: $shot)"; exit 1; }
import -window "$window" "$work/window.png"

# Edit1 at 488,584 (169 x 25): copy its text to the clipboard and read it there.
click 570 596
xdotool key --clearmodifiers ctrl+a ctrl+c
sleep 0.3
text=$(QT_QPA_PLATFORM=xcb "$clipboard" || true)
expected='0,0050781473996783'
echo "Edit1: '$text' (expected '$expected')"
[[ "$text" == "$expected" ]]

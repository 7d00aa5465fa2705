#!/usr/bin/env bash
# The real program in a real X server: types the fields, chooses a rule, presses Start, then checks
# a screenshot for the red and the blue curve inside the chart's plot and the error field's text;
# then the pointer readout over the plot, and the chart's menu, opened by a right click, Shift+F10
# and the Menu key, with what its items do: the picture on the clipboard and in a file, the points
# as msapprox-cli writes them, all points shown again after a zoom, the analysis windows opened.
# Run under xvfb-run: EndToEnd.sh <msapprox> <clipboard-text> <work dir> <msapprox-cli>. Leaves
# the screen in <work dir>/end-to-end.png and the window alone in <work dir>/window.png.
set -euo pipefail
program=$1
clipboard=$2
work=$3
cli=$4
mkdir -p "$work"
shot=$work/end-to-end.png
# The files the menu saves: a dialog would ask before replacing those of an earlier run.
rm -f "$work"/menu-*

for tool in xdotool import convert compare identify cmp; do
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
[[ "$text" == "$expected" ]] || { echo "Edit1 does not show the error figure"; exit 1; }

fail() { echo "$1 (screen: $work/menu-screen.png)"; import -window root "$work/menu-screen.png"; exit 1; }
move() { xdotool mousemove --sync $(( origin_x + $1 )) $(( origin_y + $2 )); sleep 0.3; }
# The chart alone (Graf at 8,8, 697 x 521) and the readout's corner of the plot.
chart_shot() { import -window root -crop "697x521+$(( origin_x + 8 ))+$(( origin_y + 8 ))" +repage "$1"; }
corner_shot() { import -window root -crop "300x95+$(( origin_x + 390 ))+$(( origin_y + 30 ))" +repage "$1"; }
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# Pure red or blue pixels of a picture of the chart, inside its plot.
plot_pixels() {
  convert "$1" -crop "560x360+72+42" +repage -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
# The program's windows on screen; the menu is a window of its own. menu_opens waits for one
# more than there were before the command that opens it ($2).
# Each wait below ends as soon as its window or file is there; up to 30 s, for a sanitizer build
# under a tracer takes seconds to open a Qt dialog.
windows() { xdotool search --onlyvisible --class '^msapprox$' 2>/dev/null | wc -l; }
menu_opens() {
  for _ in $(seq 1 300); do (( $(windows) > $2 )) && return 0; sleep 0.1; done
  fail "the chart's menu did not open ($1)"
}
# Types a path into the save dialog (for $1), the program's second window once the menu has
# closed, and waits for the file.
save_as() {
  sleep 0.3
  for _ in $(seq 1 300); do (( $(windows) >= 2 )) && break; sleep 0.1; done
  (( $(windows) >= 2 )) || fail "no save dialog for $1"
  sleep 0.5
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 10 -- "$2"
  xdotool key Return
  for _ in $(seq 1 300); do [[ -s "$3" ]] && return 0; sleep 0.1; done
  fail "$3 was not written"
}
check_picture() {
  local size red blue
  size=$(identify -format '%wx%h' "$1")
  red=$(plot_pixels "$1" '#ff0000')
  blue=$(plot_pixels "$1" '#0000ff')
  echo "$2: $size, red pixels in the plot: $red, blue: $blue"
  [[ "$size" == 695x519 ]] || fail "$2 is $size, not the chart's 695x519"
  (( red > 200 && blue > 200 )) || fail "$2 lacks a curve"
}

# The pointer readout: shown in the plot's upper right corner while the pointer is over the
# plot, gone when it leaves the chart.
move 150 650
corner_shot "$work/menu-corner-off.png"
move 200 300
corner_shot "$work/menu-corner-on.png"
move 150 650
corner_shot "$work/menu-corner-left.png"
shown=$(differing "$work/menu-corner-off.png" "$work/menu-corner-on.png")
left=$(differing "$work/menu-corner-off.png" "$work/menu-corner-left.png")
echo "readout: $shown pixels changed over the plot, $left after leaving"
(( shown > 1000 )) || fail "no readout over the plot"
(( left == 0 )) || fail "the readout stayed after the pointer left"

# Not zoomed, "Показать всё" is disabled and the keys go from "Копировать изображение" on.
# A right click, then "Копировать изображение": the chart's picture on the clipboard.
base=$(windows)
xdotool mousemove --sync $(( origin_x + 300 )) $(( origin_y + 300 )) click 3
menu_opens "right click" "$base"
xdotool key Down Return
sleep 0.5
size=$(QT_QPA_PLATFORM=xcb "$clipboard" --image "$work/menu-clipboard.png" || true)
[[ -n "$size" ]] || fail "no image on the clipboard"
check_picture "$work/menu-clipboard.png" "the clipboard's image"

# Shift+F10 with the focus in GetA and the pointer over the chart: "Сохранить изображение…".
click 64 582
move 300 300
base=$(windows)
xdotool key --clearmodifiers shift+F10
menu_opens "Shift+F10" "$base"
xdotool key Down Down Return
save_as "the picture" "$work/menu-chart.png" "$work/menu-chart.png"
check_picture "$work/menu-chart.png" "the saved picture"

# The Menu key: "Сохранить точки…", a name without extension; the file is msapprox-cli's CSV.
move 320 280
base=$(windows)
xdotool key Menu
menu_opens "Menu key" "$base"
xdotool key Down Down Down Return
save_as "the points" "$work/menu-points" "$work/menu-points.csv"
"$cli" --a=-1 --b=1 --degree=6 --segments=10 --rule=trapezoid --csv "$work/menu-cli.csv" >/dev/null
cmp "$work/menu-points.csv" "$work/menu-cli.csv" || fail "the saved points differ from msapprox-cli's"
echo "the saved points: $(wc -l < "$work/menu-points.csv") lines, as msapprox-cli writes them"

# A zoom, then "Показать всё" (the first item now): the chart as before the zoom.
move 600 600
chart_shot "$work/menu-all.png"
move 200 150
xdotool mousedown 1
move 420 380
xdotool mouseup 1
sleep 0.3
move 600 600
chart_shot "$work/menu-zoomed.png"
(( $(differing "$work/menu-all.png" "$work/menu-zoomed.png") > 1000 )) || fail "the drag did not zoom"
base=$(windows)
xdotool mousemove --sync $(( origin_x + 300 )) $(( origin_y + 300 )) click 3
menu_opens "right click when zoomed" "$base"
xdotool key Down Return
move 600 600
chart_shot "$work/menu-shown-all.png"
(( $(differing "$work/menu-all.png" "$work/menu-shown-all.png") == 0 )) ||
  fail "\"Показать всё\" did not show the chart as before the zoom"
echo "zoom and \"Показать всё\": the chart as before"

# "Подробности…" and "Погрешность по степеням…", the last two items, each open a window of its
# own (AnalysisWindows.sh checks what they show).
before=$(windows)
base=$(windows)
xdotool mousemove --sync $(( origin_x + 300 )) $(( origin_y + 300 )) click 3
menu_opens "right click for the details" "$base"
xdotool key Down Down Down Down Return
for _ in $(seq 1 300); do (( $(windows) > before )) && break; sleep 0.1; done
(( $(windows) == before + 1 )) || fail "\"Подробности…\" opened no window"
# Without a window manager the new window opens over the main one: it is moved off the screen.
for id in $(xdotool search --onlyvisible --class '^msapprox$'); do
  [[ $id == "$window" ]] || xdotool windowmove "$id" 1100 0
done
sleep 0.3
xdotool windowfocus --sync "$window" || xdotool windowfocus "$window"
base=$(windows)
xdotool mousemove --sync $(( origin_x + 300 )) $(( origin_y + 300 )) click 3
menu_opens "right click for the error against the degree" "$base"
xdotool key Down Down Down Down Down Return
for _ in $(seq 1 300); do (( $(windows) > before + 1 )) && break; sleep 0.1; done
(( $(windows) >= before + 2 )) || fail "\"Погрешность по степеням…\" opened no window"
echo "\"Подробности…\" and \"Погрешность по степеням…\": $(( $(windows) - before )) windows opened"

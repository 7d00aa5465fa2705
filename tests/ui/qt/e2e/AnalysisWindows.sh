#!/usr/bin/env bash
# Both analysis windows on a real X server under a Russian locale: AnalysisWindows.sh
# <analysis-windows program> <work dir>, run under xvfb-run. Checks the degree chart's picture
# for the computed error's blue and the best error's green, and the details window's for the
# conditioning warning's yellow (N = 60 on [-1, 1]: far beyond 2^64).
set -euo pipefail
program=$1
work=$2
mkdir -p "$work"
command -v convert >/dev/null || { echo "missing convert (scripts/install-deps.sh installs it)"; exit 1; }
[[ -n "${DISPLAY:-}" ]] || { echo "no X display: run under xvfb-run"; exit 1; }

export QT_QPA_PLATFORM=xcb
# The test display has no session bus. Given no address, libdbus tries to find one through the X
# server and keeps that attempt's buffer for the life of the process, which LeakSanitizer reports
# when the program ends; the windows need no bus.
export DBUS_SESSION_BUS_ADDRESS=disabled:
LC_ALL=ru_RU.UTF-8 timeout 120 "$program" "$work"

count() {
  convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
blue=$(count "$work/degree.png" '#0000ff')
green=$(count "$work/degree.png" '#009600')
yellow=$(count "$work/details.png" '#fff0c0')
echo "degree chart: $blue blue, $green green pixels; details: $yellow warning pixels"
(( blue > 300 )) || { echo "no computed error on the degree chart ($work/degree.png)"; exit 1; }
(( green > 300 )) || { echo "no best error on the degree chart ($work/degree.png)"; exit 1; }
(( yellow > 2000 )) || { echo "no conditioning warning ($work/details.png)"; exit 1; }

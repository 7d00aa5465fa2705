#!/usr/bin/env bash
# Runs a window test program under Wine in the display slot CTest gave it: its own X display and
# its own Wine prefix, so that window tests in different slots run side by side without taking
# each other's focus or locale settings. scripts/test-windows.sh starts the slots and writes each
# one's display to SLOTS/<id>/display; the prefix is SLOTS/<id>/wineprefix.
#
#   window-slot.sh SLOTS WINE PROGRAM [ARGUMENTS...]
#
# CTest names the slot in CTEST_RESOURCE_GROUP_0_WINDOW_SLOTS ("id:2,slots:1") when it runs with
# the resource spec the script writes. Without it (ctest by hand, without the spec; the listing of
# the cases after a build) the program runs as any other Windows test, in the build's prefix on
# the caller's DISPLAY, and one window program at a time there: they would share one display.
set -euo pipefail
slots=$1
shift

group=${CTEST_RESOURCE_GROUP_0_WINDOW_SLOTS:-}
if [[ -z $group ]]; then
  mkdir -p "$slots"
  exec flock "$slots/lock" "$@"
fi

id=${group#id:}
id=${id%%,*}
slot=$slots/$id
if [[ ! -s $slot/display ]]; then
  echo "window slot $id has no display ($slot/display): slots run only while" \
    "scripts/test-windows.sh runs the tests" >&2
  exit 1
fi
DISPLAY=$(<"$slot/display")
WINEPREFIX=$slot/wineprefix
export DISPLAY WINEPREFIX
exec "$@"

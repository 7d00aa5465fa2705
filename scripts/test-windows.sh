#!/usr/bin/env bash
# Builds everything for 64-bit Windows with mingw-w64 in build-windows/ (msapprox.exe, the native
# window, msapprox-cli.exe and the tests), and runs the tests there under Wine, the comparison of
# the Windows and the Linux msapprox-cli and the window's tests included. The window's tests need an
# X server for Wine's windows: they run side by side on Xvfb servers started for the run, or one
# at a time on the caller's DISPLAY when there is one. Installs what is missing first.
#
# The Linux msapprox-cli comes from the Linux build in $MSAPPROX_LINUX_BUILD (default build/,
# the folder scripts/test.sh uses); it is configured there if missing and brought up to date.
set -euo pipefail
cd "$(dirname "$0")/.."
MSAPPROX_WINDOWS=1 scripts/install-deps.sh

linux_build=${MSAPPROX_LINUX_BUILD:-build}
# An absolute path as it is, a relative one from the source root.
[[ $linux_build == /* ]] || linux_build=$PWD/$linux_build
windows_build=build-windows

if [[ ! -f $linux_build/CMakeCache.txt ]]; then
  cmake -S . -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$linux_build" --parallel --target msapprox-cli

# The window and the benchmarks take their defaults (bench/ leaves itself out of a cross build);
# -U drops the values that a folder configured by an earlier version of this script still holds.
cmake -S . -B "$windows_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -UMSAPPROX_BUILD_GUI -UMSAPPROX_BUILD_BENCH \
  -DMSAPPROX_LINUX_CLI="$linux_build/cli/msapprox-cli"

# The window tests run in display slots, each test in one slot and each slot with one test at a
# time (tests/ui/win32/window-slot.sh): an X display with its window manager, and a Wine prefix
# with its Wine server, of its own. Tests in different slots run side by side, which shortens the
# chain of window tests most under a tracer, where every system call of the serial chain waited
# for the tracer. MSAPPROX_WINDOW_SLOTS sets their number (4 at most by default, one a core). On a
# DISPLAY of the caller's own there is one slot, on that display.
if [[ -n ${DISPLAY:-} ]]; then
  slot_count=1
else
  cores=$(nproc)
  slot_count=${MSAPPROX_WINDOW_SLOTS:-$((cores < 4 ? cores : 4))}
fi
if ! [[ $slot_count =~ ^[0-9]+$ ]] || ((slot_count < 1)); then
  echo "MSAPPROX_WINDOW_SLOTS must be a number of 1 or more, not '$slot_count'" >&2
  exit 1
fi
slots_dir=$PWD/$windows_build/window-slots
mkdir -p "$slots_dir"
rm -f "$slots_dir"/*/display

# Everything started here is stopped at the end, each Wine server by its own prefix and each X
# server and window manager by its process: other runs use Xvfb and Wine on the machine too.
x_pids=()
server_prefixes=()
stop_all() {
  local prefix
  for prefix in "${server_prefixes[@]}"; do
    WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
  done
  ((${#x_pids[@]} == 0)) || kill "${x_pids[@]}" 2>/dev/null || true
  rm -f "$slots_dir"/*/display
}
trap stop_all EXIT

# X servers of the run's own: Xvfb picks a free display number and writes it to the file given,
# once it takes connections. A window manager runs on each too: without one Wine waits some 2
# seconds for every window it hides or destroys (each message box of the window tests), which
# made those tests take eight times as long. Each slot without a DISPLAY of the caller's has one,
# and the other Windows tests have one of their own (main): a program of another Wine server on
# a slot's display took the focus from that slot's window (seen: the degree window's field kept
# the focus that a click in the main window should take, for a minute, while the other tests ran
# on the first slot's display).
displays=(main)
for ((slot = 1; slot <= slot_count; slot++)); do
  mkdir -p "$slots_dir/$slot"
  if [[ -n ${DISPLAY:-} ]]; then
    echo "$DISPLAY" >"$slots_dir/$slot/display"
  else
    displays+=("$slot")
  fi
done
mkdir -p "$slots_dir/main"
for name in "${displays[@]}"; do
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$slots_dir/$name/display-number" \
    2>/dev/null &
  x_pids+=($!)
done
for name in "${displays[@]}"; do
  number_file=$slots_dir/$name/display-number
  for _ in $(seq 100); do
    [[ -s $number_file ]] && break
    sleep 0.1
  done
  [[ -s $number_file ]] || { echo "Xvfb did not start" >&2; exit 1; }
  echo ":$(cat "$number_file")" >"$slots_dir/$name/display"
  rm -f "$number_file"
  DISPLAY=$(cat "$slots_dir/$name/display") openbox --sm-disable </dev/null >/dev/null 2>&1 &
  x_pids+=($!)
done
DISPLAY=$(cat "$slots_dir/main/display")
export DISPLAY

# The toolchain file runs every Windows program with the same settings.
export WINEPREFIX=$PWD/$windows_build/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES=mscoree,mshtml=
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  echo "Creating the Wine prefix $WINEPREFIX"
  timeout 300 wineboot -i </dev/null >/dev/null 2>&1
fi
# One Wine server for each prefix for the whole build and test run, with Wine's background
# services started here with no terminal: started by the first test instead, they would hold that
# test's output open and each test would wait for them to quit. A server still running from
# creating the prefix is let quit first (a few seconds); one that stays from an interrupted run is
# used as it is.
timeout 30 wineserver -w </dev/null >/dev/null 2>&1 || true
# A slot's prefix is a copy of the build's, made while no server writes to it: a copy takes
# seconds where wineboot takes a minute, and works where it lies (the drive links in dosdevices
# are relative, or point to /). It is kept for the next run.
for ((slot = 1; slot <= slot_count; slot++)); do
  slot_prefix=$slots_dir/$slot/wineprefix
  if [[ ! -f $slot_prefix/system.reg ]]; then
    rm -rf "$slot_prefix"
    cp -a "$WINEPREFIX" "$slot_prefix"
  fi
done
start_server() {
  server_prefixes+=("$WINEPREFIX")
  wineserver -p </dev/null >/dev/null 2>&1 ||
    echo "Using the Wine server of $WINEPREFIX that is already running"
}
start_server
for ((slot = 1; slot <= slot_count; slot++)); do
  WINEPREFIX=$slots_dir/$slot/wineprefix start_server
done
# Their services start side by side, each slot's on the slot's display.
warm_ups=()
timeout 120 wine cmd /c exit </dev/null >/dev/null 2>&1 &
warm_ups+=($!)
for ((slot = 1; slot <= slot_count; slot++)); do
  WINEPREFIX=$slots_dir/$slot/wineprefix DISPLAY=$(cat "$slots_dir/$slot/display") \
    timeout 120 wine cmd /c exit </dev/null >/dev/null 2>&1 &
  warm_ups+=($!)
done
for pid in "${warm_ups[@]}"; do
  wait "$pid"
done

# CTest hands the slots out as the resource window_slots, one for each slot.
resource_spec=$slots_dir/resources.json
{
  echo '{"version": {"major": 1, "minor": 0}, "local": [{"window_slots": ['
  separator=
  for ((slot = 1; slot <= slot_count; slot++)); do
    echo "  $separator{\"id\": \"$slot\", \"slots\": 1}"
    separator=,
  done
  echo ']}]}'
} >"$resource_spec"

cmake --build "$windows_build" --parallel
timeout 1800 ctest --test-dir "$windows_build" --output-on-failure --parallel "$(nproc)" \
  --timeout 600 --resource-spec-file "$resource_spec"

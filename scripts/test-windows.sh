#!/usr/bin/env bash
# Builds everything for 64-bit Windows with mingw-w64 in build-windows/ (msapprox.exe, the native
# window, msapprox-cli.exe and the tests), and runs the tests there under Wine, the comparison of
# the Windows and the Linux msapprox-cli and the window's tests included. The window's tests need an
# X server for Wine's windows: without a DISPLAY one is started on Xvfb for the run. Installs what
# is missing first.
#
# The Linux msapprox-cli comes from the Linux build in $MSAPPROX_LINUX_BUILD (default build/,
# the folder scripts/test.sh uses); it is configured there if missing and brought up to date.
set -euo pipefail
cd "$(dirname "$0")/.."
MSAPPROX_WINDOWS=1 scripts/install-deps.sh

linux_build=${MSAPPROX_LINUX_BUILD:-build}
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
  -DMSAPPROX_LINUX_CLI="$PWD/$linux_build/cli/msapprox-cli"

# An X server of the run's own when there is none: Xvfb picks a free display number and writes it
# to the file given, once it takes connections. A window manager runs on it too: without one Wine
# waits some 2 seconds for every window it hides or destroys (each message box of the window
# tests), which made those tests take eight times as long.
x_pids=()
if [[ -z ${DISPLAY:-} ]]; then
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
  x_pids+=($!)
  trap 'kill "${x_pids[@]}" 2>/dev/null || true' EXIT
  for _ in $(seq 100); do
    [[ -s $display_file ]] && break
    sleep 0.1
  done
  export DISPLAY=:$(cat "$display_file")
  rm -f "$display_file"
  [[ $DISPLAY != : ]] || { echo "Xvfb did not start" >&2; exit 1; }
  openbox --sm-disable </dev/null >/dev/null 2>&1 &
  x_pids+=($!)
fi

# The toolchain file runs every Windows program with the same settings.
export WINEPREFIX=$PWD/$windows_build/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES=mscoree,mshtml=
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  echo "Creating the Wine prefix $WINEPREFIX"
  timeout 300 wineboot -i </dev/null >/dev/null 2>&1
fi
# One Wine server for the whole build and test run, with Wine's background services started here
# with no terminal: started by the first test instead, they would hold that test's output open
# and each test would wait for them to quit. A server still running from creating the prefix is
# let quit first (a few seconds); one that stays from an interrupted run is used as it is.
timeout 30 wineserver -w </dev/null >/dev/null 2>&1 || true
wineserver -p </dev/null >/dev/null 2>&1 || echo "Using the Wine server that is already running"
trap 'wineserver -k >/dev/null 2>&1 || true; kill "${x_pids[@]}" 2>/dev/null || true' EXIT
timeout 120 wine cmd /c exit </dev/null >/dev/null 2>&1

cmake --build "$windows_build" --parallel
timeout 1800 ctest --test-dir "$windows_build" --output-on-failure --parallel "$(nproc)" \
  --timeout 600

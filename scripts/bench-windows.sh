#!/usr/bin/env bash
# Times the native Windows window under Wine (bench/ui/win32): the heaviest run from the Start
# click to the painted chart, a zoom step, a readout move and the working set, on 4 cores with the
# engine's default threads and with one thread. Builds build-windows/ first (scripts/test-windows.sh
# configures it). Arguments: the repetitions of each figure (default 10). Without a DISPLAY the
# window is made on a private Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ -f build-windows/CMakeCache.txt ]] || { echo "run scripts/test-windows.sh first" >&2; exit 1; }
cmake --build build-windows --parallel --target win32_window_bench
export WINEPREFIX=$PWD/build-windows/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
bench=(wine build-windows/bench/ui/win32/win32_window_bench.exe "$@")
[[ -n ${DISPLAY:-} ]] || bench=(xvfb-run -a -s "-screen 0 1024x768x24" "${bench[@]}")
echo "4 cores (taskset -c 0-3):"
taskset -c 0-3 "${bench[@]}"
echo "4 cores, one engine thread (MSAPPROX_THREADS=1):"
MSAPPROX_THREADS=1 taskset -c 0-3 "${bench[@]}"

#!/usr/bin/env bash
# Builds everything and runs every test: in build/ (the window's 60-second soak among them), then
# again under the sanitizers with the fuzz target in build-sanitize/ (MSAPPROX_SANITIZERS=0 leaves
# that out), the programs without Qt under ThreadSanitizer in build-tsan/ (MSAPPROX_TSAN=0 leaves
# that out), and beside all of these the Windows build under Wine (MSAPPROX_WINDOWS=0 leaves that
# out). Installs what is missing first. Every part runs to its end; the command fails when any
# part did, and says which.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
# The tests and benchmarks turned on also in a build/ that scripts/run.sh configured without them.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DMSAPPROX_BUILD_TESTS=ON -DMSAPPROX_BUILD_BENCH=ON
cmake --build build --parallel

# The Windows part (its Wine prefix, its build and its tests under Wine) starts now and runs beside
# the Linux parts: its tests spend most of their time waiting on Wine and its window tests on one
# another, so that side by side the whole takes about as long as the longer of the two rather than
# their sum (and far less under a tracer such as strace, where every system call waits its turn).
# It needs build/'s msapprox-cli, which is built by now. Its output follows the Linux parts'.
windows_pid=
if [[ ${MSAPPROX_WINDOWS:-1} != 0 ]]; then
  windows_log=$(mktemp)
  # In a process group of its own, so that an interrupted run ends all of it (its X servers and
  # Wine server with it, by its own exit trap), and nothing when it has ended by itself.
  trap 'if [[ -n $windows_pid ]]; then kill -TERM -- -"$windows_pid" 2>/dev/null || true; fi
        rm -f "$windows_log"' EXIT
  setsid scripts/test-windows.sh >"$windows_log" 2>&1 </dev/null &
  windows_pid=$!
fi

failed=()
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)" || failed+=(Linux)
[[ ${MSAPPROX_SANITIZERS:-1} == 0 ]] || scripts/test-sanitizers.sh || failed+=(sanitizers)
[[ ${MSAPPROX_TSAN:-1} == 0 ]] || scripts/test-threads.sh || failed+=(ThreadSanitizer)
if [[ -n $windows_pid ]]; then
  windows_status=0
  wait "$windows_pid" || windows_status=$?
  windows_pid=
  echo "=== The Windows build and its tests under Wine (run beside the parts above)"
  cat "$windows_log"
  ((windows_status == 0)) || failed+=(Windows)
fi
if ((${#failed[@]} > 0)); then
  echo "scripts/test.sh: failed: ${failed[*]}" >&2
  exit 1
fi

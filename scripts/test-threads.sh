#!/usr/bin/env bash
# Builds the programs without Qt (engine, input, report, analysis, command, display, msapprox-cli
# and their tests) with Clang under ThreadSanitizer in build-tsan/ and runs their tests there. The
# window is left out: Debian's Qt is not built for the sanitizer, whose reports on Qt's own threads
# would then be false. Any report, in a test program or in a program a test starts, fails the run.
# Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
MSAPPROX_WINDOWS=0 scripts/install-deps.sh

source scripts/sanitizer-reports.sh

build=build-tsan
# MSAPPROX_JOBS: how many compilers and tests at once (default: every core).
jobs=${MSAPPROX_JOBS:-$(nproc)}
logs=$PWD/$build/sanitizer-reports
new_report_folder "$logs"
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:log_path=$logs/tsan

# The threads do the same work under every locale: the test programs run once, the cases that
# start a program under a named locale as they are.
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMSAPPROX_LOCALE_VARIANTS= -DMSAPPROX_SANITIZE_THREAD=ON -DMSAPPROX_BUILD_GUI=OFF -DMSAPPROX_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$jobs"

status=0
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 900 || status=$?
end_with_reports "$logs" "$status" ThreadSanitizer

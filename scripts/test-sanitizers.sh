#!/usr/bin/env bash
# Builds everything with Clang under AddressSanitizer (leak detection included) and
# UndefinedBehaviorSanitizer in build-sanitize/, with the libFuzzer target of the input texts,
# and runs every test there; the fuzz target runs for MSAPPROX_FUZZ_SECONDS (default 60) from
# its seed corpus. Any sanitizer report, in a test program or in a program a test starts, fails
# the run. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
MSAPPROX_WINDOWS=0 scripts/install-deps.sh

source scripts/sanitizer-reports.sh

build=build-sanitize
logs=$PWD/$build/sanitizer-reports
new_report_folder "$logs"
# LeakSanitizer cannot work under a tracer (strace, gdb): it stops the process with a fatal
# error. A traced run goes on without leak detection and says so.
leaks=1
if [[ $(awk '/^TracerPid:/ {print $2}' /proc/self/status) != 0 ]]; then
  echo "test-sanitizers: traced, so leak detection is off for this run" >&2
  leaks=0
fi
export ASAN_OPTIONS=detect_leaks=$leaks:halt_on_error=1:log_path=$logs/asan
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan-suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:log_path=$logs/ubsan

# The whole test programs run once more under ru_RU.UTF-8, the users' locale with its decimal
# comma, and not under de_DE.UTF-8 as well, as they do in build/.
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMSAPPROX_LOCALE_VARIANTS=ru_RU.UTF-8 -DMSAPPROX_SANITIZE=ON -DMSAPPROX_BUILD_FUZZ=ON -DMSAPPROX_BUILD_BENCH=OFF \
  -DMSAPPROX_FUZZ_SECONDS="${MSAPPROX_FUZZ_SECONDS:-60}"
cmake --build "$build" --parallel

export QT_QPA_PLATFORM=offscreen
status=0
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 900 || status=$?
end_with_reports "$logs" "$status" Sanitizer

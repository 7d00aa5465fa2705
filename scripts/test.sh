#!/usr/bin/env bash
# Builds everything and runs every test: in build/ (the window's 60-second soak among them), then
# again under the sanitizers with the fuzz target in build-sanitize/ (MSAPPROX_SANITIZERS=0 leaves
# that out), the programs without Qt under ThreadSanitizer in build-tsan/ (MSAPPROX_TSAN=0 leaves
# that out), then the Windows build under Wine (MSAPPROX_WINDOWS=0 leaves that out). Installs what
# is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
# The tests and benchmarks turned on also in a build/ that scripts/run.sh configured without them.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DMSAPPROX_BUILD_TESTS=ON -DMSAPPROX_BUILD_BENCH=ON
cmake --build build --parallel
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
[[ ${MSAPPROX_SANITIZERS:-1} == 0 ]] || scripts/test-sanitizers.sh
[[ ${MSAPPROX_TSAN:-1} == 0 ]] || scripts/test-threads.sh
[[ ${MSAPPROX_WINDOWS:-1} == 0 ]] || scripts/test-windows.sh

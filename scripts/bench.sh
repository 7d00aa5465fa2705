#!/usr/bin/env bash
# Builds and runs the benchmarks: the engine's, the analysis's, the command line's, then the
# window's (offscreen). Arguments go to each benchmark program, e.g. --benchmark_filter=BM_Run.
set -euo pipefail
cd "$(dirname "$0")/.."
MSAPPROX_WINDOWS=0 scripts/install-deps.sh
# The benchmarks turned on also in a build/ that scripts/run.sh configured without them.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DMSAPPROX_BUILD_BENCH=ON
cmake --build build --parallel --target engine_bench analysis_bench cli_bench window_bench save_bench
build/bench/engine/engine_bench "$@"
build/bench/analysis/analysis_bench "$@"
build/bench/cli/cli_bench "$@"
QT_QPA_PLATFORM=offscreen build/bench/ui/qt/window_bench "$@"
QT_QPA_PLATFORM=offscreen build/bench/ui/qt/save_bench "$@"

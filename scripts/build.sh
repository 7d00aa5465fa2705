#!/usr/bin/env bash
# Builds every target that cmake --install and cpack install, the programs, their manual pages
# and the changelog, in BUILD_DIR (default build/). A new folder is configured without the tests
# and the benchmarks, whose libraries scripts/run.sh does not install; one configured already
# keeps its settings (scripts/test.sh's build/ builds its tests too).
#
#   scripts/build.sh [BUILD_DIR]
#
# Ninja runs as many jobs as the machine has cores unless CMAKE_BUILD_PARALLEL_LEVEL says.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$source_dir/build}

options=()
if [[ ! -f $build_dir/CMakeCache.txt ]]; then
  options=(-DMSAPPROX_BUILD_TESTS=OFF -DMSAPPROX_BUILD_BENCH=OFF)
fi
cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${options[@]}"
cmake --build "$build_dir"

#!/usr/bin/env bash
# Builds msapprox and starts its window. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
MSAPPROX_WINDOWS=0 scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --parallel --target msapprox
exec build/app/msapprox "$@"

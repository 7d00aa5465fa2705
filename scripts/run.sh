#!/usr/bin/env bash
# Builds msapprox in build/ and starts its window. Installs what is missing first: what building
# and running the window needs, nothing of the test toolchain (scripts/test.sh installs that).
# Everything installable is built, so that cpack and cmake --install work in build/ afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
scripts/build.sh build
exec build/app/msapprox "$@"

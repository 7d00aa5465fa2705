#!/usr/bin/env bash
# Makes docs/screenshot.png from a real run of the window under Xvfb: the end-to-end test's run
# (a = -1, b = 1, N = 6, m = 10, trapezoid rule, Russian locale), typed in with xdotool; and
# docs/degree-chart.png, the window "Погрешность по степеням" after a run with a = -1, b = 1,
# N = 60, m = 2000 and Simpson's rule, degrees 1 to 500 (tests/ui/qt/e2e/AnalysisWindows.cpp).
# MSAPPROX_BUILD_DIR chooses the build folder (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${MSAPPROX_BUILD_DIR:-build}
MSAPPROX_WINDOWS=0 scripts/install-deps.sh
# The end-to-end tests' helpers are test targets: turned on also in a build/ that scripts/run.sh
# configured without them.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMSAPPROX_BUILD_TESTS=ON
cmake --build "$build" --parallel --target msapprox msapprox-cli e2e_clipboard_text \
  e2e_analysis_windows
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xvfb-run -a -s "-screen 0 1024x768x24" bash tests/ui/qt/e2e/EndToEnd.sh \
  "$build/app/msapprox" "$build/tests/ui/qt/e2e/e2e_clipboard_text" "$work" "$build/cli/msapprox-cli"
mkdir -p docs
cp "$work/window.png" docs/screenshot.png
echo "wrote docs/screenshot.png"
xvfb-run -a -s "-screen 0 1920x1080x24" bash tests/ui/qt/e2e/AnalysisWindows.sh \
  "$build/tests/ui/qt/e2e/e2e_analysis_windows" "$work"
cp "$work/degree.png" docs/degree-chart.png
echo "wrote docs/degree-chart.png"

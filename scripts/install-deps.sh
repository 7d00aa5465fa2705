#!/usr/bin/env bash
# Installs what msapprox needs on a Debian machine, by the set named:
#
#   scripts/install-deps.sh run     building every installable target, running the window and
#                                   making the Debian packages (scripts/run.sh)
#   scripts/install-deps.sh [test]  that and the test toolchain (scripts/test.sh, the default);
#                                   with MSAPPROX_WINDOWS=0 without mingw-w64 and Wine
#
# Safe to run again: it asks apt only for the packages that are missing.
set -euo pipefail

set_name=${1:-test}

# The compiler and the libraries of the build; help2man makes the manual pages; dpkg-dev gives the
# build Debian's flags (dpkg-buildflags) and cpack the packages' Depends (dpkg-shlibdeps, which
# cpack finds the programs for with file). The window's fonts and Qt's Russian texts are what the
# program needs at run time.
packages=(
  cmake ninja-build g++ pkg-config
  libcli11-dev nlohmann-json3-dev
  qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libgl-dev qt6-translations-l10n
  fonts-liberation fonts-comic-neue
  help2man dpkg-dev file
)
case $set_name in
  run) ;;
  test)
    packages+=(
      googletest libgtest-dev libgmock-dev libbenchmark-dev libboost-dev
      xvfb xauth xdotool x11-apps x11-utils openbox imagemagick poppler-utils
      locales
      dosfstools fusefat
      desktop-file-utils appstream lintian man-db bsdextrautils bash-completion
      clang libclang-rt-14-dev llvm-14
    )
    if [[ "${MSAPPROX_WINDOWS:-1}" != 0 ]]; then
      packages+=(g++-mingw-w64-x86-64-posix wine wine64)
    fi
    ;;
  *)
    echo "usage: $0 [run|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

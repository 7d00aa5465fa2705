#!/usr/bin/env bash
# Installs what building and testing msapprox needs on a Debian machine. Safe to run again:
# it asks apt only for the packages that are missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev nlohmann-json3-dev libboost-dev
  qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libgl-dev qt6-translations-l10n
  fonts-liberation fonts-comic-neue
  xvfb xauth xdotool x11-apps x11-utils openbox imagemagick poppler-utils
  locales
  dosfstools fusefat
  dpkg-dev file help2man desktop-file-utils appstream
  clang libclang-rt-14-dev llvm-14
)
if [[ "${MSAPPROX_WINDOWS:-1}" != 0 ]]; then
  packages+=(g++-mingw-w64-x86-64-posix wine wine64)
fi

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

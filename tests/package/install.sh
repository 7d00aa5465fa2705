#!/usr/bin/env bash
# The README's Install section as a user follows it once scripts/test.sh has built BUILD_DIR,
# into a folder FOLDER of its own, with HOME at FOLDER/home:
#
#   (cd build && cpack -G DEB)                  the packages go to FOLDER/build
#   sudo apt install ./build/msapprox-cli_*.deb ./build/msapprox_*.deb
#   cmake --install build --prefix ~/.local
#
# apt only simulates the installation (apt-get --simulate): it resolves the packages' Depends
# against the machine's archive and installs nothing. The other package tests check what is left
# in FOLDER. The packages are made from the build the tests run in, so the programs packaged are
# the ones tested, and the tests and benchmarks it also holds must not reach a package (the
# checks of the packages' files fail on anything extra). That scripts/run.sh's own build, which
# has no tests, still configures is checked in FOLDER/configure: the same configuration with the
# tests and benchmarks off, without building it again.
#
#   install.sh SOURCE_DIR BUILD_DIR FOLDER
set -euo pipefail
source_dir=$1 build_dir=$(realpath -- "$2") folder=$3

rm -rf "$folder"
mkdir -p "$folder/home" "$folder/build"
cd "$folder"
export HOME=$folder/home

if ! cmake -S "$source_dir" -B configure -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DMSAPPROX_BUILD_TESTS=OFF -DMSAPPROX_BUILD_BENCH=OFF >configure.log 2>&1; then
  tail -n 40 configure.log >&2
  echo "FAIL: a new folder without the tests does not configure as scripts/build.sh does it" >&2
  exit 1
fi

(cd "$build_dir" && cpack -G DEB -B "$folder/build")
# Without dpkg's lock, which a simulation run as root would otherwise fail on while another
# apt runs on the machine.
simulate=(apt-get install --simulate -o Debug::NoLocking=1)
"${simulate[@]}" ./build/msapprox-cli_*.deb ./build/msapprox_*.deb
# The command line alone, as a machine without a display takes it.
"${simulate[@]}" ./build/msapprox-cli_*.deb
cmake --install "$build_dir" --prefix ~/.local

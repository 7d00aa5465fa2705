#!/usr/bin/env bash
# The README's Install section as a user follows it after scripts/run.sh, in a new folder FOLDER:
# the build that scripts/run.sh makes (scripts/build.sh into FOLDER/build), then the section's
# commands word for word, with HOME at FOLDER/home:
#
#   (cd build && cpack -G DEB)
#   sudo apt install ./build/msapprox-cli_*.deb ./build/msapprox_*.deb
#   cmake --install build --prefix ~/.local
#
# apt only simulates the installation (apt-get --simulate): it resolves the packages' Depends
# against the machine's archive and installs nothing. The other package tests check what is left
# in FOLDER.
#
#   install.sh SOURCE_DIR FOLDER
set -euo pipefail
source_dir=$1 folder=$2

rm -rf "$folder"
mkdir -p "$folder/home"
cd "$folder"
export HOME=$folder/home

if ! "$source_dir/scripts/build.sh" build >build.log 2>&1; then
  tail -n 40 build.log >&2
  echo "FAIL: scripts/build.sh in a new folder" >&2
  exit 1
fi

(cd build && cpack -G DEB)
# Without dpkg's lock, which a simulation run as root would otherwise fail on while another
# apt runs on the machine.
simulate=(apt-get install --simulate -o Debug::NoLocking=1)
"${simulate[@]}" ./build/msapprox-cli_*.deb ./build/msapprox_*.deb
# The command line alone, as a machine without a display takes it.
"${simulate[@]}" ./build/msapprox-cli_*.deb
cmake --install build --prefix ~/.local

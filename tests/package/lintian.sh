#!/usr/bin/env bash
# Lintian on the two Debian packages that install.sh made in FOLDER/build, with every tag shown,
# informational and pedantic ones included: any tag fails the test. The packages gave none when
# this test was written; a tag that is right to keep would be overridden in the package, with
# its reason, not passed over here.
#
#   lintian.sh FOLDER
set -uo pipefail
folder=$(realpath -- "$1")
debs=("$folder"/build/*.deb)
# Lintian warns on its error stream when it runs as root, as the tests may.
tags=$(lintian --display-info --pedantic --display-experimental "${debs[@]}" 2>/dev/null)
status=$?
if [[ -n $tags || $status != 0 ]]; then
  echo "FAIL: lintian (exit $status):"$'\n'"$tags" >&2
  exit 1
fi

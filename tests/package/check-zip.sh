#!/usr/bin/env bash
# The Windows zip: cpack makes it from the cross build's folder into a temporary folder, where it
# is listed and unpacked; the msapprox-cli.exe inside runs, and the msapprox.exe beside it is a
# window program (the PE header's subsystem).
#
#   check-zip.sh CPACK BUILD_DIR VERSION WINDOWS_COMMAND...
#
# WINDOWS_COMMAND starts a Windows program, for example "env WINEPREFIX=... wine".
set -uo pipefail
cpack=$1 build=$2 version=$3
shift 3
windows=("$@")
source "$(dirname "$0")/package-common.sh"
make_package "$cpack" "$build" ZIP
top=msapprox-$version-win64
zip=$work/out/$top.zip
if [[ ! -f $zip ]]; then
  fail "no $top.zip; cpack made: $(ls "$work/out")"
  exit 1
fi

# The program, the README and the licence, and nothing else (no test programs, no libraries).
files=$(cd "$work" && cmake -E tar tf "$zip" | grep -v '/$' | sort)
expected=$(printf '%s\n' "$top/LICENSE.txt" "$top/README.md" "$top/bin/msapprox-cli.exe" \
  "$top/bin/msapprox.exe")
[[ $files == "$expected" ]] || fail "the zip holds:"$'\n'"$files"$'\n'"instead of:"$'\n'"$expected"

(cd "$work" && cmake -E tar xf "$zip")
cli=$work/$top/bin/msapprox-cli.exe
cmp -s "$work/$top/LICENSE.txt" "$(dirname "$0")/../../LICENSE" || fail "LICENSE.txt is not LICENSE"

# The known case of the Debian package's test: P(x) = 1/2 exactly on [-1/2, 1/2].
[[ $("${windows[@]}" "$cli" --version) == "msapprox-cli $version" ]] ||
  fail "msapprox-cli.exe --version: $("${windows[@]}" "$cli" --version)"
out=$(LC_ALL=C "${windows[@]}" "$cli" --a=-0.5 --b=0.5 --degree=1 --segments=1 --rule=trapezoid --json)
status=$?
[[ $status == 0 && $out == *'"status":"ok"'* && $out == *'"coefficients":["0x8p-4","0x0p+0"]'* ]] ||
  fail "the zip's msapprox-cli.exe on the known case: exit $status, $out"

# The subsystem field lies 0x5C bytes into the PE header, whose offset is at 0x3C: 2 is a window
# program, 3 a console one.
window=$work/$top/bin/msapprox.exe
pe=$(od -An -t u4 -j 60 -N 4 "$window" | tr -d ' ')
subsystem=$(od -An -t u2 -j $((pe + 0x5C)) -N 2 "$window" | tr -d ' ')
[[ $subsystem == 2 ]] || fail "the zip's msapprox.exe has subsystem ${subsystem:-none}, not a window's (2)"

[[ $failures == 0 ]]

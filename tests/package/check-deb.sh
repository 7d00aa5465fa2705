#!/usr/bin/env bash
# The two Debian packages that install.sh made in FOLDER/build: their control fields, exactly the
# files each holds (and together, what cmake --install put under FOLDER/home/.local), and, unpacked with dpkg -x (never into the system), the programs inside, the
# desktop entry, the metainfo and the icons. The packaged msapprox-cli must compute what the
# tested one (TESTED_CLI, of the build these tests belong to) computes, byte for byte.
#
#   check-deb.sh FOLDER VERSION APPSTREAM_ID TESTED_CLI
set -uo pipefail
folder=$(realpath -- "$1") version=$2 appstream_id=$3 tested_cli=$4
source "$(dirname "$0")/package-common.sh"

arch=$(dpkg --print-architecture)
cli_deb=$folder/build/msapprox-cli_${version}_$arch.deb
window_deb=$folder/build/msapprox_${version}_$arch.deb
for deb in "$cli_deb" "$window_deb"; do
  [[ -f $deb ]] || fail "no $(basename "$deb"); cpack made: $(cd "$folder/build" && ls -- *.deb)"
done
[[ $failures == 0 ]] || exit 1

# field DEB NAME
field() { dpkg-deb -f "$1" "$2"; }
# has_package LIST NAME: NAME is one of the packages of a Depends-style LIST.
has_package() {
  local entries entry
  IFS=, read -ra entries <<<"$1"
  for entry in "${entries[@]}"; do
    entry=${entry# }
    [[ ${entry%% *} == "$2" ]] && return 0
  done
  return 1
}

for deb in "$cli_deb" "$window_deb"; do
  [[ $(field "$deb" Version) == "$version" ]] || fail "$(basename "$deb") Version: $(field "$deb" Version)"
  [[ $(field "$deb" Source) == msapprox ]] || fail "$(basename "$deb") Source: $(field "$deb" Source)"
done
[[ $(field "$cli_deb" Package) == msapprox-cli ]] || fail "Package: $(field "$cli_deb" Package)"
[[ $(field "$window_deb" Package) == msapprox ]] || fail "Package: $(field "$window_deb" Package)"

# msapprox-cli: the C++ run-time and nothing of Qt, X, OpenGL or fonts. msapprox: Qt's libraries
# from the program, the fonts that stand in for the window's, Qt's Russian texts; msapprox-cli
# only suggested.
cli_depends=$(field "$cli_deb" Depends)
window_depends=$(field "$window_deb" Depends)
for package in libc6 libstdc++6; do
  has_package "$cli_depends" "$package" || fail "msapprox-cli's Depends lack $package: $cli_depends"
done
[[ ! $cli_depends =~ qt|font|libx|libgl|libegl ]] || fail "msapprox-cli depends on a window's library: $cli_depends"
for package in libc6 libqt6widgets6 libqt6charts6 libqt6svg6 fonts-comic-neue fonts-liberation \
  qt6-translations-l10n; do
  has_package "$window_depends" "$package" || fail "msapprox's Depends lack $package: $window_depends"
done
! has_package "$window_depends" msapprox-cli || fail "msapprox depends on msapprox-cli: $window_depends"
[[ $(field "$window_deb" Suggests) == msapprox-cli ]] ||
  fail "msapprox Suggests: $(field "$window_deb" Suggests)"

# Exactly these files in each package: nothing of the other's, no test program, no library. The
# completions lie in bash-completion's own folder.
completions=$(pkg-config --variable=completionsdir bash-completion)
completions=${completions#/}
icons=()
for size in 16 22 24 32 48 64 128 256; do
  icons+=("usr/share/icons/hicolor/${size}x$size/apps/msapprox.png")
done
expected_cli=(
  usr/bin/msapprox-cli
  "$completions/msapprox-cli"
  usr/share/doc/msapprox-cli/README.md usr/share/doc/msapprox-cli/changelog.gz
  usr/share/doc/msapprox-cli/copyright
  usr/share/man/man1/msapprox-cli.1.gz
)
expected_window=(
  usr/bin/msapprox
  usr/share/applications/msapprox.desktop
  "$completions/msapprox"
  usr/share/doc/msapprox/README.md usr/share/doc/msapprox/changelog.gz
  usr/share/doc/msapprox/copyright
  "${icons[@]}" usr/share/icons/hicolor/scalable/apps/msapprox.svg
  usr/share/man/man1/msapprox.1.gz
  "usr/share/metainfo/$appstream_id.metainfo.xml"
)
# check_files DEB EXPECTED...: the regular files of DEB are EXPECTED.
check_files() {
  local deb=$1
  shift
  local files expected
  files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | LC_ALL=C sort)
  expected=$(printf '%s\n' "$@" | LC_ALL=C sort)
  [[ $files == "$expected" ]] ||
    fail "$(basename "$deb") holds:"$'\n'"$files"$'\n'"instead of:"$'\n'"$expected"
}
check_files "$cli_deb" "${expected_cli[@]}"
check_files "$window_deb" "${expected_window[@]}"
installed=$(cd "$folder/home/.local" && find . -type f | sed 's|^\./|usr/|' | LC_ALL=C sort)
both=$(printf '%s\n' "${expected_cli[@]}" "${expected_window[@]}" | LC_ALL=C sort)
[[ $installed == "$both" ]] ||
  fail "cmake --install left under ~/.local:"$'\n'"$installed"$'\n'"instead of the packages' files:"$'\n'"$both"

root=$work/root
dpkg -x "$cli_deb" "$root"
dpkg -x "$window_deb" "$root"
share=$root/usr/share

# The programs inside run, with the version of the build. The known case: on [-1/2, 1/2], where
# f(+-1/2) = 1/2, one trapezoid segment gives the moments 1/2 and 0, and the Gram matrix is
# diag(1, 1/12), so the line is P(x) = 1/2 exactly.
cli=$root/usr/bin/msapprox-cli
[[ $("$cli" --version) == "msapprox-cli $version" ]] || fail "msapprox-cli --version: $("$cli" --version)"
window_version=$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/msapprox" --version 2>/dev/null)
[[ $window_version == "msapprox $version" ]] || fail "msapprox --version: $window_version"
out=$(LC_ALL=C "$cli" --a=-0.5 --b=0.5 --degree=1 --segments=1 --rule=trapezoid --json)
status=$?
[[ $status == 0 && $out == *'"status":"ok"'* && $out == *'"coefficients":["0x8p-4","0x0p+0"]'* ]] ||
  fail "the packaged msapprox-cli on the known case: exit $status, $out"

# The same bytes as the tested program: a heavy run with every point and figure, and a sweep.
for arguments in "--a=-1 --b=2 --degree=60 --segments=500 --rule=simpson --json --points --diagnostics" \
  "--a=-1 --b=1 --segments=200 --rule=trapezoid --sweep=1..80 --json"; do
  # shellcheck disable=SC2086
  LC_ALL=C "$cli" $arguments >"$work/packaged.out" 2>&1
  # shellcheck disable=SC2086
  LC_ALL=C "$tested_cli" $arguments >"$work/tested.out" 2>&1
  cmp -s "$work/packaged.out" "$work/tested.out" ||
    fail "the packaged msapprox-cli differs from the tested one on $arguments"
done

# The desktop entry and the metainfo pass their validators; the entry starts a program and names
# an icon that the package holds, and the metainfo's launchable is that entry (validate-tree).
entry=$share/applications/msapprox.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[[ -n $exec_name && -x $root/usr/bin/$exec_name ]] || fail "Exec=$exec_name is not in /usr/bin"
icon_name=$(sed -n 's/^Icon=//p' "$entry")
[[ $icon_name == msapprox ]] || fail "Icon=$icon_name, the icons are msapprox.png and .svg"
for png in "${icons[@]}"; do
  size=${png#usr/share/icons/hicolor/}
  size=${size%%/*}
  [[ $(identify -format %wx%h "$root/$png") == "$size" ]] || fail "/$png is not $size pixels"
done
for package in msapprox msapprox-cli; do
  grep -q '^License: GPL-3.0-or-later$' "$share/doc/$package/copyright" ||
    fail "$package's copyright file names no GPL-3.0-or-later licence"
done

[[ $failures == 0 ]]

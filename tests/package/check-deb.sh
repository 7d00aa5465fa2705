#!/usr/bin/env bash
# The Debian package: cpack makes it from the build folder into a temporary folder, dpkg -x unpacks
# it there (never into the system), and the programs, the desktop entry, the metainfo, the icons
# and the manual pages found inside are checked.
#
#   check-deb.sh CPACK BUILD_DIR VERSION APPSTREAM_ID
set -uo pipefail
cpack=$1 build=$2 version=$3 appstream_id=$4
source "$(dirname "$0")/package-common.sh"
make_package "$cpack" "$build" DEB
deb=$work/out/msapprox_${version}_$(dpkg --print-architecture).deb
if [[ ! -f $deb ]]; then
  fail "no $(basename "$deb"); cpack made: $(ls "$work/out")"
  exit 1
fi

# The control fields: the project's name and version; Depends from the shared libraries, plus the
# fonts that stand in for the window's.
[[ $(dpkg-deb -f "$deb" Package) == msapprox ]] || fail "Package: $(dpkg-deb -f "$deb" Package)"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "Version: $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libqt6charts6 libqt6widgets6 fonts-comic-neue fonts-liberation; do
  [[ ", $depends," =~ [\ ,]$package[\ ,] ]] || fail "Depends lacks $package: $depends"
done

root=$work/root
dpkg -x "$deb" "$root"
share=$root/usr/share
icon_sizes=(16 22 24 32 48 64 128 256)
expected=(
  usr/bin/msapprox usr/bin/msapprox-cli
  usr/share/applications/msapprox.desktop
  "usr/share/metainfo/$appstream_id.metainfo.xml"
  usr/share/icons/hicolor/scalable/apps/msapprox.svg
  usr/share/man/man1/msapprox.1.gz usr/share/man/man1/msapprox-cli.1.gz
  usr/share/doc/msapprox/copyright usr/share/doc/msapprox/changelog.gz
)
for size in "${icon_sizes[@]}"; do
  expected+=("usr/share/icons/hicolor/${size}x$size/apps/msapprox.png")
done
for path in "${expected[@]}"; do
  [[ -f $root/$path ]] || fail "the package lacks /$path"
done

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

# The desktop entry and the metainfo pass their validators; the entry starts a program and names
# an icon that the package holds, and the metainfo's launchable is that entry (validate-tree).
entry=$share/applications/msapprox.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[[ -n $exec_name && -x $root/usr/bin/$exec_name ]] || fail "Exec=$exec_name is not in /usr/bin"
icon_name=$(sed -n 's/^Icon=//p' "$entry")
[[ $icon_name == msapprox ]] || fail "Icon=$icon_name, the icons are msapprox.png and .svg"
for size in "${icon_sizes[@]}"; do
  png=$share/icons/hicolor/${size}x$size/apps/msapprox.png
  [[ -f $png && $(identify -format %wx%h "$png") == "${size}x$size" ]] ||
    fail "the ${size}x$size icon is not $size pixels square"
done

# The manual pages come from the packaged programs' own --help and --version.
for program in msapprox msapprox-cli; do
  header=$(zcat "$share/man/man1/$program.1.gz" | grep -m1 '^\.TH')
  [[ $header == *"\"$program $version\""* ]] || fail "$program(1) header: $header"
done
zcat "$share/man/man1/msapprox-cli.1.gz" | grep -q -- '-rule' || fail "msapprox-cli(1) lacks --rule"
zcat "$share/man/man1/msapprox.1.gz" | grep -q -- '-save\\-image' || fail "msapprox(1) lacks --save-image"
grep -q '^License: GPL-3.0-or-later$' "$share/doc/msapprox/copyright" ||
  fail "the copyright file names no GPL-3.0-or-later licence"

[[ $failures == 0 ]]

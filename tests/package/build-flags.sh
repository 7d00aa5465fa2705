#!/usr/bin/env bash
# Debian's build flags (cmake/DebianBuildFlags.cmake), on folders configured for this test alone
# (the engine and msapprox-cli, not built): every compile command carries each of the flags
# dpkg-buildflags gives with hardening=+all, and the project's -ffp-contract=off and
# -fno-fast-math after them; every link, the linker's flags. Flags that would change the
# arithmetic, added the way Debian lets a builder add flags (DEB_CXXFLAGS_MAINT_APPEND), are left
# out with a warning.
#
#   build-flags.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
source "$(dirname "$0")/package-common.sh"

# configure FOLDER: configures the source in FOLDER with its output in FOLDER.log.
configure() {
  cmake -S "$source_dir" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMSAPPROX_BUILD_GUI=OFF \
    -DMSAPPROX_BUILD_TESTS=OFF -DMSAPPROX_BUILD_BENCH=OFF >"$1.log" 2>&1 ||
    { cat "$1.log" >&2; fail "configuring $1"; exit 1; }
}
# The compile commands of a configured FOLDER, one a line.
compile_commands() { sed -n 's/^ *"command": "\(.*\)",$/\1/p' "$1/compile_commands.json"; }

flags() {
  (cd "$source_dir" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1")
}
read -ra debian <<<"$(flags CPPFLAGS) $(flags CXXFLAGS)"
read -ra linker <<<"$(flags LDFLAGS)"
[[ " ${debian[*]} " == *" -D_FORTIFY_SOURCE="* && " ${linker[*]} " == *" -Wl,-z,now "* ]] ||
  fail "dpkg-buildflags gives no hardening: ${debian[*]} / ${linker[*]}"

configure "$work/plain"
commands=$(compile_commands "$work/plain")
[[ -n $commands ]] || fail "no compile commands in $work/plain"
while IFS= read -r command; do
  for flag in "${debian[@]}"; do
    [[ " $command " == *" $flag "* ]] || fail "$flag missing: $command"
  done
  # The project's flags have the last word on the arithmetic.
  rest=${command##*-ffp-contract=}
  [[ $rest == off\ -fno-fast-math* && ! $rest =~ \ -(ffast-math|Ofast)\  ]] ||
    fail "-ffp-contract=off -fno-fast-math is not the last word on the arithmetic: $command"
done <<<"$commands"
links=$(grep -E '^ *LINK_FLAGS = ' "$work/plain/build.ninja")
[[ -n $links ]] || fail "no link in $work/plain/build.ninja"
while IFS= read -r link; do
  for flag in "${linker[@]}"; do
    [[ " $link " == *" $flag "* ]] || fail "$flag missing from a link: $link"
  done
done <<<"$links"

DEB_CXXFLAGS_MAINT_APPEND="-ffast-math -ffp-contract=fast -fno-trapping-math" configure "$work/fast"
for flag in -ffast-math -ffp-contract=fast -fno-trapping-math; do
  ! compile_commands "$work/fast" | grep -q -- " $flag " || fail "$flag reached a compile command"
  grep -q -- "$flag" "$work/fast.log" || fail "no warning names the $flag left out"
done

[[ $failures == 0 ]]

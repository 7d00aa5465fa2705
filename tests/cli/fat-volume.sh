#!/usr/bin/env bash
# msapprox-cli writing its CSV file on a FAT volume, which keeps no permission bits (fchmod fails
# there): a new file is written, and an existing one is replaced although its mode cannot be
# copied, with nothing else left in the folder. The volume is an image made by mkfs.vfat and
# mounted through fusefat; exits 77, which CTest counts as skipped, with the reason where the
# machine has neither or cannot mount it.
#
#   fat-volume.sh MSAPPROX_CLI
set -uo pipefail
cli=$1

skip() {
  echo "skipped: $*"
  exit 77
}
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

command -v mkfs.vfat >/dev/null || skip "no mkfs.vfat (Debian package dosfstools)"
command -v fusefat >/dev/null || skip "no fusefat (Debian package fusefat)"
[[ -c /dev/fuse ]] || skip "no /dev/fuse: this machine runs no FUSE file systems"

work=$(mktemp -d)
fat=$work/fat
unmount() {
  fusermount -u "$fat" 2>/dev/null || umount "$fat" 2>/dev/null || true
}
trap 'unmount; rm -rf "$work"' EXIT
truncate -s 8M "$work/fat.img"
mkfs.vfat "$work/fat.img" >/dev/null || skip "mkfs.vfat cannot make an image here"
mkdir "$fat"
# rw+: fusefat mounts read-only unless told.
fusefat -o rw+ "$work/fat.img" "$fat" >"$work/mount.log" 2>&1 ||
  skip "fusefat cannot mount here: $(tail -n 1 "$work/mount.log")"
mountpoint -q "$fat" || skip "fusefat mounted nothing"

run=(--a=-1 --b=2 --degree=7 --segments=30 --rule=simpson)
LC_ALL=C "$cli" "${run[@]}" --csv - >"$work/expected.csv" 2>/dev/null ||
  fail "the CSV on standard output"
# fusefat refuses every chmod; were it to take them, the replacement would test less.
printf 'probe\n' >"$fat/probe"
chmod 600 "$fat/probe" 2>/dev/null && echo "note: this FAT volume takes permission bits"
rm -f "$fat/probe"

printf 'old\n' >"$fat/old.csv"
for target in new.csv old.csv new.csv; do
  if ! out=$(LC_ALL=C "$cli" "${run[@]}" --csv "$fat/$target" 2>&1 >/dev/null); then
    fail "$target: $out"
  elif ! cmp -s "$work/expected.csv" "$fat/$target"; then
    fail "$target does not hold the CSV"
  fi
done
entries=$(ls -A "$fat" | tr '\n' ' ')
[[ $entries == "new.csv old.csv " ]] || fail "the folder holds: $entries"

if ((failures > 0)); then
  echo "$failures failed"
  exit 1
fi
echo "passed: a new and an existing file written on FAT"

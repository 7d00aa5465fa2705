# What both package checks share, sourced by them: a temporary folder removed at the end, failures
# counted by fail, and make_package, which runs cpack for a generator in the build folder.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# make_package CPACK BUILD_DIR GENERATOR: the package into $work/out; on failure cpack's output
# and the end of the check.
make_package() {
  if ! (cd "$2" && "$1" -G "$3" -B "$work/out") >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack -G $3 failed"
    exit 1
  fi
}

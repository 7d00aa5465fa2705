#!/usr/bin/env bash
# Runs every line of a case table through the Linux and the Windows msapprox-cli with
# --json --points and fails unless both give the same exit status and the same bytes on stdout.
#
#   compare-cli.sh CASES LINUX_CLI WINDOWS_COMMAND...
#
# WINDOWS_COMMAND is the command that starts the Windows program, for example
# "env WINEPREFIX=... wine msapprox-cli.exe". Both run under the C locale unless a run's
# arguments begin with NAME=value words, which both programs get as environment: LC_ALL=de_DE.UTF-8
# gives a decimal comma. A locale the build machine lacks is compiled for the Linux program into a
# private folder (localedef, Debian package locales); Wine takes the locale's name as it stands.
set -uo pipefail

if [[ $# -lt 3 ]]; then
  echo "usage: $0 CASES LINUX_CLI WINDOWS_COMMAND..." >&2
  exit 2
fi
cases=$1
linux=$2
shift 2
windows=("$@")
if [[ ! -x $linux ]]; then
  echo "FAIL: no Linux msapprox-cli at '$linux'" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

# The fields of the first line of a JSON report that tell its outcome.
outcome() {
  local report=$1
  case $(head -c 200 "$report") in
    '{"status":"ok",'*) echo ok ;;
    '{"status":"input-error",'*) echo input-error ;;
    '{"status":"refused",'*) echo refused ;;
    '{"status":"fault","message":"Invalid floating point operation."'*) echo invalid ;;
    '{"status":"fault","message":"Floating point division by zero."'*) echo zero-divide ;;
    '{"status":"fault","message":"Floating point overflow."'*) echo overflow ;;
    *) echo unknown ;;
  esac
}

# Where two outputs part, with some bytes of each from shortly before that point.
difference() {
  local at
  at=$(cmp "$1" "$2" 2>/dev/null | grep -o 'char [0-9]*' | cut -d' ' -f2)
  if [[ -z $at ]]; then
    echo "one output ends early: $(wc -c <"$1") bytes on Linux, $(wc -c <"$2") on Windows"
    return
  fi
  local from=$((at > 40 ? at - 40 : 1))
  echo "outputs part at byte $at"
  echo "      Linux:   $(tail -c "+$from" "$1" | head -c 80 | od -An -c | tr -s ' \n' ' ')"
  echo "      Windows: $(tail -c "+$from" "$2" | head -c 80 | od -An -c | tr -s ' \n' ' ')"
}

# Makes the locale named in LC_ALL=NAME available to the Linux program; prints the LOCPATH
# setting it needs, if any.
linux_locale() {
  local name=${1#LC_ALL=}
  local normalized=${name/.UTF-8/.utf8}
  if locale -a 2>/dev/null | grep -qx -e "$name" -e "$normalized"; then return 0; fi
  if [[ ! -d $work/locales/$name ]]; then
    mkdir -p "$work/locales"
    localedef -i "${name%%.*}" -f UTF-8 "$work/locales/$name" >/dev/null 2>&1 ||
      [[ -d $work/locales/$name ]] || return 1
  fi
  echo "LOCPATH=$work/locales"
}

runs=0
failures=0
while IFS= read -r line; do
  [[ -z ${line//[[:space:]]/} || $line == \#* ]] && continue
  runs=$((runs + 1))
  expected=${line%%[[:space:]]*}
  words=${line#"$expected"}
  words=${words#"${words%%[![:space:]]*}"}
  # The table is this project's own file: its quoting is shell quoting.
  eval "args=($words)"
  environment=()
  linuxEnvironment=()
  problem=""
  while [[ ${#args[@]} -gt 0 && ${args[0]} =~ ^[A-Z_]+= ]]; do
    environment+=("${args[0]}")
    if [[ ${args[0]} == LC_ALL=* ]]; then
      if ! setting=$(linux_locale "${args[0]}"); then
        problem="the Linux program cannot have the locale of ${args[0]} (localedef failed)"
      elif [[ -n $setting ]]; then
        linuxEnvironment+=("$setting")
      fi
    fi
    args=("${args[@]:1}")
  done
  env "${environment[@]}" "${linuxEnvironment[@]}" "$linux" "${args[@]}" --json --points \
    >"$work/linux.json" 2>"$work/linux.err"
  linuxStatus=$?
  env "${environment[@]}" "${windows[@]}" "${args[@]}" --json --points \
    >"$work/windows.json" 2>"$work/windows.err"
  windowsStatus=$?
  got=$(outcome "$work/linux.json")
  if [[ -n $problem ]]; then
    :
  elif [[ $got != "$expected" ]]; then
    problem="the Linux run gives '$got', the table expects '$expected'"
  elif [[ $linuxStatus != "$windowsStatus" ]]; then
    problem="exit status $linuxStatus on Linux, $windowsStatus on Windows"
  elif ! cmp -s "$work/linux.json" "$work/windows.json"; then
    problem=$(difference "$work/linux.json" "$work/windows.json")
  fi
  if [[ -n $problem ]]; then
    failures=$((failures + 1))
    echo "FAIL: $words"
    echo "      $problem"
    head -c 300 "$work/windows.err" | sed 's/^/      windows stderr: /'
  else
    printf 'ok    %-12s %s (%s bytes)\n' "$expected" "$words" \
      "$(wc -c <"$work/linux.json")"
  fi
done <"$cases"

if [[ $runs -eq 0 ]]; then
  echo "FAIL: no runs in $cases" >&2
  exit 1
fi
echo "$((runs - failures)) of $runs runs give the same output on Linux and Windows"
[[ $failures -eq 0 ]]

#!/usr/bin/env bash
# The manual pages that install.sh installed under FOLDER/home/.local: man finds them through the
# programs' folder on PATH; groff formats them without a warning (man --warnings, as lintian
# runs it) and lexgrog reads their NAME line; they have the sections a reader looks for, in
# order. What the pages say is checked against the installed programs: every option they name
# outside OPTIONS (which help2man takes from --help) is an option of the program named, every
# member of msapprox-cli's JSON and each of its CSV header lines is in OUTPUT, and every example
# runs and writes the file it names.
#
#   man-pages.sh FOLDER VERSION
set -uo pipefail
folder=$(realpath -- "$1") version=$2
source "$(dirname "$0")/package-common.sh"

export HOME=$folder/home
prefix=$HOME/.local
export PATH=$prefix/bin:$PATH
unset MANPATH
export QT_QPA_PLATFORM=offscreen

declare -A sections=(
  [msapprox-cli]="NAME|SYNOPSIS|DESCRIPTION|OPTIONS|OUTPUT|EXIT STATUS|ENVIRONMENT|EXAMPLES|SEE ALSO"
  [msapprox]="NAME|SYNOPSIS|DESCRIPTION|OPTIONS|THE WINDOW|EXIT STATUS|ENVIRONMENT|EXAMPLES|SEE ALSO"
)

# The long options of a program, one a line, as its --help lists them (the first on each line).
options_of() {
  "$1" --help | sed -nE 's/^[[:blank:]]+(-[[:alnum:]],)?(--[[:alnum:]][[:alnum:]-]*).*/\2/p'
}
declare -A known
for program in msapprox-cli msapprox; do
  known[$program]=$(options_of "$program")
  [[ -n ${known[$program]} ]] || fail "$program --help lists no options"
done

# The text of section NAME of a formatted page (from a heading line to the next).
section() { awk -v name="$2" '/^[A-Z][A-Z ]*$/ { inside = ($0 == name); next } inside' <<<"$1"; }

for program in msapprox-cli msapprox; do
  page=$(man -w "$program" 2>&1)
  if [[ $page != "$prefix/share/man/man1/$program.1.gz" ]]; then
    fail "man -w $program found $page, not the page under $prefix"
    continue
  fi

  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "$program(1): groff warns:"$'\n'"$warnings"
  whatis=$(lexgrog "$page")
  [[ $? == 0 && $whatis == "$page: \"$program - "* ]] || fail "lexgrog $program(1): $whatis"
  header=$(zcat "$page" | grep -m1 '^\.TH')
  [[ $header == *"\"$program $version\""* ]] || fail "$program(1) header: $header"

  # Wide enough that no line breaks, so that nothing is hyphenated.
  text=$(LC_ALL=C.UTF-8 MANWIDTH=1000 man -E UTF-8 -l "$page" 2>/dev/null | col -b)
  headings=$(grep -E '^[A-Z][A-Z ]*$' <<<"$text" | paste -sd '|')
  [[ $headings == "${sections[$program]}" ]] ||
    fail "$program(1) sections: $headings, not ${sections[$program]}"

  # Each option after a program's name on a line belongs to that program, else to the page's.
  while IFS= read -r line; do
    owner=$program
    for token in $(grep -oE -- 'msapprox-cli|msapprox|--[[:alnum:]][[:alnum:]-]*' <<<"$line"); do
      if [[ $token != --* ]]; then
        owner=$token
      elif ! grep -qxF -- "$token" <<<"${known[$owner]}"; then
        fail "$program(1) names $token, which $owner --help does not list: $line"
      fi
    done
  done < <(awk '/^[A-Z][A-Z ]*$/ { options = ($0 == "OPTIONS"); next } !options' <<<"$text")

  # The examples, joined where a line ends in "\", run in a folder of their own; a window's start
  # (a command without options) is left out.
  examples=$work/examples-$program
  mkdir -p "$examples"
  commands=$(section "$text" EXAMPLES | sed -E 's/^[[:blank:]]+//' |
    sed -e ':a' -e '/\\$/N; s/\\\n[[:blank:]]*//; ta' | grep -E '^msapprox(-cli)? .*--')
  [[ -n $commands ]] || fail "$program(1) shows no example to run"
  while IFS= read -r command; do
    [[ -n $command ]] || continue
    output=$(cd "$examples" && bash -c "$command" 2>&1 >/dev/null)
    status=$?
    [[ $status == 0 ]] || fail "$program(1)'s example exits with $status: $command"$'\n'"$output"
    for file in $(grep -oE '(> |--csv |--save-image )[^ ]+' <<<"$command" | sed -E 's/^[^ ]+ //'); do
      [[ -s $examples/$file ]] || fail "$program(1)'s example writes no $file: $command"
    done
  done <<<"$commands"

  if [[ $program == msapprox-cli ]]; then
    output_section=$(section "$text" OUTPUT)
    run=(--a=-1 --b=1 --degree=4 --segments=10 --rule=simpson)
    json=$(msapprox-cli "${run[@]}" --json --points --diagnostics
      msapprox-cli --a=1 --b=0 --rule=simpson --json
      msapprox-cli "${run[@]}" --sweep=1..3 --json)
    for member in $(grep -oE '"[[:alnum:]_]+":' <<<"$json" | tr -d '":' | sort -u); do
      grep -qw -- "$member" <<<"$output_section" ||
        fail "msapprox-cli(1)'s OUTPUT does not describe the JSON member $member"
    done
    for command in "--csv $work/run.csv" "--sweep=1..3 --csv $work/sweep.csv" \
      "--coefficients-csv $work/coefficients.csv"; do
      # shellcheck disable=SC2086
      msapprox-cli "${run[@]}" $command >/dev/null
      csv_header=$(head -n 1 "${command##* }")
      grep -qxE "[[:blank:]]*$csv_header" <<<"$output_section" ||
        fail "msapprox-cli(1)'s OUTPUT does not show the CSV header $csv_header"
    done
  fi
done

[[ $failures == 0 ]]

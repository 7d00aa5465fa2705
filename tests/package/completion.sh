#!/usr/bin/env bash
# The bash completion that install.sh installed under FOLDER/home/.local, as an interactive bash
# with bash-completion meets it: its loader finds the script by the program's name (complete -p
# shows it afterwards), and a scripted completion of each line in the table below gives the words
# listed (sorted; "*" for every long option that --help lists, "FILES" for every name in the
# folder). The line is split as bash splits it for completion, "=" a word of its own. Every rule
# name offered is one that msapprox-cli takes.
#
#   completion.sh FOLDER
set -uo pipefail
folder=$(realpath -- "$1")
source "$(dirname "$0")/package-common.sh"

export HOME=$folder/home
export PATH=$HOME/.local/bin:$PATH
# bash-completion's defaults: it looks in ~/.local/share first.
unset BASH_COMPLETION_USER_DIR XDG_DATA_HOME XDG_DATA_DIRS
files=$work/files
mkdir -p "$files/sub"
touch "$files/run.csv" "$files/chart.png"

cases=(
  "msapprox-cli --|*"
  "msapprox-cli --ru|--rule"
  "msapprox-cli --rule |simpson trapezoid"
  "msapprox-cli --rule s|simpson"
  "msapprox-cli --rule=t|trapezoid"
  "msapprox-cli --csv |FILES"
  "msapprox-cli --csv=|FILES"
  "msapprox-cli --csv su|sub"
  "msapprox-cli --a |"
  "msapprox-cli --degree=|"
  "msapprox-cli --sweep |"
  "msapprox-cli --json --p|--points"
  "msapprox-cli --json=|"
  "msapprox --|*"
  "msapprox --s|--save-image --segments --size"
  "msapprox --rule |simpson trapezoid"
  "msapprox --save-image |FILES"
  "msapprox --save-image=ch|chart.png"
  "msapprox --size |"
)

# Runs in the shell that completes: loads each program's completion as bash-completion does on
# the first Tab, then prints "LINE|WORDS" for each line given on standard input.
complete_lines() {
  cd "$files" || exit 1
  source /usr/share/bash-completion/bash_completion
  for program in msapprox-cli msapprox; do
    _completion_loader "$program"
    complete -p "$program" >&2 || echo "no completion for $program" >&2
  done
  while IFS= read -r line; do
    local spaced=${line//=/ = }
    read -ra COMP_WORDS <<<"$spaced"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    local function
    function=$(complete -p "${COMP_WORDS[0]}" 2>/dev/null | sed -nE 's/.* -F ([^ ]+) .*/\1/p')
    [[ -n $function ]] &&
      "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s|%s\n' "$line" "$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | xargs)"
  done
}
export -f complete_lines
export files
mapfile -t results < <(printf '%s\n' "${cases[@]%%|*}" | bash -c complete_lines 2>"$work/loaded")
grep -q -- '-F _msapprox msapprox-cli$' "$work/loaded" &&
  grep -q -- '-F _msapprox msapprox$' "$work/loaded" ||
  fail "bash-completion did not load the completions from $HOME/.local:"$'\n'"$(cat "$work/loaded")"

# The long options as --help lists them (the first on each line), and the folder's names.
options_of() {
  QT_QPA_PLATFORM=offscreen "$1" --help 2>/dev/null |
    sed -nE 's/^[[:blank:]]+(-[[:alnum:]],)?(--[[:alnum:]][[:alnum:]-]*).*/\2/p' |
    LC_ALL=C sort | xargs
}
all_files=$(cd "$files" && printf '%s\n' * | LC_ALL=C sort | xargs)
for i in "${!cases[@]}"; do
  line=${cases[i]%%|*} expected=${cases[i]#*|}
  case $expected in
    "*") expected=$(options_of "${line%% *}") ;;
    FILES) expected=$all_files ;;
  esac
  result=${results[i]-}
  words=${result#*|}
  [[ ${result%%|*} == "$line" && $words == "$expected" ]] ||
    fail "completing '$line' gives '$words', not '$expected'"
done

rules=
for result in "${results[@]}"; do
  [[ ${result%%|*} == "msapprox-cli --rule " ]] && rules=${result#*|}
done
for rule in $rules; do
  msapprox-cli --a=0 --b=1 --rule="$rule" >/dev/null || fail "msapprox-cli refuses the rule $rule it completes"
done

[[ $failures == 0 ]]

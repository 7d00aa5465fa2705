# Sourced by the sanitizer test scripts. A sanitizer's reports go to files, one a process, so that
# none is lost in a program whose output a test reads or whose exit status it does not look at;
# the programs the build itself runs (the manual pages come from their --help) count too.
#
#   new_report_folder FOLDER         empties FOLDER for this run's reports
#   end_with_reports FOLDER STATUS NAME
#                                    prints every report in FOLDER and exits with 1 if there is
#                                    one ("NAME reports: COUNT" on standard error), else with
#                                    STATUS (ctest's)

new_report_folder() {
  rm -rf "$1"
  mkdir -p "$1"
}

end_with_reports() {
  local reports=("$1"/*)
  if [[ -e ${reports[0]} ]]; then
    local report
    for report in "${reports[@]}"; do
      echo "=== $report"
      cat "$report"
    done
    echo "$3 reports: ${#reports[@]}" >&2
    exit 1
  fi
  exit "$2"
}

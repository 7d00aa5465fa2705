#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "cli/CliOptions.h"

namespace msapprox {

// "FROM..TO" with 1 <= FROM <= TO <= 500, both decimal; nothing for any other text.
std::optional<std::pair<std::int32_t, std::int32_t>> ParseDegreeRange(const std::string& text);

// --sweep: the input check on the texts (the degree text is not read), then the error against the
// degree for every degree of the range. Prints one JSON object {"status": "ok", "sweep": [rows],
// "format_version": 1} with --json (the check's outcome as a run's report when it fails), else a
// table; writes the rows to the CSV file when one is given. A failed check is also reported on
// stderr (OutcomeReason). Returns the exit status: 0 the sweep completed (rows may hold
// faults), 1 input error or refusal, 2 a CSV file that cannot be written, 3 a fault in the check.
int RunSweepCommand(const TCliOptions& options, const std::string& decimalSeparator);

}  // namespace msapprox

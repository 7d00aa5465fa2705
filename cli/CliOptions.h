#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "input/CheckInput.h"

namespace msapprox {

struct TCliOptions {
  TInputTexts Texts;
  bool Json = false;
  bool Points = false;
  std::optional<std::string> CsvPath;
  // --coefficients-csv FILE: the coefficients as the details window saves them.
  std::optional<std::string> CoefficientsCsvPath;
  bool Diagnostics = false;
  // --sweep FROM..TO: the degrees of the error against the degree.
  std::optional<std::pair<std::int32_t, std::int32_t>> Sweep;
};

struct TParsedCommandLine {
  std::optional<TCliOptions> Options;  // empty when the program should end with ExitStatus
  int ExitStatus = 0;                  // 0 after --help or --version, 2 for a usage error
};

// Reads the command line with CLI11. Help and the version are printed here on standard output,
// usage errors on standard error as "msapprox-cli: WHAT".
TParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace msapprox

#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "StartCommand.h"

namespace msapprox {

// Exit status of the command line for an outcome: 0 the run completed, 1 input error or refusal,
// 3 floating-point fault (2 is left to usage errors).
int ExitStatus(TRunStatus status);

// The outcome as one JSON object: status, message and, when a run started, degree, segments,
// both curves (counts, with their points when withPoints), coefficients, error_figure and
// error_text. Doubles are written so that they read back as the same double; extended values as
// hexadecimal floating strings. The error text uses decimalSeparator.
nlohmann::ordered_json JsonReport(const TStartOutcome& outcome, bool withPoints,
                                  const std::string& decimalSeparator);

// A short English summary for people: status, message, counts of points and the error field.
std::string SummaryReport(const TStartOutcome& outcome, const std::string& decimalSeparator);

// Both curves as CSV with the header "curve,x,y"; curve is "function" or "approximation", the
// numbers are written as in the JSON report.
std::string CsvReport(const TStartOutcome& outcome);

}  // namespace msapprox

#pragma once

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "command/StartCommand.h"

namespace msapprox {

// The outcome as one JSON object: status, message and, when a run started, degree, segments,
// both curves (their counts), coefficients, error_figure and error_text. Extended values are
// written as hexadecimal floating strings. The error text uses decimalSeparator.
nlohmann::ordered_json JsonReport(const TStartOutcome& outcome,
                                  const std::string& decimalSeparator);

// Writes the report compactly on one line. With withPoints each curve object also gets its
// "points", [[x, y], ...] in the order the run handed them out, written straight to the stream
// rather than through the tree: doubles in the form that reads back as the same double.
void WriteJsonReport(std::ostream& out, const nlohmann::ordered_json& report,
                     const TStartOutcome& outcome, bool withPoints);

// A short English summary for people: status, message, counts of points and the error field.
std::string SummaryReport(const TStartOutcome& outcome, const std::string& decimalSeparator);

// Both curves as CSV with the header "curve,x,y"; curve is "function" or "approximation", the
// numbers are written as in the JSON report.
void WriteCsvReport(std::ostream& out, const TStartOutcome& outcome);

}  // namespace msapprox

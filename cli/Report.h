#pragma once

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "command/StartCommand.h"

namespace msapprox {

// The version of the JSON report's format, its member "format_version". It changes when a member
// changes its meaning or goes away; members may be added without a change.
inline constexpr int kJsonFormatVersion = 1;

// The outcome as one JSON object: status, message and, when a run started, degree, segments,
// both curves (their counts), coefficients, error_figure, error_text, diagnostics (only
// withDiagnostics) and coefficients_decimal; format_version last, always. Extended values are
// written as hexadecimal floating strings, the coefficients once more as the shortest decimal
// strings that read back as the same value (a point as the separator). The error text uses
// decimalSeparator. The members that existed before format_version keep their order and bytes.
nlohmann::ordered_json JsonReport(const TStartOutcome& outcome, const std::string& decimalSeparator,
                                  bool withDiagnostics = false);

// Writes the report compactly on one line. With withPoints each curve object also gets its
// "points", [[x, y], ...] in the order the run handed them out, written straight to the stream
// rather than through the tree: doubles in the form that reads back as the same double.
void WriteJsonReport(std::ostream& out, const nlohmann::ordered_json& report,
                     const TStartOutcome& outcome, bool withPoints);

// A short English summary for people: status, message, counts of points, the error field and the
// coefficients (the shortest decimal strings of the JSON report), one line each.
std::string SummaryReport(const TStartOutcome& outcome, const std::string& decimalSeparator);

// Both curves as CSV with the header "curve,x,y"; curve is "function" or "approximation", the
// numbers are written as in the JSON report.
void WriteCsvReport(std::ostream& out, const TStartOutcome& outcome);

}  // namespace msapprox

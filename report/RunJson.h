#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "analysis/Diagnostics.h"
#include "report/RunRecord.h"

namespace msapprox {

// The parts of a run that the command line's JSON report and the window's saved details write
// alike, under the same names.

// The rule as --rule names it: "trapezoid" or "simpson".
std::string_view RuleName(int rule);

// "coefficients": Coef[0..N] as hexadecimal floating strings (HexFloat), null when the normal
// equations were not solved.
nlohmann::ordered_json CoefficientsJson(const std::optional<std::vector<Extended>>& coefficients);

// "coefficients_decimal": the same values as the shortest decimal strings that read back as the
// same 80-bit values (ShortestDecimal: a point as the decimal separator), null when the normal
// equations were not solved.
nlohmann::ordered_json CoefficientsDecimalJson(
    const std::optional<std::vector<Extended>>& coefficients);

// "error_figure" and "error_text" into `report`: the figure as a hexadecimal floating string and
// the error field's text with `decimalSeparator`; null and "" when the run cleared the field;
// null and null when it left it as it was.
void AddErrorField(nlohmann::ordered_json& report, TErrorDisplay display, Extended figure,
                   const std::string& decimalSeparator);

// "diagnostics": max_error, l2_error, best_l2_error, l2_ratio, quadrature_part, arithmetic_part,
// condition_estimate, pivot_ratio, each a number that reads back as the same double or null;
// null as a whole when the run did not solve its normal equations.
nlohmann::ordered_json DiagnosticsJson(const std::optional<TDiagnostics>& diagnostics);

// A whole run: status ("ok" or "fault"), message (null, or the fault's report), a and b (as
// hexadecimal floating strings), degree, segments, rule, coefficients, error_figure, error_text
// and diagnostics.
nlohmann::ordered_json RunRecordJson(const TRunRecord& run, const std::string& decimalSeparator);

}  // namespace msapprox

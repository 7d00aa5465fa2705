#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Diagnostics.h"

namespace msapprox {

// The run's figures as the JSON object "diagnostics": max_error, l2_error, best_l2_error,
// l2_ratio, quadrature_part, arithmetic_part, condition_estimate, pivot_ratio, each a number that
// reads back as the same double or null; null as a whole when the run did not solve its normal
// equations.
nlohmann::ordered_json DiagnosticsJson(const std::optional<TDiagnostics>& diagnostics);

// The same figures as a few lines for people, 6 significant digits.
std::string DiagnosticsSummary(const std::optional<TDiagnostics>& diagnostics);

// A figure with 6 significant digits in scientific form ("1.23457e-05", "n/a" for none), the
// same in every locale.
std::string ShortNumber(std::optional<double> value);

}  // namespace msapprox

#pragma once

#include <optional>
#include <string>

#include "analysis/Diagnostics.h"
#include "report/RunJson.h"

namespace msapprox {

// The same figures as a few lines for people, 6 significant digits.
std::string DiagnosticsSummary(const std::optional<TDiagnostics>& diagnostics);

// A figure with 6 significant digits in scientific form ("1.23457e-05", "n/a" for none), the
// same in every locale.
std::string ShortNumber(std::optional<double> value);

}  // namespace msapprox

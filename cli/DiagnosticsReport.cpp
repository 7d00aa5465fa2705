/*
 * Formats a run's diagnostics as one "name: value" line per figure. DiagnosticsSummary pairs each
 * label with its optional value and passes the value through ShortNumber, which the sweep's table
 * uses too.
 */
#include "cli/DiagnosticsReport.h"

#include <charconv>
#include <utility>

namespace msapprox {

std::string ShortNumber(std::optional<double> value) {
  if (!value) return "n/a";
  char text[32];
  // Precision 5 counts the digits after the point, and the one before it makes six. to_chars
  // writes no terminating zero, so the string's end is taken from result.ptr.
  const auto result =
      std::to_chars(text, text + sizeof text, *value, std::chars_format::scientific, 5);
  return std::string(text, result.ptr);
}

std::string DiagnosticsSummary(const std::optional<TDiagnostics>& d) {
  if (!d) return "diagnostics: none (the normal equations were not solved)\n";
  const std::pair<const char*, std::optional<double>> lines[] = {
      {"max |f - P| on the curve", d->MaxError},
      {"L2 error ||f - P||", d->L2Error},
      {"best L2 error (degree N)", d->BestL2Error},
      {"L2 ratio", d->L2Ratio},
      {"  quadrature part", d->QuadraturePart},
      {"  arithmetic part", d->ArithmeticPart},
      {"condition estimate (1-norm)", d->ConditionEstimate},
      {"pivot ratio", d->PivotRatio},
  };
  std::string text;
  for (const auto& [name, value] : lines)
    text += std::string(name) + ": " + ShortNumber(value) + "\n";
  return text;
}

}  // namespace msapprox

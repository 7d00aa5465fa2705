#include "DiagnosticsReport.h"

#include <charconv>
#include <utility>

namespace msapprox {

namespace {

nlohmann::ordered_json Number(std::optional<double> value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

}  // namespace

std::string ShortNumber(std::optional<double> value) {
  if (!value) return "n/a";
  char text[32];
  const auto result =
      std::to_chars(text, text + sizeof text, *value, std::chars_format::scientific, 5);
  return std::string(text, result.ptr);
}

nlohmann::ordered_json DiagnosticsJson(const std::optional<TDiagnostics>& d) {
  if (!d) return nullptr;
  return {
      {"max_error", Number(d->MaxError)},
      {"l2_error", Number(d->L2Error)},
      {"best_l2_error", Number(d->BestL2Error)},
      {"l2_ratio", Number(d->L2Ratio)},
      {"quadrature_part", Number(d->QuadraturePart)},
      {"arithmetic_part", Number(d->ArithmeticPart)},
      {"condition_estimate", Number(d->ConditionEstimate)},
      {"pivot_ratio", Number(d->PivotRatio)},
  };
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

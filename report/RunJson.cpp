/*
 * Turns the results of a run into JSON values. RunRecordJson builds the whole report from the
 * other functions here except CoefficientsDecimalJson, which callers use on its own. Absent
 * results become null instead of being left out, so the keys stay the same for every run, and
 * ordered_json keeps them in the order of insertion.
 */
#include "report/RunJson.h"

#include "input/ErrorReport.h"
#include "input/ErrorText.h"
#include "input/HexFloat.h"
#include "report/ShortestDecimal.h"

namespace msapprox {

namespace {

nlohmann::ordered_json Number(std::optional<double> value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

}  // namespace

// Any value other than kSimpsonRule is named "trapezoid".
std::string_view RuleName(int rule) {
  return rule == kSimpsonRule ? "simpson" : "trapezoid";
}

// The position in the array is the coefficient's index. An absent vector gives null, whereas an
// empty one would give [].
nlohmann::ordered_json CoefficientsJson(const std::optional<std::vector<Extended>>& coefficients) {
  if (!coefficients) return nullptr;
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const Extended c : *coefficients) array.push_back(HexFloat(c));
  return array;
}

nlohmann::ordered_json CoefficientsDecimalJson(
    const std::optional<std::vector<Extended>>& coefficients) {
  if (!coefficients) return nullptr;
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const Extended c : *coefficients) array.push_back(ShortestDecimal(c));
  return array;
}

// `figure` is read only for Figure. The text tells the other two apart, since both have a null
// figure: "" for a cleared field, null for one left as it was.
void AddErrorField(nlohmann::ordered_json& report, TErrorDisplay display, Extended figure,
                   const std::string& decimalSeparator) {
  switch (display) {
    case TErrorDisplay::Figure:
      report["error_figure"] = HexFloat(figure);
      report["error_text"] = ErrorText(figure, decimalSeparator);
      break;
    case TErrorDisplay::Cleared:
      report["error_figure"] = nullptr;
      report["error_text"] = "";
      break;
    case TErrorDisplay::Unchanged:
      report["error_figure"] = nullptr;
      report["error_text"] = nullptr;
      break;
  }
}

nlohmann::ordered_json DiagnosticsJson(const std::optional<TDiagnostics>& d) {
  if (!d) return nullptr;
  // A braced list of pairs that each start with a string becomes a JSON object, not an array.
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

nlohmann::ordered_json RunRecordJson(const TRunRecord& run, const std::string& decimalSeparator) {
  nlohmann::ordered_json report;
  report["status"] = run.Fault ? "fault" : "ok";
  // Both branches are spelled as JSON values because the conditional operator needs one common
  // type.
  report["message"] = run.Fault ? nlohmann::ordered_json(FaultMessage(*run.Fault))
                                : nlohmann::ordered_json(nullptr);
  report["a"] = HexFloat(run.A);
  report["b"] = HexFloat(run.B);
  report["degree"] = run.N;
  report["segments"] = run.M;
  report["rule"] = RuleName(run.Rule);
  report["coefficients"] = CoefficientsJson(run.Coefficients);
  AddErrorField(report, run.ErrorDisplay, run.ErrorFigure, decimalSeparator);
  report["diagnostics"] = DiagnosticsJson(run.Diagnostics);
  return report;
}

}  // namespace msapprox

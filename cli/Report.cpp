#include "Report.h"

#include "ErrorText.h"
#include "HexFloat.h"

namespace msapprox {

namespace {

const char* StatusName(TRunStatus status) {
  switch (status) {
    case TRunStatus::Ok:
      return "ok";
    case TRunStatus::InputError:
      return "input-error";
    case TRunStatus::Refused:
      return "refused";
    case TRunStatus::Fault:
      return "fault";
  }
  return "fault";
}

// nlohmann/json writes a double in the shortest form that reads back as the same double.
std::string NumberText(double value) {
  return nlohmann::json(value).dump();
}

nlohmann::ordered_json CurveJson(const std::vector<TRecordingReceiver::TPoint>& points,
                                 bool withPoints) {
  nlohmann::ordered_json curve = {{"count", points.size()}};
  if (withPoints) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [x, y] : points) list.push_back({x, y});
    curve["points"] = std::move(list);
  }
  return curve;
}

}  // namespace

int ExitStatus(TRunStatus status) {
  switch (status) {
    case TRunStatus::Ok:
      return 0;
    case TRunStatus::InputError:
    case TRunStatus::Refused:
      return 1;
    case TRunStatus::Fault:
      return 3;
  }
  return 3;
}

nlohmann::ordered_json JsonReport(const TStartOutcome& outcome, bool withPoints,
                                  const std::string& decimalSeparator) {
  nlohmann::ordered_json report;
  report["status"] = StatusName(outcome.Status);
  report["message"] = outcome.Status == TRunStatus::Ok ? nlohmann::ordered_json(nullptr)
                                                       : nlohmann::ordered_json(outcome.Message);
  if (!outcome.RunStarted) return report;

  const TRecordingReceiver& receiver = outcome.Receiver;
  report["degree"] = outcome.Degree;
  report["segments"] = outcome.Segments;
  report["function_curve"] = CurveJson(receiver.Curve(0), withPoints);
  report["approximation_curve"] = CurveJson(receiver.Curve(1), withPoints);
  if (outcome.Coefficients) {
    nlohmann::ordered_json coefficients = nlohmann::ordered_json::array();
    for (const Extended c : *outcome.Coefficients) coefficients.push_back(HexFloat(c));
    report["coefficients"] = std::move(coefficients);
  } else {
    report["coefficients"] = nullptr;
  }
  switch (receiver.ErrorDisplay()) {
    case TErrorDisplay::Figure:
      report["error_figure"] = HexFloat(receiver.ErrorFigure());
      report["error_text"] = ErrorText(receiver.ErrorFigure(), decimalSeparator);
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
  return report;
}

std::string SummaryReport(const TStartOutcome& outcome, const std::string& decimalSeparator) {
  std::string text = std::string("status: ") + StatusName(outcome.Status) + "\n";
  if (outcome.Status != TRunStatus::Ok) text += "message: " + outcome.Message + "\n";
  if (!outcome.RunStarted) return text;

  const TRecordingReceiver& receiver = outcome.Receiver;
  text += "degree: " + std::to_string(outcome.Degree) + "\n";
  text += "segments: " + std::to_string(outcome.Segments) + "\n";
  text += "function curve: " + std::to_string(receiver.Curve(0).size()) + " points\n";
  text += "approximation curve: " + std::to_string(receiver.Curve(1).size()) + " points\n";
  switch (receiver.ErrorDisplay()) {
    case TErrorDisplay::Figure:
      text += "error text: " + ErrorText(receiver.ErrorFigure(), decimalSeparator) + "\n";
      break;
    case TErrorDisplay::Cleared:
      text += "error text: cleared (a single segment cannot be halved)\n";
      break;
    case TErrorDisplay::Unchanged:
      text += "error text: unchanged (the run did not reach the error figure)\n";
      break;
  }
  return text;
}

std::string CsvReport(const TStartOutcome& outcome) {
  std::string csv = "curve,x,y\n";
  const char* names[2] = {"function", "approximation"};
  for (int curve = 0; curve < 2; ++curve) {
    for (const auto& [x, y] : outcome.Receiver.Curve(curve)) {
      csv += names[curve];
      csv += ',';
      csv += NumberText(x);
      csv += ',';
      csv += NumberText(y);
      csv += '\n';
    }
  }
  return csv;
}

}  // namespace msapprox

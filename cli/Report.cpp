/*
 * Renders a TStartOutcome as JSON, as a text summary or as CSV. The JSON takes two calls:
 * JsonReport builds a tree in which each curve is only a count, and WriteJsonReport prints that
 * tree, adding the points from the same outcome if asked. All forms depend on RunStarted or on
 * what the receiver recorded, so an outcome whose input was refused yields little more than its
 * status and message.
 */
#include "cli/Report.h"

#include "input/ErrorText.h"
#include "report/CurveText.h"
#include "report/RunJson.h"
#include "report/ShortestDecimal.h"

namespace msapprox {

namespace {

// These words appear in both the JSON report and the summary, so changing one changes the JSON
// format for its readers. The return after the switch covers a value outside the enumeration.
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

// WriteJsonReport appends a comma and the points after this member, so the object must not become
// empty.
nlohmann::ordered_json CurveJson(const std::vector<TRecordingReceiver::TPoint>& points) {
  return {{"count", points.size()}};
}

// The curve whose points go into the report's member `key`; -1 for other members.
int CurveOfMember(const std::string& key) {
  if (key == "function_curve") return 0;
  if (key == "approximation_curve") return 1;
  return -1;
}

// Indent -1 gives compact output on one line. Ill-formed UTF-8 in a string is replaced; with the
// default handler dump would throw instead.
std::string Dump(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

nlohmann::ordered_json JsonReport(const TStartOutcome& outcome, const std::string& decimalSeparator,
                                  bool withDiagnostics) {
  nlohmann::ordered_json report;
  report["status"] = StatusName(outcome.Status);
  // The member is present in every report, as null after a completed run, so readers need not test
  // for it.
  report["message"] = outcome.Status == TRunStatus::Ok ? nlohmann::ordered_json(nullptr)
                                                       : nlohmann::ordered_json(outcome.Message);
  // Degree, segments and curves have a meaning only once the input check has passed. A run that
  // ended in a fault still comes through here, with the points recorded up to then.
  if (outcome.RunStarted) {
    const TRecordingReceiver& receiver = outcome.Receiver;
    report["degree"] = outcome.Degree;
    report["segments"] = outcome.Segments;
    report["function_curve"] = CurveJson(receiver.Curve(0));
    report["approximation_curve"] = CurveJson(receiver.Curve(1));
    report["coefficients"] = CoefficientsJson(outcome.Coefficients);
    AddErrorField(report, receiver.ErrorDisplay(), receiver.ErrorFigure(), decimalSeparator);
    if (withDiagnostics) report["diagnostics"] = DiagnosticsJson(outcome.Diagnostics);
    report["coefficients_decimal"] = CoefficientsDecimalJson(outcome.Coefficients);
  }
  report["format_version"] = kJsonFormatVersion;
  return report;
}

// The 200,001 points of a heavy run would make a JSON tree of some 40 MB: the tree holds the rest,
// and the points are written into the curve objects as the tree is written out.
void WriteJsonReport(std::ostream& out, const nlohmann::ordered_json& report,
                     const TStartOutcome& outcome, bool withPoints) {
  if (!withPoints) {
    out << Dump(report) << "\n";
    return;
  }
  out << '{';
  bool first = true;
  // ordered_json iterates in the order of insertion, so this output has the same order of members
  // as the plain dump above.
  for (const auto& [key, value] : report.items()) {
    out << (first ? "" : ",") << Dump(key) << ':';
    first = false;
    const int curve = CurveOfMember(key);
    if (curve < 0) {
      out << Dump(value);
      continue;
    }
    // With a count of 101 the text {"count":101} loses its last brace, gains ,"points": and the
    // array, and is closed again: {"count":101,"points":[...]}.
    std::string members = Dump(value);
    members.pop_back();  // the closing brace: the points come last
    out << members << ",\"points\":";
    WriteJsonPoints(out, outcome.Receiver.Curve(curve));
    out << '}';
  }
  out << "}\n";
}

std::string SummaryReport(const TStartOutcome& outcome, const std::string& decimalSeparator) {
  std::string text = std::string("status: ") + StatusName(outcome.Status) + "\n";
  if (outcome.Status != TRunStatus::Ok) text += "message: " + outcome.Message + "\n";
  // No run started, so there are no figures to list and the summary ends after the message.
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
  // Coefficients can be missing even though a run started, when a fault came before the equations
  // were solved; the size below must not be read then.
  if (!outcome.Coefficients) {
    text += "coefficients: none (the normal equations were not solved)\n";
    return text;
  }
  // A run of degree N holds N + 1 coefficients, so degree 2 gives three of them and the heading
  // "x^0 to x^2".
  text += "coefficients (of x^0 to x^" + std::to_string(outcome.Coefficients->size() - 1) + "):\n";
  for (std::size_t i = 0; i < outcome.Coefficients->size(); ++i)
    text += "  " + std::to_string(i) + ": " + ShortestDecimal((*outcome.Coefficients)[i]) + "\n";
  return text;
}

void WriteCsvReport(std::ostream& out, const TStartOutcome& outcome) {
  TCsvCurveWriter csv(out);
  // One writer serves both curves, the function's points first and the approximation's after them.
  for (int curve = 0; curve < 2; ++curve) csv.Curve(curve, outcome.Receiver.Curve(curve));
}

}  // namespace msapprox

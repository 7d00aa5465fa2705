/*
 * Runs the error-against-degree sweep from the parsed options to the printed result.
 * RunSweepCommand opens the CSV file, checks the input, hands the checked interval, segment count
 * and rule to RunSweep, then writes the CSV and last the JSON or the table. Each stage returns
 * early on failure, so nothing is swept for a bad file name or a refused input. ParseDegreeRange
 * is also the command line's validator for --sweep.
 */
#include "cli/SweepCommand.h"

#include <charconv>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "analysis/Sweep.h"
#include "cli/DiagnosticsReport.h"
#include "cli/Report.h"
#include "command/OutcomeReason.h"
#include "engine/FloatingPointFault.h"
#include "input/ErrorReport.h"
#include "report/OutputFile.h"
#include "report/SweepCsv.h"

namespace msapprox {

namespace {

// A figure that could not be computed becomes null, so each row keeps the same members.
nlohmann::ordered_json Number(std::optional<double> value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json SweepJson(const TSweepResult& result) {
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const TSweepRow& row : result.Rows) {
    rows.push_back({
        {"degree", row.Degree},
        {"status", row.Fault ? "fault" : "ok"},
        {"message", row.Fault ? nlohmann::ordered_json(SweepRowMessage(row)) : nullptr},
        {"l2_error", Number(row.L2Error)},
        {"best_l2_error", Number(row.BestL2Error)},
        {"l2_ratio", Number(row.L2Ratio)},
        {"condition_estimate", Number(row.ConditionEstimate)},
        {"pivot_ratio", Number(row.PivotRatio)},
    });
  }
  return {{"status", "ok"}, {"sweep", std::move(rows)}, {"format_version", kJsonFormatVersion}};
}

// Pads on the right and never cuts: text as wide as the column or wider stays whole and runs into
// the next one.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string SweepTable(const TSweepResult& result) {
  // The widths here must match those in the loop below. A figure such as 1.23457e-05 takes 11
  // characters, which leaves a gap in a column of 14.
  std::string table = Padded("degree", 8) + Padded("status", 8) + Padded("l2_error", 14) +
                      Padded("best_l2_error", 15) + Padded("l2_ratio", 14) +
                      Padded("condition", 14) + Padded("pivot_ratio", 14) + "message\n";
  for (const TSweepRow& row : result.Rows) {
    // Rows without a message end in padding, which is trimmed afterwards. The trimming stops at
    // the row's own text at the latest, since a row begins with its degree.
    table += Padded(std::to_string(row.Degree), 8) + Padded(row.Fault ? "fault" : "ok", 8) +
             Padded(ShortNumber(row.L2Error), 14) + Padded(ShortNumber(row.BestL2Error), 15) +
             Padded(ShortNumber(row.L2Ratio), 14) + Padded(ShortNumber(row.ConditionEstimate), 14) +
             Padded(ShortNumber(row.PivotRatio), 14) + SweepRowMessage(row);
    while (table.back() == ' ') table.pop_back();
    table += "\n";
  }
  return table;
}

void PrintJson(const nlohmann::ordered_json& report) {
  std::cout << report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

}  // namespace

std::optional<std::pair<std::int32_t, std::int32_t>> ParseDegreeRange(const std::string& text) {
  // The first ".." divides the text: "3..12" gives "3" and "12", while "3...12" gives "3" and
  // ".12", which is no number.
  const std::size_t dots = text.find("..");
  if (dots == std::string::npos) return std::nullopt;
  auto number = [](const char* begin, const char* end) -> std::optional<std::int32_t> {
    std::int32_t value = 0;
    // from_chars stops at the first character that does not fit and skips no leading spaces, so
    // ptr has to reach the end: "12x" and " 12" are both refused. Overflow comes back as an error
    // code.
    const auto [ptr, error] = std::from_chars(begin, end, value);
    if (begin == end || error != std::errc() || ptr != end) return std::nullopt;
    return value;
  };
  const char* data = text.data();
  const auto from = number(data, data + dots);
  const auto to = number(data + dots + 2, data + text.size());
  // The order of these tests matters: both values must be known to exist before they are
  // dereferenced. Equal ends are allowed, so "5..5" sweeps a single degree.
  if (!from || !to || *from < 1 || *from > *to || *to > kMaxDegree) return std::nullopt;
  return std::make_pair(*from, *to);
}

int RunSweepCommand(const TCliOptions& options, const std::string& decimalSeparator) {
  std::string csvError;
  std::unique_ptr<TOutputFile> csv;
  // The output is opened before any computing, so a name that cannot be written ends the command
  // at once.
  if (options.CsvPath)
    csv = *options.CsvPath == "-" ? TOutputFile::StandardOutput()
                                  : TOutputFile::Open(*options.CsvPath, csvError);
  if (options.CsvPath && !csv) {
    std::cerr << "msapprox-cli: " << csvError << "\n";
    return 2;
  }

  // The input check as the Start command makes it, the degree field left at a valid text.
  TInputTexts texts = options.Texts;
  texts.GetN = "1";
  TNullCurveReceiver display;
  const int rule = texts.ItemIndex;
  // CheckInput stores the interval and the segment count it reads in this object; the sweep's
  // inputs are taken from it below.
  auto state = std::make_unique<TApproximation>([rule] { return rule; }, display);
  TStartOutcome check;
  try {
    const TCheckResult result = CheckInput(texts, *state, [] {});
    if (result.Verdict == TCheckVerdict::InputError) {
      check.Status = TRunStatus::InputError;
      check.Message = kInputErrorMessage;
    } else if (result.Verdict == TCheckVerdict::Refused) {
      check.Status = TRunStatus::Refused;
      check.Message = result.Refusal;
    }
  } catch (const FloatingPointFault& fault) {
    check.Status = TRunStatus::Fault;
    check.Message = FaultMessage(fault.Kind());
  }
  // This path returns before the CSV is committed. The reason goes to standard error in either
  // format, and the report follows in the form a single run would use.
  if (check.Status != TRunStatus::Ok) {
    std::cerr << "msapprox-cli: " << OutcomeReason(texts, check) << "\n";
    if (options.Json) {
      PrintJson(JsonReport(check, decimalSeparator));
    } else {
      (options.CsvPath == "-" ? std::cerr : std::cout) << SummaryReport(check, decimalSeparator);
    }
    return ExitStatus(check.Status);
  }

  // The state's values are read only here, after the check has accepted them.
  TSweepInputs inputs;
  inputs.A = state->A;
  inputs.B = state->B;
  inputs.M = state->M;
  inputs.Rule = rule;
  // Sweep must hold a range: it is dereferenced untested, and Run calls this function only when it
  // is set.
  inputs.From = options.Sweep->first;
  inputs.To = options.Sweep->second;
  const TSweepResult result = RunSweep(inputs);

  // The CSV is finished before anything is reported, so a failed write returns 2 without a JSON
  // object or table that looks like success.
  if (csv) {
    const std::string text = SweepCsv(result);
    csv->Stream().write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!csv->Commit(csvError)) {
      std::cerr << "msapprox-cli: " << csvError << "\n";
      return 2;
    }
  }
  // ParseCommandLine refuses --json together with --csv -, so the JSON object never shares
  // standard output with the CSV rows.
  if (options.Json) {
    PrintJson(SweepJson(result));
  } else {
    // With the CSV on standard output, the table for people goes to the error stream.
    (options.CsvPath == "-" ? std::cerr : std::cout) << SweepTable(result);
  }
  return 0;
}

}  // namespace msapprox

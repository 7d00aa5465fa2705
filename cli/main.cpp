// msapprox-cli: runs the window's Start command on texts given on the command line and reports
// what the window would show, and why a command that did not complete failed (on stderr). The
// system's entry point (main_posix.cpp, main_win.cpp) hands its arguments over in UTF-8.
#include "cli/CliMain.h"

#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "cli/CliOptions.h"
#include "cli/DecimalSeparator.h"
#include "cli/DiagnosticsReport.h"
#include "cli/Report.h"
#include "cli/SweepCommand.h"
#include "command/OutcomeReason.h"
#include "command/StartCommand.h"
#include "report/CoefficientsCsv.h"
#include "report/OutputFile.h"

namespace {

using namespace msapprox;

// Opens a file given with -, or FILE, before the run, so that an unwritable name costs no run;
// writes the reason on stderr when it cannot be written.
bool OpenOutput(const std::optional<std::string>& path, std::unique_ptr<TOutputFile>& file) {
  if (!path) return true;
  std::string error;
  file = *path == "-" ? TOutputFile::StandardOutput() : TOutputFile::Open(*path, error);
  if (!file) std::cerr << "msapprox-cli: " << error << "\n";
  return file != nullptr;
}

bool Commit(TOutputFile& file) {
  std::string error;
  if (file.Commit(error)) return true;
  std::cerr << "msapprox-cli: " << error << "\n";
  return false;
}

int Run(int argc, const char* const* argv) {
  const std::string separator = LocaleDecimalSeparator();
  const TParsedCommandLine parsed = ParseCommandLine(argc, argv);
  if (!parsed.Options) return parsed.ExitStatus;
  const TCliOptions& options = *parsed.Options;
  if (options.Sweep) return RunSweepCommand(options, separator);

  std::unique_ptr<TOutputFile> csv, coefficientsCsv;
  if (!OpenOutput(options.CsvPath, csv) ||
      !OpenOutput(options.CoefficientsCsvPath, coefficientsCsv))
    return 2;

  const TStartOutcome outcome = RunStartCommand(options.Texts, options.Diagnostics);
  if (outcome.Status != TRunStatus::Ok)
    std::cerr << "msapprox-cli: " << OutcomeReason(options.Texts, outcome) << "\n";

  // A file is written only when a run started; otherwise an existing one stays as it was.
  if (csv && outcome.RunStarted) {
    WriteCsvReport(csv->Stream(), outcome);
    if (!Commit(*csv)) return 2;
  }
  if (coefficientsCsv && outcome.RunStarted) {
    WriteCoefficientsCsv(coefficientsCsv->Stream(),
                         outcome.Coefficients ? std::span<const Extended>(*outcome.Coefficients)
                                              : std::span<const Extended>());
    if (!Commit(*coefficientsCsv)) return 2;
  }

  if (options.Json) {
    const nlohmann::ordered_json report = JsonReport(outcome, separator, options.Diagnostics);
    WriteJsonReport(std::cout, report, outcome, options.Points);
  } else {
    // With a CSV on standard output, the summary for people goes to the error stream.
    const bool csvOnStandardOutput = options.CsvPath == "-" || options.CoefficientsCsvPath == "-";
    std::ostream& out = csvOnStandardOutput ? std::cerr : std::cout;
    out << SummaryReport(outcome, separator);
    if (options.Diagnostics && outcome.RunStarted) out << DiagnosticsSummary(outcome.Diagnostics);
  }
  return ExitStatus(outcome.Status);
}

}  // namespace

namespace msapprox {

int CliMain(int argc, const char* const* argv) {
  TStandardOutput standardOutput;
  const int status = Run(argc, argv);
  // A report that never reached its reader is a failed command, whatever the run's own status.
  std::string error;
  if (!standardOutput.Flush(error)) {
    std::cerr << "msapprox-cli: " << error << "\n";
    return 2;
  }
  return status;
}

}  // namespace msapprox

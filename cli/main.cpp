// msapprox-cli: runs the window's Start command on texts given on the command line and reports
// what the window would show. The system's entry point (main_posix.cpp, main_win.cpp) hands its
// arguments over in UTF-8.
#include "cli/CliMain.h"

#include <iostream>
#include <memory>

#include "cli/CliOptions.h"
#include "cli/DecimalSeparator.h"
#include "cli/DiagnosticsReport.h"
#include "cli/Report.h"
#include "cli/SweepCommand.h"
#include "command/StartCommand.h"
#include "report/OutputFile.h"

namespace {

int Run(int argc, const char* const* argv) {
  using namespace msapprox;
  const std::string separator = LocaleDecimalSeparator();
  const TParsedCommandLine parsed = ParseCommandLine(argc, argv);
  if (!parsed.Options) return parsed.ExitStatus;
  const TCliOptions& options = *parsed.Options;
  if (options.Sweep) return RunSweepCommand(options, separator);

  // The CSV file is opened before the run, so that an unwritable name costs no run.
  std::string csvError;
  std::unique_ptr<TOutputFile> csv;
  if (options.CsvPath) {
    csv = *options.CsvPath == "-" ? TOutputFile::StandardOutput()
                                  : TOutputFile::Open(*options.CsvPath, csvError);
    if (!csv) {
      std::cerr << "msapprox-cli: " << csvError << "\n";
      return 2;
    }
  }

  const TStartOutcome outcome = RunStartCommand(options.Texts, options.Diagnostics);

  if (csv && outcome.RunStarted) {
    WriteCsvReport(csv->Stream(), outcome);
    if (!csv->Commit(csvError)) {
      std::cerr << "msapprox-cli: " << csvError << "\n";
      return 2;
    }
  }

  if (options.Json) {
    nlohmann::ordered_json report = JsonReport(outcome, separator);
    if (options.Diagnostics && outcome.RunStarted)
      report["diagnostics"] = DiagnosticsJson(outcome.Diagnostics);
    WriteJsonReport(std::cout, report, outcome, options.Points);
  } else {
    // With the CSV on standard output, the summary for people goes to the error stream.
    std::ostream& out = options.CsvPath == "-" ? std::cerr : std::cout;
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

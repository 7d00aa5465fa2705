// msapprox-cli: runs the window's Start command on texts given on the command line and reports
// what the window would show.
#include <cstdio>
#include <iostream>
#include <memory>

#include "cli/CliOptions.h"
#include "cli/DecimalSeparator.h"
#include "cli/DiagnosticsReport.h"
#include "cli/Report.h"
#include "cli/SweepCommand.h"
#include "command/StartCommand.h"
#include "report/OutputFile.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

int Run(int argc, char** argv) {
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

int main(int argc, char** argv) {
#ifdef _WIN32
  // In text mode the Windows C library writes every "\n" as "\r\n"; binary mode keeps the output
  // the same bytes on every system.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  msapprox::TStandardOutput standardOutput;
  const int status = Run(argc, argv);
  // A report that never reached its reader is a failed command, whatever the run's own status.
  std::string error;
  if (!standardOutput.Flush(error)) {
    std::cerr << "msapprox-cli: " << error << "\n";
    return 2;
  }
  return status;
}

// msapprox-cli: runs the window's Start command on texts given on the command line and reports
// what the window would show.
#include <cstdio>
#include <iostream>
#include <optional>

#include "AtomicFile.h"
#include "CliOptions.h"
#include "DecimalSeparator.h"
#include "DiagnosticsReport.h"
#include "Report.h"
#include "StartCommand.h"
#include "SweepCommand.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
  using namespace msapprox;
#ifdef _WIN32
  // In text mode the Windows C library writes every "\n" as "\r\n"; binary mode keeps the output
  // the same bytes on every system.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  const std::string separator = LocaleDecimalSeparator();
  const TParsedCommandLine parsed = ParseCommandLine(argc, argv);
  if (!parsed.Options) return parsed.ExitStatus;
  const TCliOptions& options = *parsed.Options;
  if (options.Sweep) return RunSweepCommand(options, separator);

  // The CSV file's folder is tried before the run, so that an unwritable name costs no run.
  std::string csvError;
  std::optional<TAtomicFile> csv =
      options.CsvPath ? TAtomicFile::Create(*options.CsvPath, csvError) : std::nullopt;
  if (options.CsvPath && !csv) {
    std::cerr << "msapprox-cli: " << csvError << "\n";
    return 2;
  }

  const TStartOutcome outcome = RunStartCommand(options.Texts, options.Diagnostics);

  if (csv && outcome.RunStarted) {
    if (!csv->Commit(CsvReport(outcome), csvError)) {
      std::cerr << "msapprox-cli: " << csvError << "\n";
      return 2;
    }
  }

  if (options.Json) {
    nlohmann::ordered_json report = JsonReport(outcome, options.Points, separator);
    if (options.Diagnostics && outcome.RunStarted)
      report["diagnostics"] = DiagnosticsJson(outcome.Diagnostics);
    std::cout << report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  } else {
    std::cout << SummaryReport(outcome, separator);
    if (options.Diagnostics && outcome.RunStarted)
      std::cout << DiagnosticsSummary(outcome.Diagnostics);
  }
  std::cout.flush();
  return ExitStatus(outcome.Status);
}

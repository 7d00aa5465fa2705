/*
 * Turns the command line into a TCliOptions. Options and flags are first bound to variables,
 * parsing then fills these, and the checks that span several options follow in the same try block,
 * so that they are reported like CLI11's own errors. Only after that are the file names and the
 * degree range copied into the result.
 */
#include "cli/CliOptions.h"

#include <vector>

#include <CLI/CLI.hpp>

#include "cli/SweepCommand.h"
#include "command/InputOptions.h"

namespace msapprox {

TParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  CLI::App app{
      "msapprox-cli computes the mean-square (least-squares) polynomial approximation of\n"
      "f(x) = 1/(1 + 16x^4) on an interval [a, b] in 80-bit extended arithmetic, as the msapprox\n"
      "window computes it, and reports the result: a short summary, or one JSON object with\n"
      "--json. The numerical integration's error figure is written with the decimal separator\n"
      "of the locale (LC_NUMERIC); every other number with a point.",
      "msapprox-cli"};
  app.footer(
      "Exit status: 0 the run completed; 1 the input was refused (a missing, unreadable or\n"
      "reversed interval, or a degree or segment count out of range); 2 usage error, or a file\n"
      "that cannot be written; 3 a floating-point fault ended the run. Errors, refusals and\n"
      "faults are also reported on standard error, prefixed with \"msapprox-cli:\".");
  app.set_version_flag("--version", std::string("msapprox-cli ") + MSAPPROX_VERSION);
  PrefixParseErrors(app, "msapprox-cli");

  TCliOptions options;
  const TInputOptions input = AddInputOptions(app, options.Texts);
  // A command line without the rule is a usage error, so no run starts with a rule nobody chose.
  input.Rule->required();
  std::string csvPath;
  std::string coefficientsPath;
  auto* json = app.add_flag("--json", options.Json,
                            "write the report as one JSON object on standard output");
  app.add_flag("--points", options.Points, "with --json: every point of both curves in the report")
      ->needs(json);
  // A name like "--json" is an option given where a file should be.
  const CLI::Validator notAnOption(
      [](const std::string& value) {
        // A lone - passes because of the size test, as it stands for standard output; --json is
        // turned down, while ./--json passes since it begins with a point. CLI11 takes an empty
        // string from a validator as approval.
        if (value.size() > 1 && value[0] == '-')
          return "the file name " + value + " begins with '-': give it as ./" + value;
        return std::string();
      },
      "", "not an option");
  auto* csv = app.add_option("--csv", csvPath,
                             "write both curves' points (with --sweep: its rows) to FILE as CSV, "
                             "- for standard output")
                  ->type_name("FILE")
                  ->check(notAnOption);
  auto* coefficients =
      app.add_option("--coefficients-csv", coefficientsPath,
                     "write the coefficients to FILE as CSV (index, hexadecimal, decimal), - "
                     "for standard output")
          ->type_name("FILE")
          ->check(notAnOption);
  app.add_flag("--diagnostics", options.Diagnostics,
               "also report the run's error figures, conditioning and pivots");
  std::string sweep;
  auto* sweepOption =
      app.add_option("--sweep", sweep,
                     "instead of one run, the error for each degree FROM to TO (1 to 500); "
                     "--degree is not read")
          ->type_name("FROM..TO")
          ->check(CLI::Validator(
              [](std::string& text) {
                // ParseDegreeRange serves only as a test here; its numbers are dropped and read
                // again after parsing.
                return ParseDegreeRange(text) ? std::string()
                                              : "expected FROM..TO with 1 <= FROM <= TO <= 500";
              },
              "", "degree range"));
  // A sweep reports error figures for each degree and no coefficients, so the two options cannot
  // be combined.
  coefficients->excludes(sweepOption);

  std::vector<std::string> arguments = CommandLineArguments(argc, argv);
  try {
    // parse throws for --help and --version as well as for mistakes, so these also leave through
    // the catch below.
    app.parse(arguments);
    // Standard output takes one of the JSON report and the CSV files.
    const bool csvOut = csv->count() > 0 && csvPath == "-";
    const bool coefficientsOut = coefficients->count() > 0 && coefficientsPath == "-";
    if (csvOut && options.Json)
      throw CLI::ValidationError("--csv", "- is standard output, where --json writes its report");
    if (coefficientsOut && options.Json)
      throw CLI::ValidationError("--coefficients-csv",
                                 "- is standard output, where --json writes its report");
    if (coefficientsOut && csvOut)
      throw CLI::ValidationError("--coefficients-csv",
                                 "- is standard output, where --csv - writes the curves");
  } catch (const CLI::ParseError& error) {
    // exit prints the text and gives 0 for help and the version; CLI11's various error codes are
    // folded into the one documented status 2.
    const int status = app.exit(error);
    return {std::nullopt, status == 0 ? 0 : 2};
  }
  // count tells an option that was given from one left out; an absent option stays nullopt, and
  // the callers then open no file for it.
  if (csv->count() > 0) options.CsvPath = csvPath;
  if (coefficients->count() > 0) options.CoefficientsCsvPath = coefficientsPath;
  // The validator has already accepted this text, so the range holds a value whenever --sweep was
  // given.
  if (!sweep.empty()) options.Sweep = ParseDegreeRange(sweep);
  return {std::move(options), 0};
}

}  // namespace msapprox

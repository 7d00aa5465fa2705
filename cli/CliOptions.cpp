#include "cli/CliOptions.h"

#include <vector>

#include <CLI/CLI.hpp>

#include "cli/SweepCommand.h"
#include "command/InputOptions.h"

namespace msapprox {

TParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  CLI::App app{
      "msapprox-cli: the mean-square polynomial approximation of f(x) = 1/(1 + 16x^4) on [a, b],\n"
      "computed exactly as the window's Start command computes it.",
      "msapprox-cli"};
  app.footer(
      "Exit status: 0 the run completed; 1 input error (missing, unreadable or reversed\n"
      "interval) or refused degree, segment count or rule; 2 usage error; 3 floating-point "
      "fault.");
  app.set_version_flag("--version", std::string("msapprox-cli ") + MSAPPROX_VERSION);

  TCliOptions options;
  const TInputOptions input = AddInputOptions(app, options.Texts);
  input.Rule->required();
  std::string csvPath;
  auto* json = app.add_flag("--json", options.Json, "write one JSON object to stdout");
  app.add_flag("--points", options.Points, "include the curves' points in the JSON")->needs(json);
  auto* csv =
      app.add_option("--csv", csvPath,
                     "write both curves (with --sweep: the rows) as CSV to FILE (- for stdout)")
          ->type_name("FILE")
          ->check(CLI::Validator(
              [](const std::string& value) {
                // A name like "--json" is an option given where the file should be.
                if (value.size() > 1 && value[0] == '-')
                  return "the file name " + value + " begins with '-': give it as ./" + value;
                return std::string();
              },
              "", "not an option"));
  app.add_flag("--diagnostics", options.Diagnostics,
               "add the run's error figures, conditioning and pivots");
  std::string sweep;
  app.add_option("--sweep", sweep,
                 "the error against the degree for degrees FROM..TO (1..500); --degree is ignored")
      ->type_name("FROM..TO")
      ->check(CLI::Validator(
          [](std::string& text) {
            return ParseDegreeRange(text) ? std::string()
                                          : "expected FROM..TO with 1 <= FROM <= TO <= 500";
          },
          "FROM..TO"));

  std::vector<std::string> arguments = CommandLineArguments(argc, argv);
  try {
    app.parse(arguments);
    if (csv->count() > 0 && csvPath == "-" && options.Json)
      throw CLI::ValidationError("--csv", "- is standard output, where --json writes its report");
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error);
    return {std::nullopt, status == 0 ? 0 : 2};
  }
  if (csv->count() > 0) options.CsvPath = csvPath;
  if (!sweep.empty()) options.Sweep = ParseDegreeRange(sweep);
  return {std::move(options), 0};
}

}  // namespace msapprox

#include "CliOptions.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "SweepCommand.h"

namespace msapprox {

namespace {

constexpr std::array<std::string_view, 4> kTextOptions = {"--a", "--b", "--degree", "--segments"};

// Splits "--a=TEXT" into "--a" and "TEXT" for the text options. CLI11 reads "--a=" as "--a"
// without a value and then takes the next argument instead of the empty text; given as two
// arguments, the text is always taken as it stands, also when it starts with "-" ("-.5",
// "-1e3") or is empty.
std::vector<std::string> SplitTextOptions(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    if (equals != std::string_view::npos &&
        std::find(kTextOptions.begin(), kTextOptions.end(), name) != kTextOptions.end()) {
      arguments.emplace_back(name);
      arguments.emplace_back(argument.substr(equals + 1));
    } else {
      arguments.emplace_back(argument);
    }
  }
  return arguments;
}

}  // namespace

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
  options.Texts.GetN = "1";
  options.Texts.GetM = "1";
  std::string rule;
  std::string csvPath;
  app.add_option("--a", options.Texts.GetA,
                 "interval start a, read as the window reads its field (default: empty)");
  app.add_option("--b", options.Texts.GetB, "interval end b (default: empty)");
  app.add_option("--degree", options.Texts.GetN,
                 "polynomial degree N, read as the spin edit's text (default: 1)");
  app.add_option("--segments", options.Texts.GetM, "number of segments m (default: 1)");
  app.add_option("--rule", rule, "integration rule")
      ->required()
      ->check(CLI::IsMember({"trapezoid", "simpson"}));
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

  std::vector<std::string> arguments = SplitTextOptions(argc, argv);
  std::reverse(arguments.begin(), arguments.end());  // CLI11 takes them last first
  try {
    app.parse(arguments);
    if (csv->count() > 0 && csvPath == "-" && options.Json)
      throw CLI::ValidationError("--csv", "- is standard output, where --json writes its report");
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error);
    return {std::nullopt, status == 0 ? 0 : 2};
  }
  options.Texts.ItemIndex = rule == "simpson" ? 1 : 0;
  if (csv->count() > 0) options.CsvPath = csvPath;
  if (!sweep.empty()) options.Sweep = ParseDegreeRange(sweep);
  return {std::move(options), 0};
}

}  // namespace msapprox

#include "command/InputOptions.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <CLI/CLI.hpp>

namespace msapprox {

namespace {

constexpr std::array<std::string_view, 4> kTextOptions = {"--a", "--b", "--degree", "--segments"};

}  // namespace

TInputOptions AddInputOptions(CLI::App& app, TInputTexts& texts) {
  texts.GetA.clear();
  texts.GetB.clear();
  texts.GetN = "1";
  texts.GetM = "1";
  texts.ItemIndex = -1;
  TInputOptions options;
  options.A = app.add_option(
      "--a", texts.GetA, "interval start a, read as the window reads its field (default: empty)");
  options.B = app.add_option("--b", texts.GetB, "interval end b (default: empty)");
  options.Degree = app.add_option("--degree", texts.GetN,
                                  "polynomial degree N, read as the spin edit's text (default: 1)");
  options.Segments = app.add_option("--segments", texts.GetM, "number of segments m (default: 1)");
  options.Rule = app.add_option_function<std::string>(
                        "--rule",
                        [&texts](const std::string& rule) {
                          texts.ItemIndex = rule == "simpson" ? kSimpsonRule : kTrapezoidRule;
                        },
                        "integration rule")
                     ->check(CLI::IsMember({"trapezoid", "simpson"}));
  return options;
}

std::vector<std::string> CommandLineArguments(int argc, const char* const* argv) {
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
  std::reverse(arguments.begin(), arguments.end());
  return arguments;
}

}  // namespace msapprox

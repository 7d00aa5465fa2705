/*
 * Registers the options that fill a TInputTexts and reshapes argv for CLI11's parse. The options
 * keep references into the caller's texts, so values arrive there only during the parse, still as
 * unconverted text apart from the rule, which becomes an ItemIndex.
 */
#include "command/InputOptions.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <CLI/CLI.hpp>

namespace msapprox {

namespace {

// These names must match the ones AddInputOptions registers. "--rule" is absent, so
// "--rule=simpson" reaches CLI11 in one piece.
constexpr std::array<std::string_view, 4> kTextOptions = {"--a", "--b", "--degree", "--segments"};

}  // namespace

TInputOptions AddInputOptions(CLI::App& app, TInputTexts& texts) {
  texts.GetA.clear();
  texts.GetB.clear();
  texts.GetN = "1";
  texts.GetM = "1";
  texts.ItemIndex = -1;
  TInputOptions options;
  options.A = app.add_option("--a", texts.GetA,
                             "the interval's start a, a decimal number with a point: -1, 0.5, "
                             ".5, 2e-3")
                  ->type_name("NUMBER");
  options.B =
      app.add_option("--b", texts.GetB, "the interval's end b, written as a and not less than a")
          ->type_name("NUMBER");
  options.Degree = app.add_option("--degree", texts.GetN,
                                  "the polynomial's degree N, a whole number from 1 to 500 "
                                  "(default: 1)")
                       ->type_name("N");
  options.Segments = app.add_option("--segments", texts.GetM,
                                    "the number m of integration segments, 1 to 2000 (default: 1)")
                         ->type_name("M");
  options.Rule =
      app.add_option_function<std::string>(
             "--rule",
             [&texts](const std::string& rule) {
               // CLI11 runs the IsMember check before this callback, so whatever is not "simpson"
               // here is "trapezoid".
               texts.ItemIndex = rule == "simpson" ? kSimpsonRule : kTrapezoidRule;
             },
             "the integration rule: the composite trapezoid or Simpson rule")
          ->type_name("trapezoid|simpson")
          // The names appear in the type name above; the check adds no text of its own to it.
          ->check(CLI::IsMember({"trapezoid", "simpson"}).description(""));
  return options;
}

void PrefixParseErrors(CLI::App& app, const std::string& program) {
  // The name is captured by value because the app calls this after PrefixParseErrors has returned.
  app.failure_message([program](const CLI::App* failed, const CLI::Error& error) {
    return program + ": " + CLI::FailureMessage::simple(failed, error);
  });
}

std::vector<std::string> CommandLineArguments(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    // Without a '=' the name is the whole argument, so a plain "--a" matches the list too; the
    // npos test keeps it out of the split.
    if (equals != std::string_view::npos &&
        std::find(kTextOptions.begin(), kTextOptions.end(), name) != kTextOptions.end()) {
      arguments.emplace_back(name);
      // Only the first '=' splits: "--a=1=2" gives "--a" and "1=2".
      arguments.emplace_back(argument.substr(equals + 1));
    } else {
      arguments.emplace_back(argument);
    }
  }
  // "--a=1 --b 2" ends up as "2", "--b", "1", "--a"; CLI11 takes arguments from the back.
  std::reverse(arguments.begin(), arguments.end());
  return arguments;
}

}  // namespace msapprox

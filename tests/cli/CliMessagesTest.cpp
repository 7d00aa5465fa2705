// What msapprox-cli says on stderr about a command that did not complete: the option and the
// reason, in one line after the program's name, the same with --json, in the summary and for a
// sweep's check; the JSON message keeps the window's text.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/cli/CliRun.h"

namespace msapprox {
namespace {

using namespace test;

// The error stream's text as one line, without the line end the system gives it.
std::string Line(const TProcessResult& run) {
  return run.Err.substr(0, run.Err.find_last_not_of("\r\n") + 1);
}

TEST(CliMessages, ReasonNamesTheOptionAndWhy) {
  const std::string longText = std::string(45, '7') + "x";
  const struct {
    std::vector<std::string> arguments;
    std::string reason;
  } cases[] = {
      // The interval.
      {{"--a=0", "--b=1,5"}, "--b: \"1,5\" is not a number (a point is the decimal separator)"},
      {{"--b=1"}, "--a: missing (the interval needs both ends)"},
      {{"--a=1", "--b="}, "--b: missing (the interval needs both ends)"},
      {{}, "--a and --b: missing (the interval needs both ends)"},
      {{"--a=1", "--b=0"}, "--a 1 and --b 0: the interval is reversed (b must not be less than a)"},
      {{"--a=1e6000", "--b=1"},
       "--a 1e6000 (infinity) and --b 1: the interval is reversed (b must not be less than a)"},
      {{"--a=0", "--b=1 "},
       "--b: \"1 \" is not a number (nothing may follow it, not even a blank)"},
      {{"--a=\t1", "--b=2"}, "--a: \"\\x091\" is not a number (only spaces may come before it)"},
      {{"--a=x", "--b=\"y\""}, "--a: \"x\" is not a number; --b: \"\\\"y\\\"\" is not a number"},
      {{"--a=" + longText, "--b=1"}, "--a: \"" + std::string(40, '7') + "...\" is not a number"},
      // Refusals.
      {{"--a=0", "--b=1", "--degree=501"},
       "--degree: 501 is refused: the degree must lie between 1 and 500"},
      {{"--a=0", "--b=1", "--degree=abc"},
       "--degree: \"abc\" is not a whole number (read as 0): the degree must lie between 1 and "
       "500"},
      {{"--a=0", "--b=1", "--segments="},
       "--segments: empty (read as 0): the segment count must lie between 1 and 2000"},
      // Faults: in a conversion, naming the end; in the run.
      {{"--a=0", "--b=1e4933"},
       "--b: \"1e4933\" is too large for an 80-bit number: Floating point overflow."},
      {{"--a=0", "--b=1e2000", "--degree=2"},
       "the run stopped at a floating-point fault: Floating point overflow."},
  };
  for (const auto& c : cases) {
    const std::string where = c.arguments.empty() ? "(no interval)" : c.arguments.front();
    const TProcessResult json = Cli(With(c.arguments, {"--rule=trapezoid", "--json"}));
    EXPECT_EQ(Line(json), "msapprox-cli: " + c.reason) << where;
    // The summary says the same.
    EXPECT_EQ(Line(Cli(With(c.arguments, {"--rule=trapezoid"}))), Line(json)) << where;
  }
}

TEST(CliMessages, JsonMessageKeepsTheWindowsText) {
  const TProcessResult run = Cli({"--a=0", "--b=1,5", "--rule=simpson", "--json"});
  EXPECT_EQ(ParseReport(run)["message"], "Ошибка ввода данных");
  EXPECT_EQ(Line(run),
            "msapprox-cli: --b: \"1,5\" is not a number (a point is the decimal separator)");
}

TEST(CliMessages, SweepsCheckIsExplainedToo) {
  const TProcessResult reversed = Cli({"--a=2", "--b=1", "--sweep=1..3", "--rule=simpson"});
  EXPECT_EQ(reversed.ExitStatus, 1);
  EXPECT_EQ(Line(reversed),
            "msapprox-cli: --a 2 and --b 1: the interval is reversed (b must not be less than a)");
  // A completed sweep says nothing there, faults in its rows included.
  const TProcessResult faults =
      Cli({"--a=0", "--b=1e20", "--segments=10", "--sweep=122..124", "--rule=trapezoid"});
  EXPECT_EQ(faults.ExitStatus, 0);
  EXPECT_EQ(faults.Err, "");
}

}  // namespace
}  // namespace msapprox

// End-to-end runs of msapprox-cli: exit statuses, its JSON against an in-process run of the
// engine (its members and their order), the argument forms, the summary, the locale's separator
// and hostile texts. The program runs in the test's locale; CliLocaleTest.cpp names locales.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "input/ErrorText.h"
#include "tests/LocaleNumbers.h"
#include "tests/cli/CliRun.h"

namespace msapprox {
namespace {

using nlohmann::json;
using namespace test;

// One command line and the verdict expected of it, both in the exit status and in the JSON report.
struct TStatusCase {
  std::vector<std::string> arguments;
  int exitStatus;
  const char* status;
  const char* message;  // a part of the message; nullptr: the message is null
  // Whether the report must hold function_curve, which is how the loop tells a run that began,
  // even one that then faulted, from a command stopped by the checks before it.
  bool runStarted;
};

TEST(CliStatus, ExitStatusStatusAndMessage) {
  // Status 1 covers both input-error and refused, and 3 covers a fault wherever it arises. The
  // size of the number decides where: 1e4933 overflows in the conversion, so no run starts, while
  // 1e6000 gets through the conversion and the check, and the fault comes only during the run. The
  // two rows therefore differ in message and in runStarted.
  const TStatusCase cases[] = {
      {kExample, 0, "ok", nullptr, true},
      {{"--a=-1", "--b=1", "--degree=4", "--segments=6", "--rule=simpson", "--json"},
       0,
       "ok",
       nullptr,
       true},
      {{"--rule=simpson", "--json"}, 1, "input-error", "Ошибка ввода данных", false},
      {{"--a=1", "--b=0", "--rule=simpson", "--json"},
       1,
       "input-error",
       "Ошибка ввода данных",
       false},
      {{"--a=0,5", "--b=1", "--rule=simpson", "--json"}, 1, "input-error", "Ошибка", false},
      {{"--a=0", "--b=1 ", "--rule=simpson", "--json"}, 1, "input-error", "Ошибка", false},
      {{"--a=0", "--b=1", "--degree=0", "--rule=simpson", "--json"},
       1,
       "refused",
       "degree 0",
       false},
      {{"--a=0", "--b=1", "--degree=501", "--rule=simpson", "--json"},
       1,
       "refused",
       "degree 501",
       false},
      {{"--a=0", "--b=1", "--degree=abc", "--rule=simpson", "--json"},
       1,
       "refused",
       "degree 0",
       false},
      {{"--a=0", "--b=1", "--segments=2001", "--rule=simpson", "--json"},
       1,
       "refused",
       "segment count 2001",
       false},
      {{"--a=0", "--b=1", "--segments=", "--rule=simpson", "--json"},
       1,
       "refused",
       "segment count 0",
       false},
      // A fault in the check's conversion: no run.
      {{"--a=1e4933", "--b=1", "--rule=simpson", "--json"},
       3,
       "fault",
       "Floating point overflow.",
       false},
      {{"--a=0", "--b=1e4933", "--rule=simpson", "--json"},
       3,
       "fault",
       "Floating point overflow.",
       false},
      // Faults during the run.
      {{"--a=0", "--b=1e6000", "--rule=simpson", "--json"},
       3,
       "fault",
       "Invalid floating point operation.",
       true},
      {{"--a=1", "--b=1", "--rule=trapezoid", "--json"},
       3,
       "fault",
       "Invalid floating point operation.",
       true},
      {{"--a=0", "--b=1e2000", "--degree=2", "--rule=trapezoid", "--json"},
       3,
       "fault",
       "Floating point overflow.",
       true},
  };
  for (const TStatusCase& c : cases) {
    std::string where;
    for (const std::string& a : c.arguments) where += a + " ";
    const TProcessResult run = Cli(c.arguments);
    EXPECT_EQ(run.ExitStatus, c.exitStatus) << where << run.Err;
    const json report = ParseReport(run);
    // A report without the member reads as "" here, which matches no expected status, so the
    // comparison fails instead of throwing.
    EXPECT_EQ(report.value("status", ""), c.status) << where;
    EXPECT_EQ(report["format_version"], 1) << where;
    // Anything but a completed run is also said on stderr, in one line with the program's name.
    if (c.exitStatus == 0) {
      EXPECT_EQ(run.Err, "") << where;
    } else {
      // Cuts the line end, "\n" or "\r\n", so that a line break found below can only lie inside
      // the message. With an empty stream find_last_not_of gives npos, npos + 1 wraps to 0, and
      // the line is empty, which then fails the prefix check.
      const std::string line = run.Err.substr(0, run.Err.find_last_not_of("\r\n") + 1);
      // Searching backwards from position 0 can match only at the very start, so this is a test
      // for a prefix.
      EXPECT_EQ(line.rfind("msapprox-cli: ", 0), 0u) << where << run.Err;
      EXPECT_EQ(line.find('\n'), std::string::npos) << where << run.Err;
    }
    if (c.message == nullptr) {
      EXPECT_TRUE(report["message"].is_null()) << where;
    } else {
      EXPECT_NE(report.value("message", "").find(c.message), std::string::npos)
          << where << report["message"];
    }
    EXPECT_EQ(report.contains("function_curve"), c.runStarted) << where;
  }
}

TEST(CliStatus, AcceptanceExample) {
  const json report = ParseReport(Cli(kExample));
  // The expected figure is written with a point and converted, because the program runs in the
  // test's own locale and error_text follows that locale's separator.
  EXPECT_EQ(report["error_text"], WithLocaleSeparator("0.00289698993033475"));
  EXPECT_EQ(report["degree"], 5);
  EXPECT_EQ(report["segments"], 10);
  EXPECT_EQ(report["function_curve"]["count"], 101);
  // 100 steps for each of the 10 segments and the starting point: 10 * 100 + 1 = 1001. The
  // single-segment test below has 1 * 100 + 1 = 101.
  EXPECT_EQ(report["approximation_curve"]["count"], 1001);
  EXPECT_FALSE(report["function_curve"].contains("points"));
  // A polynomial of degree 5 has the coefficients of x^0 to x^5, six in all.
  EXPECT_EQ(report["coefficients"].size(), 6u);
}

TEST(CliStatus, SingleSegmentClearsTheErrorField) {
  const json report =
      ParseReport(Cli({"--a=0", "--b=1", "--segments=1", "--rule=simpson", "--json"}));
  EXPECT_EQ(report["status"], "ok");
  // The run completed, so the text is an empty string and not null, although the figure beside it
  // is null.
  EXPECT_EQ(report["error_text"], "");
  EXPECT_TRUE(report["error_figure"].is_null());
  EXPECT_EQ(report["approximation_curve"]["count"], 101);
}

// Compares the ten bytes that hold an 80-bit value and leaves out the padding after them, whose
// content is not defined. Unlike ==, this tells -0 from 0 and finds two NaNs with the same bits
// equal.
bool SameExtended(Extended x, Extended y) {
  return std::memcmp(&x, &y, 10) == 0;
}

// Compares a reported curve with recorded points bit for bit. An ASSERT that fails here leaves
// only this helper, so the calling test goes on to its remaining checks.
void ExpectSamePoints(const json& curve, const std::vector<std::pair<double, double>>& expected,
                      const std::string& where) {
  ASSERT_EQ(curve["count"], expected.size()) << where;
  // Must come before the loop, which indexes the JSON array by the size of the expected one.
  ASSERT_EQ(curve["points"].size(), expected.size()) << where;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const json& point = curve["points"][i];
    ASSERT_EQ(Bits(point[0].get<double>()), Bits(expected[i].first)) << where << " point " << i;
    ASSERT_EQ(Bits(point[1].get<double>()), Bits(expected[i].second)) << where << " point " << i;
  }
}

TEST(CliJson, ReportsExactlyWhatTheRunProduced) {
  // The rule is the number the engine takes: 0 becomes --rule=trapezoid on the command line and 1
  // becomes --rule=simpson. The last two rows are runs that fault part way, so that incomplete
  // reports are compared as well.
  struct {
    const char* a;
    const char* b;
    int n, m, rule;
  } cases[] = {
      {"0", "1", 5, 10, 0},       {"-1", "2", 7, 6, 1},
      {"-0.75", "0.5", 12, 3, 0}, {"0", "1e2000", 2, 1, 0},  // overflow after one function point
      {"1", "1", 3, 2, 1},  // 0/0 in the solve, the function curve complete
  };
  for (const auto& c : cases) {
    const std::string where = std::string(c.a) + ".." + c.b + " N=" + std::to_string(c.n) +
                              " M=" + std::to_string(c.m) + " rule " + std::to_string(c.rule);
    const json report = ParseReport(
        Cli({std::string("--a=") + c.a, std::string("--b=") + c.b,
             "--degree=" + std::to_string(c.n), "--segments=" + std::to_string(c.m),
             c.rule == 0 ? "--rule=trapezoid" : "--rule=simpson", "--json", "--points"}));
    // The expected values come from the engine itself, given the same interval texts. A change in
    // the engine's arithmetic moves both sides together; what this test pins down is that the
    // report passes the results on without loss.
    const auto reference = RunInProcess(c.a, c.b, c.n, c.m, c.rule);
    const TRecorder& recorder = reference->recorder;

    EXPECT_EQ(report["status"], reference->faulted ? "fault" : "ok") << where;
    ExpectSamePoints(report["function_curve"], recorder.points[0], where);
    ExpectSamePoints(report["approximation_curve"], recorder.points[1], where);
    // The coefficients twice, as hexadecimal and as decimal strings: both read back through
    // strtold, in the test's locale, as the run's 80-bit values.
    if (recorder.points[1].empty()) {
      // An empty approximation curve is taken as the sign that the normal equations were not
      // solved. Both members must then be present as null, not as empty arrays.
      EXPECT_TRUE(report["coefficients"].is_null()) << where;
      EXPECT_TRUE(report["coefficients_decimal"].is_null()) << where;
    } else {
      // Degree n gives n + 1 coefficients, so degree 5 gives 6. These are ASSERTs because the loop
      // below reads every index up to n.
      ASSERT_EQ(report["coefficients"].size(), static_cast<std::size_t>(c.n + 1)) << where;
      ASSERT_EQ(report["coefficients_decimal"].size(), static_cast<std::size_t>(c.n + 1)) << where;
      for (int i = 0; i <= c.n; ++i) {
        const Extended coefficient = reference->state->Coef[i];
        for (const char* member : {"coefficients", "coefficients_decimal"}) {
          const std::string text = report[member][i];
          EXPECT_TRUE(SameExtended(ReadLongDouble(text), coefficient))
              << where << " " << member << "[" << i << "] " << text;
        }
      }
    }
    // The figure is set only when the engine called ShowErrorFigure, so the optional tells a
    // reported figure from none at all.
    if (recorder.figure) {
      const std::string hex = report["error_figure"];
      EXPECT_TRUE(SameExtended(ReadLongDouble(hex), *recorder.figure)) << where;
      // The expected text is made from the recorded figure, not from the report's hexadecimal
      // string, so an error in one member cannot hide one in the other.
      EXPECT_EQ(report["error_text"], ErrorText(*recorder.figure, LocaleSeparator())) << where;
    } else {
      // The rows that come here are those that faulted, hence the null text. A completed run on a
      // single segment has "" for error_text and would not fit this branch if it were added to the
      // cases.
      EXPECT_TRUE(report["error_figure"].is_null()) << where;
      EXPECT_TRUE(report["error_text"].is_null()) << where;
    }
  }
}

// Callers of earlier versions find every member where it was: the new ones come after them.
TEST(CliJson, MembersOfEarlierReportsKeepTheirOrder) {
  // The members of a report whose run started, in order. The rows below append to this list; the
  // reports of an input error and of a sweep have short lists of their own.
  const std::vector<std::string> run = {"status",       "message",        "degree",
                                        "segments",     "function_curve", "approximation_curve",
                                        "coefficients", "error_figure",   "error_text"};
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> members;
  } cases[] = {
      {kExample, With(run, {"coefficients_decimal", "format_version"})},
      {With(kExample, {"--diagnostics", "--points"}),
       With(run, {"diagnostics", "coefficients_decimal", "format_version"})},
      {{"--a=2", "--b=1", "--rule=simpson", "--json"}, {"status", "message", "format_version"}},
      {{"--a=0", "--b=1", "--sweep=1..2", "--rule=simpson", "--json"},
       {"status", "sweep", "format_version"}},
  };
  for (const auto& c : cases) {
    // The ordered type is needed: plain nlohmann::json sorts its keys, which would lose the order
    // under test.
    const nlohmann::ordered_json report = nlohmann::ordered_json::parse(Cli(c.arguments).Out);
    std::vector<std::string> members;
    for (const auto& [key, value] : report.items()) members.push_back(key);
    // The lists are compared whole, so a member added to the report has to be added to these rows
    // too.
    EXPECT_EQ(members, c.members) << c.arguments.back();
  }
}

TEST(CliArguments, SeparateAndJoinedValuesAgree) {
  // Both commands of a pair get this same tail, so they differ only in how the interval is given.
  const std::vector<std::string> tail = {"--degree", "3",       "--segments", "4",
                                         "--rule",   "simpson", "--json"};
  // The separate values begin with a minus sign and must still be read as numbers, not as options.
  // The last pair also swaps --a and --b, so their order must not matter either.
  const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> pairs = {
      {{"--a=-1", "--b=1"}, {"--a", "-1", "--b", "1"}},
      {{"--a=-.5", "--b=-1e-1"}, {"--a", "-.5", "--b", "-1e-1"}},
      {{"--a=-1e3", "--b=1E+3"}, {"--b", "1E+3", "--a", "-1e3"}},
  };
  for (const auto& [joined, separate] : pairs) {
    const TProcessResult first = Cli(With(joined, tail));
    const TProcessResult second = Cli(With(separate, tail));
    EXPECT_EQ(first.ExitStatus, 0) << joined[0] << first.Err;
    EXPECT_EQ(ParseReport(first)["status"], "ok") << joined[0];
    // The whole output is compared, every digit of the report included.
    EXPECT_EQ(first.Out, second.Out) << joined[0];
  }
}

TEST(CliArguments, EqualsWithNothingIsAnEmptyText) {
  // "--a=" must not take the next argument as its value.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--a=", "--rule=simpson", "--b=1", "--json"},
        std::vector<std::string>{"--b=1", "--rule=simpson", "--json", "--a="}}) {
    const TProcessResult run = Cli(arguments);
    // Status 1 is what tells the cases apart. Had "--a=" taken "--rule=simpson" as its value, the
    // rule would be missing, and had it counted as an option without a value, that would be a
    // usage error too; both end with status 2.
    EXPECT_EQ(run.ExitStatus, 1) << run.Err;
    EXPECT_EQ(ParseReport(run)["status"], "input-error");
  }
  // An empty degree is no usage error either: it is read as 0, and the range check refuses it.
  const TProcessResult emptyDegree =
      Cli({"--a=0", "--b=1", "--degree=", "--rule=trapezoid", "--json"});
  EXPECT_EQ(ParseReport(emptyDegree)["message"],
            "The degree 0 is refused: it must lie between 1 and 500.");
}

TEST(CliArguments, UsageErrorsExitWithTwoAndNoReport) {
  // Each row breaks a rule about the command line itself, such as an option given twice, an option
  // without its value or a stray word. Many have no interval, yet status 2 is expected and not the
  // 1 of a missing interval, so usage has to be judged before the input.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--a=0", "--b=1", "--json"},  // no rule
      {"--rule=midpoint"},
      {"--rule=simpson", "--bogus"},
      {"--rule=simpson", "stray"},
      {"--rule=simpson", "--a"},
      {"--rule=simpson", "--points"},  // --points needs --json
      {"--rule=simpson", "--a=1", "--a=2"},
      // An option where the CSV file's name should be, and a name that looks like one.
      {"--rule=simpson", "--csv", "--json"},
      {"--rule=simpson", "--json", "--csv", "--points"},
      {"--rule=simpson", "--csv=-x"},
      // Standard output cannot take two of the CSV files and the JSON report.
      {"--rule=simpson", "--json", "--csv", "-"},
      {"--rule=simpson", "--json", "--coefficients-csv", "-"},
      {"--rule=simpson", "--csv", "-", "--coefficients-csv", "-"},
      // A sweep has no one run's coefficients.
      {"--rule=simpson", "--sweep=1..2", "--coefficients-csv", "c.csv"},
  };
  for (const auto& arguments : cases) {
    const TProcessResult run = Cli(arguments);
    EXPECT_EQ(run.ExitStatus, 2) << (arguments.empty() ? "(none)" : arguments.back());
    // Holds for the rows with --json too: a usage error gives no report, only the line on stderr.
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err.rfind("msapprox-cli: ", 0), 0u) << run.Err;
  }
  // Had one of the rows above taken an option for the CSV file's name, a file so named would now
  // lie in the working directory.
  for (const char* name : {"--json", "--points", "-x"})
    EXPECT_FALSE(std::filesystem::exists(name)) << name;
}

TEST(CliArguments, HelpAndVersion) {
  const TProcessResult help = Cli({"--help"});
  EXPECT_EQ(help.ExitStatus, 0);
  EXPECT_NE(help.Out.find("--rule"), std::string::npos);
  EXPECT_NE(help.Out.find("Exit status"), std::string::npos);
  // Each option with its value's name once, in the user's words.
  for (const char* option : {"--a NUMBER", "--degree N", "--rule trapezoid|simpson",
                             "--coefficients-csv FILE", "--sweep FROM..TO "})
    EXPECT_NE(help.Out.find(option), std::string::npos) << option;
  // These are searched for as plain substrings, so "field" inside a longer word of the help would
  // fail the test as well.
  for (const char* jargon : {"FROM..TO:", "spin edit", "field"})
    EXPECT_EQ(help.Out.find(jargon), std::string::npos) << jargon;
  const TProcessResult version = Cli({"--version"});
  EXPECT_EQ(version.ExitStatus, 0);
  // Only the start is compared, so the version number can change without touching the test.
  EXPECT_EQ(version.Out.rfind("msapprox-cli ", 0), 0u) << version.Out;
}

TEST(CliSummary, HumanReadable) {
  // Dropping the last element relies on --json standing last in kExample.
  std::vector<std::string> arguments(kExample.begin(), kExample.end() - 1);  // without --json
  const TProcessResult ok = Cli(arguments);
  EXPECT_EQ(ok.ExitStatus, 0);
  EXPECT_NE(ok.Out.find("status: ok"), std::string::npos) << ok.Out;
  EXPECT_NE(ok.Out.find("error text: " + WithLocaleSeparator("0.00289698993033475")),
            std::string::npos)
      << ok.Out;
  EXPECT_NE(ok.Out.find("approximation curve: 1001 points"), std::string::npos) << ok.Out;
  // The coefficients, one a line, as the JSON report's decimal strings.
  const json report = ParseReport(Cli(kExample));
  // The block is built as one string and searched for whole, so the heading, the order, the indent
  // and the line ends all count.
  std::string coefficients = "coefficients (of x^0 to x^5):\n";
  for (std::size_t i = 0; i < 6; ++i)
    coefficients += "  " + std::to_string(i) + ": " +
                    report["coefficients_decimal"][i].get<std::string>() + "\n";
  EXPECT_NE(ok.Out.find(coefficients), std::string::npos) << ok.Out;
  // A faulted run still prints its summary on standard output, with what was done before the
  // fault: one function point and no coefficients.
  const TProcessResult fault = Cli({"--a=0", "--b=1e2000", "--degree=2", "--rule=trapezoid"});
  EXPECT_EQ(fault.ExitStatus, 3);
  EXPECT_NE(fault.Out.find("message: Floating point overflow."), std::string::npos) << fault.Out;
  EXPECT_NE(fault.Out.find("function curve: 1 points"), std::string::npos) << fault.Out;
  EXPECT_NE(fault.Out.find("coefficients: none (the normal equations were not solved)\n"),
            std::string::npos)
      << fault.Out;
  // The input-error text, as UTF-8 bytes on every system (a Windows console is switched to UTF-8
  // to show them).
  const TProcessResult input = Cli({"--a=1", "--b=0", "--rule=simpson"});
  EXPECT_EQ(input.ExitStatus, 1);
  // The bytes are spelled as escapes, so the comparison does not hang on how the compiler encodes
  // text literals.
  EXPECT_NE(input.Out.find("message: \xD0\x9E\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0 "
                           "\xD0\xB2\xD0\xB2\xD0\xBE\xD0\xB4\xD0\xB0 "
                           "\xD0\xB4\xD0\xB0\xD0\xBD\xD0\xBD\xD1\x8B\xD1\x85\n"),
            std::string::npos)
      << input.Out;
}

TEST(CliHostileInput, AnyBytesGiveAVerdict) {
  const std::string manyOnes(20000, '1');
  // Length alone decides nothing. 20000 ones overflow and are a fault, while 1 after 20000 zeros
  // lies far below the smallest 80-bit number and is still accepted. 4000 ones with e-4000 come to
  // about -0.111, an ordinary start for an interval that ends at 0. A degree of 20000 nines is
  // refused like any other outside the range.
  const struct {
    std::vector<std::string> arguments;
    int exitStatus;
    const char* status;
  } cases[] = {
      {{"--a=\x01", "--b=1"}, 1, "input-error"},
      {{"--a=1\n", "--b=2"}, 1, "input-error"},
      {{"--a=\xff\xfe", "--b=\xc3\x28"}, 1, "input-error"},
      {{"--a=0", "--b=1", "--degree=\x7f"}, 1, "refused"},
      {{"--a=0", "--b=1", "--degree=" + std::string(20000, '9')}, 1, "refused"},
      {{"--a=" + manyOnes, "--b=1"}, 3, "fault"},
      {{"--a=0." + std::string(20000, '0') + "1", "--b=1"}, 0, "ok"},
      {{"--a=-" + std::string(4000, '1') + "e-4000", "--b=0"}, 0, "ok"},
  };
  for (const auto& c : cases) {
    const TProcessResult run = Cli(With(c.arguments, {"--rule=trapezoid", "--json"}));
    // The label is cut to 12 characters, since some arguments are thousands long.
    EXPECT_EQ(run.ExitStatus, c.exitStatus) << c.arguments[0].substr(0, 12) << run.Err;
    // Parsing is part of the test: even after bytes that are not valid UTF-8, standard output must
    // be one well-formed JSON object.
    EXPECT_EQ(ParseReport(run).value("status", ""), c.status) << c.arguments[0].substr(0, 12);
  }
}

}  // namespace
}  // namespace msapprox

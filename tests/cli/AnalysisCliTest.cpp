// --diagnostics and --sweep of msapprox-cli against the same computations made in-process.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "analysis/Diagnostics.h"
#include "analysis/Sweep.h"
#include "engine/Approximation.h"
#include "engine/FloatingPointFault.h"
#include "tests/LocaleNumbers.h"
#include "tests/cli/CliRun.h"

namespace msapprox {
namespace {

using nlohmann::json;
using test::Cli;
using test::ParseReport;
using test::TProcessResult;

// A figure in the JSON: the same double, or null for none.
void ExpectFigure(const json& value, std::optional<double> expected, const char* name) {
  // An absent figure must appear as an explicit null. A present one is compared exactly, without a
  // tolerance, so the JSON has to carry enough digits to restore the same double.
  if (!expected) {
    EXPECT_TRUE(value.is_null()) << name << ": " << value;
  } else {
    // Has to be an ASSERT: get<double> throws on a value that is not a number, which would hide
    // the figure's name.
    ASSERT_TRUE(value.is_number()) << name << ": " << value;
    EXPECT_EQ(value.get<double>(), *expected) << name;
  }
}

// Gives the expected figures by running the engine directly with the inputs the command line
// names, or nothing when ComputeDiagnostics has none to give.
std::optional<TDiagnostics> InProcess(Extended a, Extended b, std::int32_t n, std::int32_t m,
                                      int rule) {
  // Declared before the engine, which is given a reference to it, so that it is destroyed after
  // the engine.
  TNullCurveReceiver receiver;
  auto engine = std::make_unique<TApproximation>([rule] { return rule; }, receiver);
  engine->A = a, engine->B = b, engine->N = n, engine->M = m;
  try {
    // A fault is swallowed because it need not cost the figures: when it comes after the solve,
    // they can still be computed. Exceptions of other types still fail the test.
    engine->BuildGraphs();
  } catch (const FloatingPointFault&) {
  }
  return ComputeDiagnostics(*engine);
}

TEST(CliDiagnostics, FiguresOfTheRunInTheJson) {
  struct TCase {
    std::vector<std::string> arguments;
    Extended a, b;
    std::int32_t n, m;
    int rule;
    const char* status;
  };
  // In the second case the decimal argument and the nextafter expression are the same 80-bit
  // number, one step below 2^1024 - 2^970. That bound is the midpoint from which rounding to
  // double gives infinity, so b itself still converts to the largest finite double, while a value
  // one step higher does not.
  const TCase cases[] = {
      {{"--a=-1", "--b=1", "--degree=12", "--segments=40", "--rule=simpson"},
       -1,
       1,
       12,
       40,
       kSimpsonRule,
       "ok"},
      // The approximation curve's last abscissa lies beyond the double range: the run faults
      // after its solve, and the figures are there.
      {{"--a=0", "--b=1.797693134862315807840e308", "--degree=1", "--segments=5",
        "--rule=trapezoid"},
       0,
       std::nextafter(std::ldexp(1.0L, 1024) - std::ldexp(1.0L, 970), 0.0L),
       1,
       5,
       kTrapezoidRule,
       "fault"},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--diagnostics", "--json"});
    const json report = ParseReport(Cli(arguments));
    // The status and the figures are checked independently: the second case must report "fault"
    // and still have a diagnostics object.
    EXPECT_EQ(report.value("status", ""), c.status);
    const json& d = report["diagnostics"];
    ASSERT_TRUE(d.is_object()) << report.dump();
    const std::optional<TDiagnostics> expected = InProcess(c.a, c.b, c.n, c.m, c.rule);
    ASSERT_TRUE(expected);
    ExpectFigure(d["max_error"], expected->MaxError, "max_error");
    ExpectFigure(d["l2_error"], expected->L2Error, "l2_error");
    ExpectFigure(d["best_l2_error"], expected->BestL2Error, "best_l2_error");
    ExpectFigure(d["l2_ratio"], expected->L2Ratio, "l2_ratio");
    ExpectFigure(d["quadrature_part"], expected->QuadraturePart, "quadrature_part");
    ExpectFigure(d["arithmetic_part"], expected->ArithmeticPart, "arithmetic_part");
    ExpectFigure(d["condition_estimate"], expected->ConditionEstimate, "condition_estimate");
    ExpectFigure(d["pivot_ratio"], expected->PivotRatio, "pivot_ratio");
  }
  // No solve: null; no run: no object.
  const json equalEnds = ParseReport(Cli({"--a=1", "--b=1", "--degree=3", "--segments=2",
                                          "--rule=trapezoid", "--diagnostics", "--json"}));
  // contains comes first because operator[] on a const json requires the key to exist. Equal ends
  // leave the first pivot 0/0, so there is a run but no solution to measure.
  EXPECT_TRUE(equalEnds.contains("diagnostics") && equalEnds["diagnostics"].is_null());
  const json inputError =
      ParseReport(Cli({"--a=2", "--b=1", "--rule=trapezoid", "--diagnostics", "--json"}));
  EXPECT_FALSE(inputError.contains("diagnostics"));
}

TEST(CliDiagnostics, SummaryLines) {
  const TProcessResult run =
      Cli({"--a=0", "--b=1", "--degree=4", "--segments=10", "--rule=simpson", "--diagnostics"});
  EXPECT_EQ(run.ExitStatus, 0);
  // Just the labels are looked for; the values themselves are compared through the JSON in the
  // test above.
  EXPECT_NE(run.Out.find("L2 error ||f - P||: "), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("best L2 error (degree N): "), std::string::npos);
  EXPECT_NE(run.Out.find("condition estimate (1-norm): "), std::string::npos);
}

// The rows of --sweep are RunSweep's; --degree is not read.
TEST(CliSweep, RowsInTheJsonAndTheCsv) {
  // The random part keeps test processes running at the same time from writing to one another's
  // file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("msapprox-cli-sweep-test-" + std::to_string(std::random_device{}()) + ".csv");
  std::filesystem::remove(file);
  const TProcessResult run =
      Cli({"--a=0", "--b=1e20", "--segments=10", "--rule=trapezoid", "--degree=abc",
           "--sweep=120..125", "--json", "--csv", file.string()});
  // Faults belong to their rows: the program exits with 0 and the report says "ok" although the
  // degrees from 123 up fault.
  EXPECT_EQ(run.ExitStatus, 0) << run.Err;
  const json report = ParseReport(run);
  EXPECT_EQ(report.value("status", ""), "ok");
  const json& rows = report["sweep"];
  // 1e20 is exactly representable, so the literal and the parsed argument are the same number and
  // the figures can be compared exactly.
  const TSweepResult expected = RunSweep({0, 1e20L, 10, kTrapezoidRule, 120, 125});
  ASSERT_EQ(rows.size(), expected.Rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TSweepRow& row = expected.Rows[i];
    SCOPED_TRACE(row.Degree);
    EXPECT_EQ(rows[i]["degree"], row.Degree);
    EXPECT_EQ(rows[i]["status"], row.Fault ? "fault" : "ok");
    if (row.Fault) {
      EXPECT_EQ(rows[i]["message"], "Floating point overflow.");
    } else {
      EXPECT_TRUE(rows[i]["message"].is_null());
    }
    // Compared for faulted rows too, where the expected figures are absent and the JSON must
    // therefore hold null.
    ExpectFigure(rows[i]["l2_error"], row.L2Error, "l2_error");
    ExpectFigure(rows[i]["best_l2_error"], row.BestL2Error, "best_l2_error");
    ExpectFigure(rows[i]["l2_ratio"], row.L2Ratio, "l2_ratio");
    ExpectFigure(rows[i]["condition_estimate"], row.ConditionEstimate, "condition_estimate");
    ExpectFigure(rows[i]["pivot_ratio"], row.PivotRatio, "pivot_ratio");
  }
  // The largest Gram entry is the integral of x^(2n), b^(2n+1) / (2n+1). With b = 1e20, degree 122
  // gives 1e4900 / 245, which fits, and degree 123 gives 1e4940 / 247, beyond the 80-bit limit of
  // about 1.2e4932.
  EXPECT_EQ(rows[2]["status"], "ok");     // degree 122
  EXPECT_EQ(rows[3]["status"], "fault");  // degree 123: the Gram entries overflow

  std::ifstream in(file);
  std::string header, line;
  std::getline(in, header);
  EXPECT_EQ(header,
            "degree,status,message,l2_error,best_l2_error,l2_ratio,condition_estimate,pivot_ratio");
  std::vector<std::string> lines;
  while (std::getline(in, line)) lines.push_back(line);
  // The header is already read, so these are the rows of degrees 120 to 125 and nothing after
  // them.
  ASSERT_EQ(lines.size(), 6u);
  // The five commas after the message leave the five figures empty while keeping the header's
  // eight columns.
  EXPECT_EQ(lines[3], "123,fault,Floating point overflow.,,,,,");
  EXPECT_EQ(lines[0].rfind("120,ok,,", 0), 0u) << lines[0];
  // The prefix "120,ok,," is 8 characters long, its message being empty, so l2_error starts at
  // index 8 and ends before the next comma.
  EXPECT_EQ(test::ReadDouble(lines[0].substr(8, lines[0].find(',', 8) - 8)),
            *expected.Rows[0].L2Error);
  in.close();
  std::filesystem::remove(file);
}

TEST(CliSweep, TableRangesAndInputErrors) {
  const TProcessResult table =
      Cli({"--a=-1", "--b=1", "--segments=20", "--rule=simpson", "--sweep=1..5"});
  EXPECT_EQ(table.ExitStatus, 0);
  std::istringstream lines(table.Out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line.rfind("degree  status  l2_error", 0), 0u) << line;
  int rows = 0;
  while (std::getline(lines, line)) ++rows;
  // Every line after the header counts, so a closing summary or blank line would fail this as
  // well.
  EXPECT_EQ(rows, 5);

  // Bad ranges are usage errors with status 2: a first degree of 0, reversed ends, a last degree
  // above 500, letters, a single number, and characters left over after the second number.
  for (const char* range : {"--sweep=0..3", "--sweep=5..4", "--sweep=1..501", "--sweep=a..b",
                            "--sweep=3", "--sweep=1..2x"}) {
    const TProcessResult run = Cli({"--a=0", "--b=1", "--rule=simpson", range});
    EXPECT_EQ(run.ExitStatus, 2) << range;
  }
  const TProcessResult reversed =
      Cli({"--a=2", "--b=1", "--rule=simpson", "--sweep=1..3", "--json"});
  // A well-formed range with unacceptable inputs ends with 1 instead, and the JSON status tells
  // the cases apart: "input-error" for reversed ends of the interval, "refused" for 2001 segments.
  EXPECT_EQ(reversed.ExitStatus, 1);
  EXPECT_EQ(ParseReport(reversed).value("status", ""), "input-error");
  const TProcessResult segments =
      Cli({"--a=0", "--b=1", "--segments=2001", "--rule=simpson", "--sweep=1..3", "--json"});
  EXPECT_EQ(segments.ExitStatus, 1);
  EXPECT_EQ(ParseReport(segments).value("status", ""), "refused");
}

}  // namespace
}  // namespace msapprox

// The details window's texts for runs made by the engine alone: the inputs line, every figure
// against the run's analysis read back from its text, the coefficients in 20 significant digits,
// the conditioning warning, the status of faulted runs, the texts before any run, what Ctrl+C
// copies and the saved files read back. Both decimal separators.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "display/RunDetails.h"
#include "input/ErrorText.h"
#include "input/HexFloat.h"
#include "tests/LocaleNumbers.h"
#include "tests/display/RecordedRun.h"

namespace msapprox {
namespace {

using test::TRecordedRun;

// What the window shows in place of a figure that has no value: one the diagnostics left unset,
// the figures of a run that faulted before the solve, and the inputs and figures before any run.
const std::string kDash = "—";

// A number as the window writes it, read back.
long double ReadShown(std::string text, const std::string& separator) {
  // A point must skip the loop: replacing "." by "." would leave it in the text, and the search
  // would find it again without end. With any other separator each pass removes one occurrence, so
  // "-0,5" becomes "-0.5" after a single pass.
  if (separator != ".") {
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator))
      text.replace(at, separator.size(), ".");
  }
  return test::ReadLongDouble(text);
}

// The tolerance scales with the expected value, so for a value of zero only an exact zero agrees.
// A NaN on either side fails, since the comparison is then false.
bool AgreeTo(long double shown, long double value, long double relative) {
  return std::fabs(shown - value) <= relative * std::fabs(value);
}

// The figures after the error field's, in the window's order, as TDiagnostics holds them.
const std::optional<double> TDiagnostics::*const kMembers[] = {
    &TDiagnostics::MaxError,          &TDiagnostics::L2Error,        &TDiagnostics::BestL2Error,
    &TDiagnostics::L2Ratio,           &TDiagnostics::QuadraturePart, &TDiagnostics::ArithmeticPart,
    &TDiagnostics::ConditionEstimate, &TDiagnostics::PivotRatio,
};
// Parallel to kMembers: entry i names member i. The same names are checked against
// DetailsFigures() and used as the keys of the JSON diagnostics, so a new figure needs its entry
// at the same place in both arrays.
const char* const kMemberNames[] = {"max_error",          "l2_error",        "best_l2_error",
                                    "l2_ratio",           "quadrature_part", "arithmetic_part",
                                    "condition_estimate", "pivot_ratio"};

TEST(RunDetails, FiguresAndCoefficientsOfTheRun) {
  struct TCase {
    const char* Name;
    long double A, B;
    int N, M, Rule;
    // With a decimal comma.
    const char* Inputs;
    // Whether the conditioning warning is expected; the test also checks this flag against the
    // run's own estimate, so a case whose numbers drift across the limit is noticed.
    bool Warning;
  };
  const TCase cases[] = {
      {"symmetric, trapezoid", -1, 1, 6, 10, kTrapezoidRule,
       "a = -1;   b = 1;   N = 6;   m = 10;   метод трапеций", false},
      {"shifted, Simpson", 0, 2, 12, 50, kSimpsonRule,
       "a = 0;   b = 2;   N = 12;   m = 50;   метод Симпсона", false},
      // The Gram block's condition is about 1.7e23 here, beyond 2^64 = 1.8e19.
      {"degree 40", -1, 1, 40, 2000, kSimpsonRule,
       "a = -1;   b = 1;   N = 40;   m = 2000;   метод Симпсона", true},
      {"one segment", -0.5L, 1, 4, 1, kTrapezoidRule,
       "a = -0,5;   b = 1;   N = 4;   m = 1;   метод трапеций", false},
  };
  for (const TCase& c : cases) {
    // One engine run serves both separators, because the separator only affects how the record is
    // written as text.
    const TRecordedRun run(c.A, c.B, c.N, c.M, c.Rule);
    ASSERT_FALSE(run.Record.Fault) << c.Name;
    ASSERT_TRUE(run.Record.Diagnostics) << c.Name;
    const TDiagnostics& diagnostics = *run.Record.Diagnostics;
    for (const std::string separator : {",", "."}) {
      SCOPED_TRACE(std::string(c.Name) + ", separator " + separator);
      const TRunDetails details = RunDetails(run.Record, separator);
      std::string inputs = c.Inputs;
      // Replacing every comma is enough because the parts of the line are divided by semicolons:
      // the only commas are decimal ones, as in "a = -0,5".
      if (separator == ".") std::replace(inputs.begin(), inputs.end(), ',', '.');
      EXPECT_EQ(details.Inputs, inputs);
      EXPECT_EQ(details.Status, "расчёт завершён.");
      EXPECT_TRUE(details.CanSave);

      // The error field's figure first: as the field writes it, or none for a single segment.
      ASSERT_EQ(details.FigureValues.size(), DetailsFigures().size());
      // With one segment there is no half as many segments to compare with, so the field has no
      // figure and the text gives the reason instead of a dash.
      if (c.M == 1) {
        EXPECT_EQ(details.FigureValues[0], "нет: при m = 1 число сегментов нельзя уменьшить вдвое");
      } else {
        EXPECT_EQ(details.FigureValues[0], ErrorText(run.Record.ErrorFigure, separator));
      }
      // Every other figure with 15 significant digits and the separator given.
      for (std::size_t i = 0; i < std::size(kMembers); ++i) {
        // Shifted by one because entry 0 is the error field's figure, which kMembers leaves out.
        EXPECT_EQ(DetailsFigures()[i + 1].Name, kMemberNames[i]);
        const std::string& shown = details.FigureValues[i + 1];
        const std::optional<double> value = diagnostics.*kMembers[i];
        // An unset figure must show the dash; going on from here would dereference an empty
        // optional and try to read the dash as a number.
        if (!value) {
          EXPECT_EQ(shown, kDash) << kMemberNames[i];
          continue;
        }
        EXPECT_EQ(shown.find(separator == "," ? '.' : ','), std::string::npos) << shown;
        // Rounding to 15 significant digits moves a value by at most half a unit of the last one,
        // relatively 5e-15 when the leading digits are 1.00…; 6e-15 leaves a little room above
        // that.
        EXPECT_TRUE(AgreeTo(ReadShown(shown, separator), *value, 6e-15L))
            << kMemberNames[i] << ": " << shown << " against " << *value;
      }
      EXPECT_EQ(!details.Warning.empty(), c.Warning);
      // Scaling by 2^-64 and comparing with 1 asks whether the estimate exceeds 2^64. For degree
      // 40, 1.7e23 / 1.8e19 is about 9000, so the warning is due.
      EXPECT_EQ(c.Warning, std::ldexp(*diagnostics.ConditionEstimate, -64) > 1);

      // Coef[0..N] in 20 significant digits.
      ASSERT_EQ(details.Coefficients.size(), std::size_t(c.N + 1));
      EXPECT_TRUE(details.NoCoefficients.empty());
      for (int k = 0; k <= c.N; ++k) {
        const TCoefficientRow& row = details.Coefficients[k];
        EXPECT_EQ(row.Index, std::to_string(k));
        // The exponent is cut off first, as its digits would be counted too:
        // "-5,0000000000000000000E-1" must give 20, not 21. The sign and the separator are not
        // digits and drop out of the count.
        const std::string mantissa = row.Value.substr(0, row.Value.find('E'));
        EXPECT_EQ(std::count_if(mantissa.begin(), mantissa.end(),
                                [](char d) { return d >= '0' && d <= '9'; }),
                  20)
            << row.Value;
        // The same reasoning as for the figures, five digits further: half a unit of the 20th
        // digit is at most 5e-20 of the value.
        EXPECT_TRUE(AgreeTo(ReadShown(row.Value, separator), run.State->Coef[k], 6e-20L))
            << row.Value;
      }
    }
  }
}

TEST(RunDetails, ConditioningWarningWithTheSeparator) {
  const TRecordedRun run(-1, 1, 40, 2000, kSimpsonRule);
  EXPECT_EQ(RunDetails(run.Record, ",").Warning,
            "Внимание: оценка числа обусловленности больше 2⁶⁴ ≈ 1,8·10¹⁹. Вычисления ведутся с "
            "64 двоичными разрядами (относительная ошибка округления до 2⁻⁶⁴ ≈ 5,4·10⁻²⁰), а "
            "произведение этих двух чисел приблизительно ограничивает относительную ошибку "
            "вектора коэффициентов. Здесь оно больше 1: такая граница не гарантирует ни одной "
            "верной цифры коэффициентов, как бы хорошо ни выглядела кривая.");
  // The whole wording is compared above with a comma; here only the two numbers that contain a
  // separator matter.
  const std::string point = RunDetails(run.Record, ".").Warning;
  EXPECT_NE(point.find("≈ 1.8·10¹⁹"), std::string::npos);
  EXPECT_NE(point.find("≈ 5.4·10⁻²⁰"), std::string::npos);
}

// On [0, 1e20] the Gram entries overflow from degree 123 on; a fault after the solve is a record
// made here (the engine's runs on usable inputs fault before it).
TEST(RunDetails, FaultedRuns) {
  // Degree 130 lies past that limit, so the constructor catches the fault before anything is
  // solved and leaves Coefficients unset.
  const TRecordedRun before(0, 1e20L, 130, 5, kTrapezoidRule);
  ASSERT_EQ(before.Record.Fault, FaultKind::Overflow);
  TRunRecord after;
  after.A = -1;
  after.B = 1;
  after.N = 1;
  after.M = 4;
  after.Fault = FaultKind::DivisionByZero;
  // Having coefficients is what marks this fault as one after the solve. Degree 1 needs two of
  // them.
  after.Coefficients = std::vector<Extended>{1, -0.5L};

  const TRunDetails faulted = RunDetails(before.Record, ",");
  EXPECT_EQ(faulted.Status,
            "расчёт прерван сбоем до решения нормальных уравнений: Floating point overflow.");
  EXPECT_TRUE(faulted.Coefficients.empty());
  EXPECT_EQ(faulted.NoCoefficients,
            "Коэффициентов нет: сбой прервал расчёт до решения нормальных уравнений.");
  for (const std::string& value : faulted.FigureValues) EXPECT_EQ(value, kDash);
  EXPECT_TRUE(faulted.Warning.empty());
  // A faulted run can still be saved, unlike the state before any run.
  EXPECT_TRUE(faulted.CanSave);

  const TRunDetails late = RunDetails(after, ",");
  EXPECT_EQ(late.Status,
            "расчёт прерван сбоем после решения нормальных уравнений: Floating point division by "
            "zero.");
  // Values are normalized to one digit before the separator, so -0.5 becomes -5 with exponent -1,
  // and the exponent has neither a plus sign nor padding.
  EXPECT_EQ(late.Coefficients, (std::vector<TCoefficientRow>{{"0", "1,0000000000000000000E0"},
                                                             {"1", "-5,0000000000000000000E-1"}}));
  EXPECT_TRUE(late.NoCoefficients.empty());
}

TEST(RunDetails, BeforeAnyRun) {
  const TRunDetails details = NoRunDetails();
  EXPECT_EQ(details.Inputs, kDash);
  EXPECT_EQ(details.Status, "Расчёта ещё не было: нажмите «Начать построение».");
  // Even without a run there is one value for each figure name, so the two lists can be walked
  // together.
  ASSERT_EQ(details.FigureValues.size(), DetailsFigures().size());
  for (const std::string& value : details.FigureValues) EXPECT_EQ(value, kDash);
  EXPECT_TRUE(details.Warning.empty());
  EXPECT_TRUE(details.Coefficients.empty());
  EXPECT_EQ(details.NoCoefficients, "Коэффициентов нет: расчёта ещё не было.");
  EXPECT_FALSE(details.CanSave);
}

TEST(CoefficientsClipboardText, SelectedRowsInOrderOrAll) {
  const std::vector<TCoefficientRow> rows = {
      {"0", "1,0E0"}, {"1", "-2,0E-1"}, {"2", "3,0E-2"}, {"3", "-4,0E-3"}, {"4", "5,0E-4"}};
  struct TCase {
    const char* Name;
    std::vector<TCoefficientRow> Rows;
    std::vector<int> Selected;
    std::string Expected;
  };
  // An empty selection means all rows, a selection given as 4, 2 is copied in row order, and
  // without rows not even the header is produced.
  const TCase cases[] = {
      {"none selected: all",
       rows,
       {},
       "k\tCoef[k]\n0\t1,0E0\n1\t-2,0E-1\n2\t3,0E-2\n3\t-4,0E-3\n4\t5,0E-4\n"},
      {"selected out of order", rows, {4, 2}, "k\tCoef[k]\n2\t3,0E-2\n4\t5,0E-4\n"},
      {"no coefficients", {}, {}, ""},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(CoefficientsClipboardText(c.Rows, c.Selected), c.Expected) << c.Name;
}

TEST(DetailsFileContent, ReadsBackAsTheRun) {
  const TRecordedRun run(-1, 2, 7, 12, kSimpsonRule);
  const TDiagnostics& diagnostics = *run.Record.Diagnostics;

  // JSON: the names of the command line's report, extended values in hexadecimal.
  const std::string json = DetailsFileContent(run.Record, ",", TDetailsFormat::Json);
  EXPECT_EQ(json.back(), '\n');
  const auto report = nlohmann::json::parse(json);
  EXPECT_EQ(report["status"], "ok");
  EXPECT_EQ(report["degree"], 7);
  EXPECT_EQ(report["segments"], 12);
  EXPECT_EQ(report["rule"], "simpson");
  // Hexadecimal text holds an extended value without rounding, so exact equality is the right
  // check here.
  EXPECT_EQ(test::ReadLongDouble(report["b"].get<std::string>()), 2.0L);
  ASSERT_EQ(report["coefficients"].size(), 8u);
  for (int k = 0; k <= 7; ++k)
    EXPECT_EQ(report["coefficients"][k].get<std::string>(), HexFloat(run.State->Coef[k]));
  EXPECT_EQ(report["error_text"], ErrorText(run.Record.ErrorFigure, ","));
  // Compared exactly, without the tolerance used for the window's texts: the file has to carry
  // enough digits for each double to read back unchanged.
  for (std::size_t i = 0; i < std::size(kMembers); ++i)
    EXPECT_EQ(report["diagnostics"][kMemberNames[i]].get<double>(), *(diagnostics.*kMembers[i]));

  // CSV: the coefficients, exactly and in decimal.
  std::istringstream csv(DetailsFileContent(run.Record, ",", TDetailsFormat::Csv));
  std::vector<std::string> rows;
  for (std::string line; std::getline(csv, line);) rows.push_back(line);
  // The header and the eight coefficients of degree 7.
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[0], "index,coefficient,decimal");
  // Row 3 holds index 2 because the header is row 0. Cutting at the last comma drops the decimal
  // column, which works only if that column has no comma of its own, even though the separator
  // passed is a comma.
  EXPECT_EQ(rows[3].substr(0, rows[3].rfind(',')), "2," + HexFloat(run.State->Coef[2]));

  // A run without coefficients: the header alone.
  const TRecordedRun faulted(0, 1e20L, 130, 5, kTrapezoidRule);
  EXPECT_EQ(DetailsFileContent(faulted.Record, ",", TDetailsFormat::Csv),
            "index,coefficient,decimal\n");
}

}  // namespace
}  // namespace msapprox

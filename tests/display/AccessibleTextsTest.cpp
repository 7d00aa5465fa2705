// What a screen reader is told about the chart: the run it shows (its inputs as the analysis
// windows write them, its error figure as the error field shows it), or that it shows none.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "display/AccessibleTexts.h"
#include "tests/display/RecordedRun.h"

namespace msapprox {
namespace {

using test::TRecordedRun;

const std::string kCurves =
    "Графики функции f(x) = 1/(1 + 16x⁴) и её среднеквадратичного приближения";

TEST(AccessibleTexts, ChartDescriptionOfTheRunItShows) {
  const TRecordedRun completed(0, 1, 5, 10, kTrapezoidRule);
  const TRecordedRun oneSegment(-0.5L, 2, 3, 1, kSimpsonRule);
  const TRecordedRun fault(1, 1, 3, 2, kTrapezoidRule);  // 0/0 in the solve
  const struct {
    std::optional<TRunRecord> run;
    const char* separator;
    std::string description;
  } cases[] = {
      {std::nullopt, ",", kCurves + ". Построений ещё не было."},
      {completed.Record, ".",
       kCurves +
           ": a = 0; b = 1; N = 5; m = 10; метод трапеций. Погрешность: 0.00289698993033475."},
      {completed.Record, ",",
       kCurves +
           ": a = 0; b = 1; N = 5; m = 10; метод трапеций. Погрешность: 0,00289698993033475."},
      {oneSegment.Record, ",",
       kCurves + ": a = -0,5; b = 2; N = 3; m = 1; метод Симпсона. Погрешность не вычислена: один "
                 "сегмент нельзя разделить пополам."},
      {fault.Record, ".",
       kCurves + ": a = 1; b = 1; N = 3; m = 2; метод трапеций. Построение прервано: Invalid "
                 "floating point operation."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChartDescription(c.run, c.separator), c.description) << c.description;
}

}  // namespace
}  // namespace msapprox

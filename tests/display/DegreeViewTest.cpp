// The degree window's reactions and texts without a toolkit: the sweeps it asks for as runs come
// and the top degree changes (max(N, 40) until the user sets one; the same inputs keep their rows
// and only move the mark; cancelled rows are computed again; "Пересчитать" computes them once
// more), results of other inputs ignored, the status line in every state with faults grouped,
// before any run.
#include <gtest/gtest.h>

#include "display/DegreeView.h"

namespace msapprox {
namespace {

TRunRecord RunOf(Extended a, Extended b, int n, int m, int rule) {
  TRunRecord run;
  run.A = a;
  run.B = b;
  run.N = n;
  run.M = m;
  run.Rule = rule;
  return run;
}

TSweepRow Row(int degree, std::optional<FaultKind> fault = std::nullopt) {
  TSweepRow row;
  row.Degree = degree;
  row.Fault = fault;
  if (!fault) row.L2Error = row.BestL2Error = 1e-3;
  return row;
}

TSweepResult Rows(int from, int to, bool cancelled = false) {
  TSweepResult result;
  for (int d = from; d <= to; ++d) result.Rows.push_back(Row(d));
  result.Cancelled = cancelled;
  return result;
}

TEST(DegreeView, TopDegreeFollowsTheRunUntilTheUserSetsIt) {
  TDegreeView view;
  EXPECT_EQ(view.TopDegree(), 40);
  std::optional<TSweepInputs> start = view.ShowRun(RunOf(0, 1, 60, 8, kTrapezoidRule), ",");
  ASSERT_TRUE(start);
  EXPECT_EQ(view.TopDegree(), 60);
  EXPECT_EQ(start->From, 1);
  EXPECT_EQ(start->To, 60);
  EXPECT_EQ(start->M, 8);
  EXPECT_TRUE(view.Finished(*start, Rows(1, 60)));

  start = view.ShowRun(RunOf(0, 1, 12, 8, kTrapezoidRule), ",");
  ASSERT_TRUE(start);
  EXPECT_EQ(start->To, 40);
  EXPECT_TRUE(view.Finished(*start, Rows(1, 40)));

  // The user's choice stays; a mark beyond it is not drawn.
  start = view.SetTopDegree(10);
  ASSERT_TRUE(start);
  EXPECT_EQ(start->To, 10);
  EXPECT_TRUE(view.Finished(*start, Rows(1, 10)));
  EXPECT_FALSE(view.Plot().Mark);
  EXPECT_FALSE(view.ShowRun(RunOf(0, 1, 70, 8, kTrapezoidRule), ","));
  EXPECT_EQ(view.TopDegree(), 10);

  // Set before any run, it holds for the first.
  TDegreeView early;
  EXPECT_FALSE(early.SetTopDegree(7));
  EXPECT_EQ(early.ShowRun(RunOf(0, 1, 60, 8, kTrapezoidRule), ",")->To, 7);
}

TEST(DegreeView, SameInputsKeepTheirRowsAndMoveTheMark) {
  TDegreeView view;
  const std::optional<TSweepInputs> start = view.ShowRun(RunOf(-1, 1, 6, 10, kSimpsonRule), ",");
  ASSERT_TRUE(start);
  // While the rows are on their way the chart shows none, never those of other inputs.
  EXPECT_TRUE(view.Computing());
  EXPECT_TRUE(view.Awaits(*start));
  EXPECT_TRUE(view.Plot().Computed.Pieces.empty());
  EXPECT_FALSE(view.CanSaveRows());
  // Another run with the same a, b, m and rule while they are computed: nothing new to start.
  EXPECT_FALSE(view.ShowRun(RunOf(-1, 1, 8, 10, kSimpsonRule), ","));
  EXPECT_TRUE(view.Computing());

  EXPECT_TRUE(view.Finished(*start, Rows(1, 40)));
  EXPECT_FALSE(view.Computing());
  EXPECT_FALSE(view.Awaits(*start));
  EXPECT_EQ(view.Rows().size(), 40u);
  EXPECT_TRUE(view.CanSaveRows());
  EXPECT_EQ(view.Plot().Mark->Degree, 8);
  EXPECT_FALSE(view.ShowRun(RunOf(-1, 1, 9, 10, kSimpsonRule), ","));
  EXPECT_EQ(view.Rows().size(), 40u);
  EXPECT_EQ(view.Plot().Mark->Degree, 9);
  EXPECT_EQ(view.Plot().Computed.Pieces.at(0).size(), 40u);
}

TEST(DegreeView, ResultsOfOtherInputsAreIgnored) {
  TDegreeView view;
  const TSweepInputs first = *view.ShowRun(RunOf(-1, 1, 6, 10, kSimpsonRule), ",");
  const TSweepInputs second = *view.ShowRun(RunOf(-2, 1, 6, 10, kSimpsonRule), ",");
  EXPECT_FALSE(view.Awaits(first));
  EXPECT_FALSE(view.Finished(first, Rows(1, 40)));
  EXPECT_TRUE(view.Computing());
  EXPECT_TRUE(view.Finished(second, Rows(1, 40)));
  // After no run, nothing is awaited.
  view.ShowNoRun();
  EXPECT_FALSE(view.Finished(second, Rows(1, 40)));
  EXPECT_TRUE(view.Rows().empty());
  EXPECT_FALSE(view.Plot().Mark);
}

TEST(DegreeView, CancelledRowsAreComputedAgain) {
  TDegreeView view;
  const TSweepInputs inputs = *view.ShowRun(RunOf(-1, 1, 6, 10, kSimpsonRule), ",");
  EXPECT_TRUE(view.Finished(inputs, Rows(1, 7, true)));
  EXPECT_TRUE(view.Cancelled());
  EXPECT_EQ(view.Rows().size(), 7u);
  EXPECT_TRUE(view.CanSaveRows());
  const std::optional<TSweepInputs> again = view.ShowRun(RunOf(-1, 1, 6, 10, kSimpsonRule), ",");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->To, 40);
  EXPECT_TRUE(view.Rows().empty());
  EXPECT_FALSE(view.Cancelled());

  // The same top degree given again after a cancel starts them again too.
  EXPECT_TRUE(view.Finished(*again, Rows(1, 3, true)));
  const std::optional<TSweepInputs> same = view.SetTopDegree(40);
  ASSERT_TRUE(same);
  EXPECT_EQ(same->To, 40);
  EXPECT_TRUE(view.Computing());
}

TEST(DegreeView, ComputeAgainWheneverNoSweepIsOnItsWay) {
  TDegreeView view;
  EXPECT_FALSE(view.CanComputeAgain());
  EXPECT_FALSE(view.ComputeAgain());
  const TSweepInputs inputs = *view.ShowRun(RunOf(-1, 1, 6, 10, kSimpsonRule), ",");
  // Under way: the button waits for it.
  EXPECT_FALSE(view.CanComputeAgain());
  EXPECT_FALSE(view.ComputeAgain());
  EXPECT_TRUE(view.Computing());
  for (const bool cancelled : {true, false}) {
    EXPECT_TRUE(view.Finished(inputs, Rows(1, cancelled ? 5 : 40, cancelled)));
    EXPECT_TRUE(view.CanComputeAgain());
    const std::optional<TSweepInputs> again = view.ComputeAgain();
    ASSERT_TRUE(again) << cancelled;
    EXPECT_EQ(again->To, 40);
    EXPECT_EQ(again->M, 10);
    EXPECT_TRUE(view.Computing());
    EXPECT_TRUE(view.Rows().empty());
    EXPECT_TRUE(view.Awaits(inputs));
  }
}

TEST(DegreeView, StatusLine) {
  const std::string inputs = "a = -0,5; b = 1; m = 10; метод Симпсона; степени 1…40.";
  struct TCase {
    const char* Name;
    std::optional<TSweepResult> Result;  // none: still computing
    std::string Expected;
  };
  TSweepResult faults;
  faults.Rows = {Row(1),
                 Row(2, FaultKind::Overflow),
                 Row(3, FaultKind::Overflow),
                 Row(4, FaultKind::DivisionByZero),
                 Row(5),
                 Row(6, FaultKind::Overflow)};
  TSweepResult cancelledFault = Rows(1, 2, true);
  cancelledFault.Rows.push_back(Row(3, FaultKind::InvalidOperation));
  const TCase cases[] = {
      {"computing", std::nullopt, inputs + " Идёт расчёт…"},
      {"complete", Rows(1, 40), inputs},
      {"cancelled before the first degree", Rows(1, 0, true),
       inputs + " Расчёт отменён до первой степени."},
      {"cancelled after one", Rows(1, 1, true), inputs + " Расчёт отменён: показаны степени 1."},
      {"cancelled after seven", Rows(1, 7, true),
       inputs + " Расчёт отменён: показаны степени 1…7."},
      {"faults, neighbours with the same message together", faults,
       inputs +
           " Сбой на степенях 2…3 до коэффициентов: Floating point overflow. Сбой на степени 4 до "
           "коэффициентов: Floating point division by zero. Сбой на степени 6 до коэффициентов: "
           "Floating point overflow."},
      {"cancelled, then a fault", cancelledFault,
       inputs +
           " Расчёт отменён: показаны степени 1…3. Сбой на степени 3 до коэффициентов: Invalid "
           "floating point operation."},
  };
  for (const TCase& c : cases) {
    TDegreeView view;
    const TSweepInputs start = *view.ShowRun(RunOf(-0.5L, 1, 6, 10, kSimpsonRule), ",");
    if (c.Result) view.Finished(start, *c.Result);
    EXPECT_EQ(view.StatusText(), c.Expected) << c.Name;
  }

  TDegreeView view;
  EXPECT_EQ(view.StatusText(), "Расчёта ещё не было: нажмите «Начать построение» в главном окне.");
  view.ShowRun(RunOf(-2, 1.5L, 3, 1, kTrapezoidRule), ".");
  view.SetTopDegree(1);
  EXPECT_EQ(view.StatusText(), "a = -2; b = 1.5; m = 1; метод трапеций; степени 1. Идёт расчёт…");
  view.ShowNoRun();
  EXPECT_EQ(view.StatusText(), "Расчёта ещё не было: нажмите «Начать построение» в главном окне.");
}

// On [0, 1e20] a run of degree 123 or more faults in its normal equations.
TEST(DegreeView, FaultsOfTheSweep) {
  TDegreeView view;
  view.ShowRun(RunOf(0, 1e20L, 6, 5, kTrapezoidRule), ",");
  const TSweepInputs inputs = *view.SetTopDegree(130);
  EXPECT_TRUE(view.Finished(inputs, RunSweep(inputs)));
  EXPECT_EQ(view.StatusText(),
            "a = 0; b = 1E20; m = 5; метод трапеций; степени 1…130. Сбой на степенях 123…130 до "
            "коэффициентов: Floating point overflow.");
}

}  // namespace
}  // namespace msapprox

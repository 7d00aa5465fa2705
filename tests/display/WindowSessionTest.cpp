// The Start command's state shared by the windows: which box the check shows, whether a run
// starts, what the state holds afterwards; the last run as a record, its figures only when asked
// for (from the run's own inputs), the readout's polynomial, and what the front end is told when.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/Diagnostics.h"
#include "command/RecordingReceiver.h"
#include "display/WindowSession.h"
#include "tests/analysis/AnalysisFixture.h"

namespace {

using msapprox::Extended;
using msapprox::FaultKind;
using msapprox::TErrorDisplay;
using msapprox::TMessageBoxKind;
using msapprox::TMessageBoxText;

const Extended kInf = std::numeric_limits<Extended>::infinity();

// The window's display: every point and figure kept, the runs counted.
class TCountingDisplay : public msapprox::TRecordingReceiver {
 public:
  void ClearCurve(int curve) override {
    ++Clears;
    TRecordingReceiver::ClearCurve(curve);
  }
  // Every run begins by clearing both curves: Clears / 2 runs have started.
  int Clears = 0;
};

// A session with the front end's side recorded: the boxes it would show, and what it is told in
// order ("box", "recorded" for RunEnded(true), "not recorded" for RunEnded(false)).
struct TSessionUnderTest {
  TSessionUnderTest() = default;
  TSessionUnderTest(const TSessionUnderTest&) = delete;

  void Start(const char* a, const char* b, const char* n, const char* m, int rule) {
    Rule = rule;
    Session.StartClick({a, b, n, m});
  }
  std::vector<Extended> Coef() const {
    const auto& state = Session.State();
    return {state.Coef.begin(), state.Coef.begin() + state.N + 1};
  }

  int Rule = -1;
  TCountingDisplay Display;
  std::vector<TMessageBoxText> Boxes;
  std::string Events;
  msapprox::TWindowSession Session{Display,
                                   {.RuleSelection = [this] { return Rule; },
                                    .ShowBox =
                                        [this](const TMessageBoxText& box) {
                                          Boxes.push_back(box);
                                          Events += Events.empty() ? "box" : ", box";
                                        },
                                    .RunEnded =
                                        [this](bool recorded) {
                                          Events += Events.empty() ? "" : ", ";
                                          Events += recorded ? "recorded" : "not recorded";
                                        },
                                    .ExecutablePath = "/usr/lib/msapprox/msapprox"}};
};

TMessageBoxText Report(const char* text) {
  return {"msapprox", text, TMessageBoxKind::Error};
}

std::vector<Extended> CoefOf(const msapprox::test::TRun& run) {
  return {run.engine->Coef.begin(), run.engine->Coef.begin() + run.engine->N + 1};
}

TEST(WindowSession, StartCommandFlows) {
  const TMessageBoxText input{"Ошибка", "Ошибка ввода данных", TMessageBoxKind::None};
  const TMessageBoxText invalid = Report("Invalid floating point operation.");
  const TMessageBoxText overflow = Report("Floating point overflow.");
  const TMessageBoxText none;
  const double any = std::nan("");
  struct TCase {
    const char* Name;
    const char *A, *B, *N, *M;
    int Rule;
    const TMessageBoxText& Box;  // the one box shown; Caption empty for none
    const char* Events;
    // What the check stored (A and B: NaN where the case does not look; N: -1 for above 500).
    double StoredA, StoredB;
    int Degree;
  };
  const TCase cases[] = {
      // Right after the start: empty interval fields, spin edits at 1, no rule.
      {"as started", "", "", "1", "1", -1, input, "box", 0, 0, 1},
      {"empty a", "", "1", "3", "4", 0, input, "box", 0, 0, 3},
      {"empty b", "0.25", "", "3", "4", 0, input, "box", 0, 0, 3},
      {"valid", "0", "1", "3", "4", 0, none, "recorded", 0, 1, 3},
      {"valid with Simpson", "-1", "1", "4", "6", 1, none, "recorded", -1, 1, 4},
      // Equal ends pass the check; the run's elimination then divides 0 by 0. The run is recorded
      // and the front end told before the report.
      {"equal ends", "0.5", "0.5", "3", "4", 0, invalid, "recorded, box", 0.5, 0.5, 3},
      {"b below a", "1", "0", "3", "4", 0, input, "box", 1, 0, 3},
      {"decimal comma", "0,5", "1", "3", "4", 0, input, "box", any, 1, 3},
      {"leading blank", " 0", "1", "3", "4", 0, none, "recorded", 0, 1, 3},
      {"trailing blank", "0 ", "1", "3", "4", 0, input, "box", any, 1, 3},
      {"short forms", ".5", "5.", "3", "4", 0, none, "recorded", 0.5, 5, 3},
      {"exponents", "1e3", "1E+3", "3", "4", 0, invalid, "recorded, box", 1000, 1000, 3},
      {"lone point", ".", "1", "3", "4", 0, none, "recorded", 0, 1, 3},
      // An overflow in a conversion ends the command there: no input-error box, no run.
      {"a overflows", "1e4933", "1", "3", "4", 0, overflow, "box", 0, 0, 0},
      {"b overflows", "0.5", "1e4933", "3", "4", 0, overflow, "box", 0.5, 0, 0},
      {"infinite a", "1e6000", "1", "3", "4", 0, input, "box", HUGE_VAL, 1, 3},
      {"infinite b", "0", "1e6000", "3", "4", 0, invalid, "recorded, box", 0, HUGE_VAL, 3},
      {"minus infinite a", "-1e6000", "0", "3", "4", 0, invalid, "recorded, box", -HUGE_VAL, 0, 3},
      {"degree 12-", "0", "1", "12-", "4", 0, none, "recorded", 0, 1, 12},
      // An unusable degree or segment count, or no rule: nothing happens and nothing is shown.
      {"emptied degree", "0", "1", "", "4", 0, none, "", 0, 1, 0},
      {"emptied segments", "0", "1", "3", "", 0, none, "", 0, 1, 3},
      {"degree led by a letter", "0", "1", "a3", "4", 0, none, "", 0, 1, 0},
      {"no rule", "0", "1", "3", "4", -1, none, "", 0, 1, 3},
      {"bad interval, empty degree, no rule", "1", "0", "", "4", -1, input, "box", 1, 0, 0},
      // Texts that leaving the field leaves alone but that convert to more than the state holds.
      {"degree 501-", "0", "1", "501-", "4", 0, none, "", 0, 1, 501},
      {"degree too large for 32 bits", "0", "1", "99999999999", "4", 0, none, "", 0, 1, -1},
      {"segments 2001-", "0", "1", "3", "2001-", 0, none, "", 0, 1, 3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSessionUnderTest t;
    t.Start(c.A, c.B, c.N, c.M, c.Rule);
    const msapprox::TApproximation& state = t.Session.State();

    EXPECT_EQ(t.Events, c.Events);
    if (c.Box.Caption.empty()) {
      EXPECT_TRUE(t.Boxes.empty());
    } else {
      ASSERT_EQ(t.Boxes.size(), 1u);
      EXPECT_EQ(t.Boxes.front(), c.Box);
    }
    if (!std::isnan(c.StoredA)) {
      EXPECT_EQ(static_cast<double>(state.A), c.StoredA);
    }
    if (!std::isnan(c.StoredB)) {
      EXPECT_EQ(static_cast<double>(state.B), c.StoredB);
    }
    if (c.Degree >= 0) {
      EXPECT_EQ(state.N, c.Degree);
    }
    if (c.Degree < 0) {
      EXPECT_GT(state.N, 500);
    }

    const bool ran = std::string(c.Events).starts_with("recorded");
    EXPECT_EQ(t.Display.Clears, ran ? 2 : 0);
    EXPECT_EQ(t.Session.LastRun().has_value(), ran);
    if (ran && c.Box.Caption.empty()) {
      // A complete run: 101 points of f and 100 M + 1 of the polynomial, and an error figure.
      EXPECT_EQ(t.Display.Curve(0).size(), 101u);
      EXPECT_EQ(t.Display.Curve(1).size(), 100u * state.M + 1);
      EXPECT_EQ(t.Display.ErrorDisplay(), TErrorDisplay::Figure);
    } else if (ran) {
      // Ended by a fault: what was received stays (f's points when the ends are finite and
      // equal), the polynomial curve is empty and the error field keeps its text.
      const bool finiteEnds = std::isfinite(c.StoredA) && std::isfinite(c.StoredB);
      EXPECT_EQ(t.Display.Curve(0).size(), finiteEnds ? 101u : 0u);
      EXPECT_EQ(t.Display.Curve(1).size(), 0u);
      EXPECT_EQ(t.Display.ErrorDisplay(), TErrorDisplay::Unchanged);
    }
  }
}

TEST(WindowSession, OverflowStopsTheCheckWhereItOccurs) {
  TSessionUnderTest t;
  t.Start("2", "1e4933", "7", "8", 0);
  // a was stored, b was not, and the fields after it were not read.
  EXPECT_EQ(t.Session.State().A, 2.0L);
  EXPECT_EQ(t.Session.State().B, 0.0L);
  EXPECT_EQ(t.Session.State().N, 0);
  EXPECT_EQ(t.Session.State().M, 0);
  EXPECT_EQ(t.Boxes, std::vector<TMessageBoxText>{Report("Floating point overflow.")});
}

// The check and the run read the rule selected at the moment, not one remembered.
TEST(WindowSession, RuleIsTheOneSelectedWhenStartIsPressed) {
  TSessionUnderTest t;
  t.Start("0", "1", "2", "2", -1);
  EXPECT_EQ(t.Display.Clears, 0);
  EXPECT_TRUE(t.Boxes.empty());
  t.Start("0", "1", "2", "2", 1);
  EXPECT_EQ(t.Display.Clears, 2);
  ASSERT_TRUE(t.Session.LastRun());
  EXPECT_EQ(t.Session.LastRun()->Rule, 1);
  EXPECT_EQ(t.Coef(), CoefOf(msapprox::test::TRun(0, 1, 2, 2, 1)));
}

// What the record holds of a run, against the same run made apart from any session.
TEST(WindowSession, LastRunRecordsTheRunAsItEnded) {
  // The last abscissa of the approximation curve lies just beyond the double range, the
  // function curve's last one does not: a fault after the solve.
  const Extended top = std::nextafter(std::ldexp(1.0L, 1024) - std::ldexp(1.0L, 970), 0.0L);
  struct TCase {
    const char* Name;
    Extended A, B;
    std::int32_t N, M;
    int Rule;
    TErrorDisplay Display;
    bool Solved;
  };
  const TCase cases[] = {
      {"complete", -1, 1, 6, 10, 0, TErrorDisplay::Figure, true},
      {"complete with Simpson", 0, 3, 9, 20, 1, TErrorDisplay::Figure, true},
      {"one segment has no figure", 0, 1, 3, 1, 0, TErrorDisplay::Cleared, true},
      {"equal ends: fault before the solve", 0.3L, 0.3L, 5, 4, 0, TErrorDisplay::Unchanged, false},
      {"Gram entries overflow", 0, 1e20L, 130, 5, 0, TErrorDisplay::Unchanged, false},
      {"b infinite", 0, kInf, 5, 4, 1, TErrorDisplay::Unchanged, false},
      {"fault after the solve", 0, top, 1, 5, 0, TErrorDisplay::Unchanged, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSessionUnderTest t;
    t.Rule = c.Rule;
    msapprox::TApproximation& state = t.Session.State();
    state.A = c.A;
    state.B = c.B;
    state.N = c.N;
    state.M = c.M;
    const std::optional<FaultKind> fault = msapprox::FaultOf([&] { t.Session.BuildGraphs(); });
    const msapprox::test::TRun reference(c.A, c.B, c.N, c.M, c.Rule);

    EXPECT_EQ(t.Events, "recorded");
    EXPECT_EQ(fault, reference.fault);
    ASSERT_TRUE(t.Session.LastRun());
    const msapprox::TRunRecord& run = *t.Session.LastRun();
    EXPECT_EQ(run.A, c.A);
    EXPECT_EQ(run.B, c.B);
    EXPECT_EQ(run.N, c.N);
    EXPECT_EQ(run.M, c.M);
    EXPECT_EQ(run.Rule, c.Rule);
    EXPECT_EQ(run.Fault, reference.fault);
    EXPECT_EQ(run.ErrorDisplay, c.Display);
    if (c.Display == TErrorDisplay::Figure) {
      EXPECT_EQ(run.ErrorFigure, t.Display.ErrorFigure());
    }
    EXPECT_FALSE(run.Diagnostics);
    ASSERT_EQ(run.Coefficients.has_value(), c.Solved);
    const std::vector<Extended> solved = c.Solved ? CoefOf(reference) : std::vector<Extended>{};
    if (c.Solved) {
      EXPECT_EQ(*run.Coefficients, solved);
    }
    EXPECT_EQ(t.Session.ReadoutPolynomial(), solved);
  }
}

void ExpectSameFigures(const msapprox::TDiagnostics& x, const msapprox::TDiagnostics& y) {
  using msapprox::TDiagnostics;
  const std::pair<const char*, std::optional<double> TDiagnostics::*> figures[] = {
      {"MaxError", &TDiagnostics::MaxError},
      {"L2Error", &TDiagnostics::L2Error},
      {"BestL2Error", &TDiagnostics::BestL2Error},
      {"L2Ratio", &TDiagnostics::L2Ratio},
      {"QuadraturePart", &TDiagnostics::QuadraturePart},
      {"ArithmeticPart", &TDiagnostics::ArithmeticPart},
      {"ConditionEstimate", &TDiagnostics::ConditionEstimate},
      {"PivotRatio", &TDiagnostics::PivotRatio},
  };
  for (const auto& [name, figure] : figures)
    EXPECT_TRUE(msapprox::test::SameBits(x.*figure, y.*figure))
        << name << ": " << msapprox::test::Show(x.*figure) << " and "
        << msapprox::test::Show(y.*figure);
}

// A Start whose check stops it stores what it read, but it is no run: the record, the readout's
// polynomial and the figures stay those of the run before; the state keeps what the check stored.
TEST(WindowSession, RefusedStartsLeaveTheLastRunAndItsFigures) {
  struct TCase {
    const char* Name;
    const char *A, *B, *N, *M;
    int Rule;
  };
  const TCase cases[] = {
      {"reversed interval", "5", "1", "11", "30", 0},
      {"degree beyond the state", "0.5", "2", "600-", "30", 1},
      {"no segments", "-3", "3", "2", "0", 0},
  };
  const msapprox::test::TRun reference(-1, 1, 6, 10, 0);
  const std::optional<msapprox::TDiagnostics> figures = ComputeDiagnostics(*reference.engine);
  ASSERT_TRUE(figures);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSessionUnderTest t;
    t.Start("-1", "1", "6", "10", 0);
    const msapprox::TApproximation& state = t.Session.State();
    t.Start(c.A, c.B, c.N, c.M, c.Rule);
    const Extended storedA = state.A, storedB = state.B;
    const std::int32_t storedN = state.N, storedM = state.M;
    EXPECT_EQ(t.Display.Clears, 2);

    EXPECT_EQ(t.Session.LastRun()->N, 6);
    EXPECT_EQ(t.Session.ReadoutPolynomial(), CoefOf(reference));
    const std::optional<msapprox::TRunRecord>& run = t.Session.LastRunWithDiagnostics();
    ASSERT_TRUE(run && run->Diagnostics);
    ExpectSameFigures(*run->Diagnostics, *figures);
    EXPECT_EQ(state.A, storedA);
    EXPECT_EQ(state.B, storedB);
    EXPECT_EQ(state.N, storedN);
    EXPECT_EQ(state.M, storedM);
  }
}

TEST(WindowSession, FiguresAreComputedOnlyWhenAskedForAndForgottenByTheNextRun) {
  TSessionUnderTest t;
  EXPECT_FALSE(t.Session.LastRunWithDiagnostics());

  t.Start("0", "3", "9", "20", 1);
  EXPECT_FALSE(t.Session.LastRun()->Diagnostics);
  ASSERT_TRUE(t.Session.LastRunWithDiagnostics()->Diagnostics);
  ExpectSameFigures(*t.Session.LastRun()->Diagnostics,
                    *ComputeDiagnostics(*msapprox::test::TRun(0, 3, 9, 20, 1).engine));

  t.Start("0", "3", "4", "20", 1);
  EXPECT_FALSE(t.Session.LastRun()->Diagnostics);
  // A run that did not solve its normal equations has no figures, asked for or not.
  t.Start("0", "1e20", "130", "5", 0);
  EXPECT_FALSE(t.Session.LastRunWithDiagnostics()->Diagnostics);
  EXPECT_TRUE(t.Session.ReadoutPolynomial().empty());
}

// An exception that is no floating-point fault (here the engine's refusal of a degree no check
// lets through) ends the run unrecorded: the record and the readout stay as they were.
TEST(WindowSession, RunEndedByAnotherExceptionIsNotRecorded) {
  TSessionUnderTest t;
  t.Start("0", "1", "3", "4", 0);
  const std::vector<Extended> polynomial = t.Session.ReadoutPolynomial();
  ASSERT_EQ(polynomial.size(), 4u);
  t.Events.clear();
  t.Session.State().N = 600;
  EXPECT_THROW(t.Session.BuildGraphs(), std::invalid_argument);
  EXPECT_EQ(t.Events, "not recorded");
  EXPECT_EQ(t.Session.LastRun()->N, 3);
  EXPECT_EQ(t.Session.ReadoutPolynomial(), polynomial);
}

// A fault leaves the display as it was when it struck; the next run is the same as in a session
// that never saw the fault, to the bit.
TEST(WindowSession, NextRunAfterAFaultIsAsInAFreshSession) {
  TSessionUnderTest t;
  t.Start("0", "1", "3", "4", 1);
  const Extended figure = t.Display.ErrorFigure();
  t.Start("0", "1e6000", "3", "4", 1);
  EXPECT_EQ(t.Boxes, std::vector<TMessageBoxText>{Report("Invalid floating point operation.")});
  EXPECT_TRUE(t.Display.Curve(0).empty());
  EXPECT_TRUE(t.Display.Curve(1).empty());
  EXPECT_EQ(t.Display.ErrorFigure(), figure);
  EXPECT_EQ(t.Session.LastRun()->ErrorDisplay, TErrorDisplay::Unchanged);

  TSessionUnderTest fresh;
  for (TSessionUnderTest* session : {&t, &fresh}) session->Start("-0.75", "2", "5", "6", 0);
  EXPECT_TRUE(fresh.Boxes.empty());
  EXPECT_EQ(t.Boxes.size(), 1u);
  EXPECT_EQ(t.Display.Curve(0), fresh.Display.Curve(0));
  EXPECT_EQ(t.Display.Curve(1), fresh.Display.Curve(1));
  EXPECT_EQ(t.Display.ErrorFigure(), fresh.Display.ErrorFigure());
  EXPECT_EQ(t.Session.LastRun()->Coefficients, fresh.Session.LastRun()->Coefficients);
  EXPECT_EQ(t.Session.ReadoutPolynomial(), fresh.Session.ReadoutPolynomial());
}

}  // namespace

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/Workspace.h"
#include "display/MessageBoxes.h"
#include "engine/Approximation.h"
#include "engine/CurveReceiver.h"
#include "report/RunRecord.h"

namespace msapprox {

// The texts of the four input fields as the window shows them (the spin edits' included), UTF-8.
struct TFieldTexts {
  std::string GetA, GetB, GetN, GetM;
};

// What a window does for its session besides showing the curves. A function left empty does
// nothing (no rule selected, for RuleSelection).
struct TSessionFrontEnd {
  // The rule selected at the moment it is called: -1 none, 0 trapezoid rule, 1 Simpson rule.
  std::function<int()> RuleSelection;
  // Shows a box and returns when the user has dismissed it.
  std::function<void(const TMessageBoxText&)> ShowBox;
  // After every run, however it ended, before a fault that ended it goes on to the error report:
  // the chart takes the points it received and the open analysis windows the run. recorded:
  // LastRun() is this run (it completed, or a floating-point fault ended it); false when another
  // exception ended it and LastRun() is still the one before.
  std::function<void(bool recorded)> RunEnded;
  // The program's executable, UTF-8: the error report's caption is its title.
  std::string ExecutablePath;
};

// The Start command's state that every window shares. It owns the approximation state for the
// window's whole life, created zero-filled with it and never cleared; the engine reads the rule
// through the front end's RuleSelection whenever it needs it, and hands its results to the
// window's curve receiver `display`.
//
// The last run is kept as a value, TRunRecord, copied out of the state when the run ends: the
// analysis windows see only that, and a later Start whose check refuses its run (but stores its
// A, B, N and M) changes nothing in it.
class TWindowSession {
 public:
  TWindowSession(TCurveReceiver& display, TSessionFrontEnd frontEnd);
  ~TWindowSession();
  TWindowSession(const TWindowSession&) = delete;
  TWindowSession& operator=(const TWindowSession&) = delete;

  // The approximation state and engine (interval, degree, segments, coefficients, matrix).
  TApproximation& State() { return *state_; }
  const TApproximation& State() const { return *state_; }

  // The Start command: CheckInput, and BuildGraphs when it allows a run. An exception from either
  // (a floating-point fault) ends the command and is shown as the default error report
  // (ErrorReportBox); what the display received stays, and the window stays usable.
  void StartClick(const TFieldTexts& fields);

  // The input check (input/CheckInput) on the fields and the rule selected now: stores A, B, N and
  // M in the state and tells whether a run may start. A missing, unreadable or reversed interval
  // shows the input-error box; a refused degree, segment count or rule shows nothing. Throws
  // FloatingPointFault when an interval end overflows in its conversion.
  bool CheckInput(const TFieldTexts& fields);

  // The run on the current state, into the display. When it ends, also by a fault, the run is
  // recorded (LastRun, ReadoutPolynomial) and the front end's RunEnded called; a fault then goes
  // on to the caller.
  void BuildGraphs();

  // The last run (completed or ended by a fault), nothing before the first one. Its Diagnostics
  // are there only once LastRunWithDiagnostics has been asked for since the run.
  const std::optional<TRunRecord>& LastRun() const { return lastRun_; }

  // The last run with its figures (analysis/Diagnostics), computed on the first call after the
  // run and kept: only a window that shows them asks. The figures read the state as the run left
  // it; the run's own A, B, N and M are put back for the computation, and the ones the checks
  // stored since afterwards.
  const std::optional<TRunRecord>& LastRunWithDiagnostics();

  // The polynomial the chart's pointer readout evaluates: a copy of the last run's coefficients
  // Coef[0..N], empty when that run did not get as far as solving its normal equations.
  const std::vector<Extended>& ReadoutPolynomial() const { return readoutPolynomial_; }

 private:
  // Passes the run's results on to the display and notes what the run did to the error field.
  class TErrorFieldWatch : public TCurveReceiver {
   public:
    explicit TErrorFieldWatch(TCurveReceiver& display) : display_(display) {}
    void ClearCurve(int curve) override { display_.ClearCurve(curve); }
    void AddCurvePoint(int curve, double x, double y) override {
      display_.AddCurvePoint(curve, x, y);
    }
    void ShowErrorFigure(Extended figure) override;
    void ShowNoErrorFigure() override;

    TErrorDisplay Display = TErrorDisplay::Unchanged;
    Extended Figure = 0;

   private:
    TCurveReceiver& display_;
  };

  // Copies the run that has just ended out of the state.
  void RecordRun(std::optional<FaultKind> fault);

  TSessionFrontEnd frontEnd_;
  TErrorFieldWatch watch_;
  std::unique_ptr<TApproximation> state_;
  std::optional<TRunRecord> lastRun_;
  bool lastRunDiagnostics_ = false;
  // The blocks of the figures, kept for the next run's.
  std::unique_ptr<analysis::TWorkspace> figuresWorkspace_ =
      std::make_unique<analysis::TWorkspace>();
  std::vector<Extended> readoutPolynomial_;
};

}  // namespace msapprox

#include <algorithm>

#include "analysis/Diagnostics.h"
#include "ui/qt/analysis/DegreeWindow.h"
#include "ui/qt/analysis/DetailsWindow.h"
#include "ui/qt/mainform/MainFormInit.h"
#include "ui/qt/mainform/RadioGroup.h"

void TMainForm::RunEnded(std::optional<msapprox::FaultKind> fault) {
  const msapprox::TApproximation& state = State();
  msapprox::TRunRecord run;
  run.A = state.A;
  run.B = state.B;
  run.N = state.N;
  run.M = state.M;
  run.Rule = ChooseMethod->ItemIndex();
  run.Fault = fault;
  if (state.LastRunSolved())
    run.Coefficients.emplace(state.Coef.begin(), state.Coef.begin() + state.N + 1);
  run.ErrorDisplay = runErrorDisplay_;
  run.ErrorFigure = runErrorFigure_;
  lastRun_ = std::move(run);
  lastRunDiagnostics_ = false;

  if (details_ && details_->isVisible()) {
    ComputeLastRunDiagnostics();
    details_->ShowRun(*lastRun_, decimalSeparator_);
  }
  if (degree_ && degree_->isVisible()) degree_->ShowRun(*lastRun_, decimalSeparator_);
  emit RunFinished();
}

// The figures read the state as the last run left it. A Start whose check stopped it since may
// have stored other values in A, B, N and M (never in the coefficients, the matrix or the
// pivots): the run's own are put back for the computation, and the check's afterwards.
void TMainForm::ComputeLastRunDiagnostics() {
  if (!lastRun_ || lastRunDiagnostics_) return;
  msapprox::TApproximation& state = State();
  struct TRestore {
    msapprox::TApproximation& state;
    msapprox::Extended a, b;
    std::int32_t n, m;
    ~TRestore() {
      state.A = a;
      state.B = b;
      state.N = n;
      state.M = m;
    }
  } restore{state, state.A, state.B, state.N, state.M};
  state.A = lastRun_->A;
  state.B = lastRun_->B;
  state.N = lastRun_->N;
  state.M = lastRun_->M;
  lastRun_->Diagnostics = msapprox::ComputeDiagnostics(state);
  lastRunDiagnostics_ = true;
}

void TMainForm::ShowDetails() {
  if (!details_) details_ = new TDetailsWindow(this);
  if (lastRun_) {
    ComputeLastRunDiagnostics();
    details_->ShowRun(*lastRun_, decimalSeparator_);
  } else {
    details_->ShowNoRun();
  }
  details_->show();
  details_->raise();
  details_->activateWindow();
}

void TMainForm::ShowDegreeChart() {
  if (!degree_) degree_ = new TDegreeWindow(this);
  degree_->show();
  degree_->raise();
  degree_->activateWindow();
  if (lastRun_) {
    degree_->ShowRun(*lastRun_, decimalSeparator_);
  } else {
    degree_->ShowNoRun();
  }
}

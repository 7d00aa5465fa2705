#include "display/WindowSession.h"

#include <cstdint>
#include <exception>
#include <utility>

#include "analysis/Diagnostics.h"
#include "analysis/Parallel.h"
#include "engine/FloatingPointFault.h"
#include "input/CheckInput.h"

namespace msapprox {

void TWindowSession::TErrorFieldWatch::ShowErrorFigure(Extended figure) {
  Display = TErrorDisplay::Figure;
  Figure = figure;
  display_.ShowErrorFigure(figure);
}

void TWindowSession::TErrorFieldWatch::ShowNoErrorFigure() {
  Display = TErrorDisplay::Cleared;
  display_.ShowNoErrorFigure();
}

TWindowSession::TWindowSession(TCurveReceiver& display, TSessionFrontEnd frontEnd)
    : frontEnd_(std::move(frontEnd)), watch_(display) {
  // A front end may leave out what it has no use for: no rule selected, no box, nothing to do
  // after a run.
  if (!frontEnd_.RuleSelection) frontEnd_.RuleSelection = [] { return -1; };
  if (!frontEnd_.ShowBox) frontEnd_.ShowBox = [](const TMessageBoxText&) {};
  if (!frontEnd_.RunEnded) frontEnd_.RunEnded = [](bool) {};
  state_ = std::make_unique<TApproximation>([this] { return frontEnd_.RuleSelection(); }, watch_);
}

TWindowSession::~TWindowSession() = default;

void TWindowSession::StartClick(const TFieldTexts& fields) {
  try {
    if (CheckInput(fields)) BuildGraphs();
  } catch (const std::exception& error) {
    // The command ends here; what the display received stays, and the engine has put the
    // arithmetic back into its default mode.
    frontEnd_.ShowBox(ErrorReportBox(error, frontEnd_.ExecutablePath));
  }
}

bool TWindowSession::CheckInput(const TFieldTexts& fields) {
  const TInputTexts texts{fields.GetA, fields.GetB, fields.GetN, fields.GetM,
                          frontEnd_.RuleSelection()};
  const TCheckResult result =
      msapprox::CheckInput(texts, *state_, [this] { frontEnd_.ShowBox(InputErrorBox()); });
  // A refused degree, segment count or rule stops the command without a message.
  return result.Verdict == TCheckVerdict::Run;
}

void TWindowSession::BuildGraphs() {
  watch_.Display = TErrorDisplay::Unchanged;
  try {
    state_->BuildGraphs();
  } catch (const FloatingPointFault& fault) {
    RecordRun(fault.Kind());
    frontEnd_.RunEnded(true);
    throw;
  } catch (...) {
    // Not a run's fault (no memory, or the engine refusing a degree beyond its arrays): the last
    // run and the readout's polynomial stay those of the run before. Copying Coef[0..N] here
    // would read the state's new N, which may lie past the coefficients' end.
    frontEnd_.RunEnded(false);
    throw;
  }
  RecordRun(std::nullopt);
  frontEnd_.RunEnded(true);
}

void TWindowSession::RecordRun(std::optional<FaultKind> fault) {
  const TApproximation& state = *state_;
  TRunRecord run;
  run.A = state.A;
  run.B = state.B;
  run.N = state.N;
  run.M = state.M;
  run.Rule = frontEnd_.RuleSelection();
  run.Fault = fault;
  if (state.LastRunSolved())
    run.Coefficients.emplace(state.Coef.begin(), state.Coef.begin() + state.N + 1);
  run.ErrorDisplay = watch_.Display;
  run.ErrorFigure = watch_.Figure;
  readoutPolynomial_ = run.Coefficients.value_or(std::vector<Extended>{});
  lastRun_ = std::move(run);
  lastRunDiagnostics_ = false;
}

// A Start whose check stopped it since the run may have stored other values in A, B, N and M
// (never in the coefficients, the matrix or the pivots, which only a run writes).
const std::optional<TRunRecord>& TWindowSession::LastRunWithDiagnostics() {
  if (!lastRun_ || lastRunDiagnostics_) return lastRun_;
  TApproximation& state = *state_;
  struct TRestore {
    TApproximation& state;
    Extended a, b;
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
  lastRun_->Diagnostics =
      ComputeDiagnostics(state, analysis::AnalysisThreads(), figuresWorkspace_.get());
  lastRunDiagnostics_ = true;
  return lastRun_;
}

}  // namespace msapprox

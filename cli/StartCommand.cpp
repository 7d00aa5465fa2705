#include "StartCommand.h"

#include <memory>

#include "ErrorReport.h"
#include "FloatingPointFault.h"

namespace msapprox {

namespace {

class TDiscardingReceiver : public TCurveReceiver {
 public:
  void ClearCurve(int) override {}
  void AddCurvePoint(int, double, double) override {}
  void ShowErrorFigure(Extended) override {}
  void ShowNoErrorFigure() override {}
};

// Whether a run that faulted had solved its normal equations. The receiver tells only when the
// fault came after the first point of the approximation curve. A fault with the function curve
// complete and no approximation point lies either in the solve or at the first polynomial
// sample; the solve is deterministic, so solving the same inputs again tells which.
bool SolveCompleted(const TApproximation& state, const TRecordingReceiver& receiver, int rule) {
  if (receiver.ApproximationStarted()) return true;
  if (receiver.Curve(0).size() != 101) return false;
  TDiscardingReceiver discard;
  auto scratch = std::make_unique<TApproximation>([rule] { return rule; }, discard);
  scratch->A = state.A;
  scratch->B = state.B;
  scratch->N = state.N;
  scratch->M = state.M;
  try {
    scratch->FillMatrix(scratch->Matrix);
    scratch->Gauss(scratch->Matrix);
  } catch (const FloatingPointFault&) {
    return false;
  }
  return true;
}

}  // namespace

TStartOutcome RunStartCommand(const TInputTexts& texts) {
  TStartOutcome outcome;
  const int rule = texts.ItemIndex;
  auto state = std::make_unique<TApproximation>([rule] { return rule; }, outcome.Receiver);
  try {
    const TCheckResult check = CheckInput(texts, *state, [] {});
    if (check.Verdict == TCheckVerdict::InputError) {
      outcome.Status = TRunStatus::InputError;
      outcome.Message = kInputErrorMessage;
      return outcome;
    }
    if (check.Verdict == TCheckVerdict::Refused) {
      outcome.Status = TRunStatus::Refused;
      outcome.Message = check.Refusal;
      return outcome;
    }
    outcome.RunStarted = true;
    outcome.Degree = state->N;
    outcome.Segments = state->M;
    state->BuildGraphs();
    outcome.Status = TRunStatus::Ok;
  } catch (const FloatingPointFault& fault) {
    outcome.Status = TRunStatus::Fault;
    outcome.Message = FaultMessage(fault.Kind());
  }
  if (outcome.RunStarted &&
      (outcome.Status == TRunStatus::Ok || SolveCompleted(*state, outcome.Receiver, rule)))
    outcome.Coefficients.emplace(state->Coef.begin(), state->Coef.begin() + state->N + 1);
  return outcome;
}

}  // namespace msapprox

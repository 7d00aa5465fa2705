/*
 * Checks the texts, runs the approximation into the outcome's receiver and turns the way it ended
 * into a status and a message. An input error or refusal returns at once, while a caught fault
 * goes on to the collecting of results after the try block.
 */
#include "command/StartCommand.h"

#include <memory>

#include "engine/FloatingPointFault.h"
#include "input/ErrorReport.h"

namespace msapprox {

TStartOutcome RunStartCommand(const TInputTexts& texts, bool diagnostics) {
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
    // Set before BuildGraphs, so that a fault thrown there can be told from one in CheckInput.
    outcome.RunStarted = true;
    outcome.Degree = state->N;
    outcome.Segments = state->M;
    state->BuildGraphs();
    outcome.Status = TRunStatus::Ok;
  } catch (const FloatingPointFault& fault) {
    outcome.Status = TRunStatus::Fault;
    outcome.Message = FaultMessage(fault.Kind());
  }
  // Outside the try block, so a run that faulted after its solve still yields its coefficients: N
  // + 1 of them, 6 for degree 5.
  if (outcome.RunStarted && state->LastRunSolved())
    outcome.Coefficients.emplace(state->Coef.begin(), state->Coef.begin() + state->N + 1);
  if (diagnostics && outcome.RunStarted) outcome.Diagnostics = ComputeDiagnostics(*state);
  return outcome;
}

int ExitStatus(TRunStatus status) {
  switch (status) {
    case TRunStatus::Ok:
      return 0;
    case TRunStatus::InputError:
    case TRunStatus::Refused:
      return 1;
    case TRunStatus::Fault:
      return 3;
  }
  return 3;
}

}  // namespace msapprox

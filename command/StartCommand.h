#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/Diagnostics.h"
#include "command/RecordingReceiver.h"
#include "input/CheckInput.h"

namespace msapprox {

enum class TRunStatus { Ok, InputError, Refused, Fault };

// What one Start command did.
struct TStartOutcome {
  TRunStatus Status = TRunStatus::Ok;
  // Empty for Ok; the input-error box's message, the refusal or the default error report's
  // message otherwise.
  std::string Message;
  // Whether the check passed and BuildGraphs was called.
  bool RunStarted = false;
  std::int32_t Degree = 0;
  std::int32_t Segments = 0;
  // Coef[0..N] when the run's solve completed.
  std::optional<std::vector<Extended>> Coefficients;
  // The run's figures, when asked for and the normal equations were solved.
  std::optional<TDiagnostics> Diagnostics;
  TRecordingReceiver Receiver;
};

// Runs what the window's Start command runs: the input check on the texts, then, when it passes,
// the approximation run into a recording receiver. Floating-point faults are caught and reported
// in the outcome. With `diagnostics`, the run's figures follow it.
TStartOutcome RunStartCommand(const TInputTexts& texts, bool diagnostics = false);

// Exit status of a program for an outcome: 0 the run completed, 1 input error or refusal, 3
// floating-point fault (2 is left to usage errors).
int ExitStatus(TRunStatus status);

}  // namespace msapprox

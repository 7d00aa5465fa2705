#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/Diagnostics.h"
#include "engine/Approximation.h"
#include "engine/FloatingPointFault.h"

namespace msapprox {

// What a run did to the error field.
enum class TErrorDisplay {
  Unchanged,  // the run never reached its closing stage: the field keeps its previous text
  Figure,     // ShowErrorFigure: the field shows the formatted figure
  Cleared     // ShowNoErrorFigure: the field is emptied
};

// One run as the reports and the analysis windows see it: its inputs and its results, copied out
// of the approximation state when the run has ended.
struct TRunRecord {
  Extended A = 0;
  Extended B = 0;
  std::int32_t N = 0;
  std::int32_t M = 0;
  int Rule = kTrapezoidRule;
  // The fault that ended the run, if one did.
  std::optional<FaultKind> Fault;
  // Coef[0..N] once the normal equations were solved (also when a fault ended the run later).
  std::optional<std::vector<Extended>> Coefficients;
  TErrorDisplay ErrorDisplay = TErrorDisplay::Unchanged;
  Extended ErrorFigure = 0;
  // The run's figures, nothing when the normal equations were not solved (or when they were not
  // asked for).
  std::optional<TDiagnostics> Diagnostics;
};

}  // namespace msapprox

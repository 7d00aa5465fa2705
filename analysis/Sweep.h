#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Approximation.h"
#include "engine/FloatingPointFault.h"

namespace msapprox {

namespace analysis {
class TWorkspace;
}

// The inputs a run of each degree would have: interval, segment count and rule; the degrees
// From..To (1 <= From <= To <= 500).
struct TSweepInputs {
  Extended A = 0;
  Extended B = 0;
  std::int32_t M = 1;
  int Rule = kTrapezoidRule;
  std::int32_t From = 1;
  std::int32_t To = kMaxDegree;
};

// One degree: exactly what a single run of that degree gives up to its solve.
struct TSweepRow {
  std::int32_t Degree = 0;
  // The fault such a run raises before its coefficients are complete (function curve, normal
  // equations, elimination or back substitution), if any; the figures are then all empty.
  std::optional<FaultKind> Fault;
  // Otherwise the run's diagnostics of the same names, bit for bit.
  std::optional<double> L2Error;
  std::optional<double> BestL2Error;
  std::optional<double> L2Ratio;
  std::optional<double> ConditionEstimate;
  std::optional<double> PivotRatio;
};

struct TSweepResult {
  // One row per degree From..To in order; after a cancel, the degrees done until then.
  std::vector<TSweepRow> Rows;
  bool Cancelled = false;
};

// Called with (degrees done, degrees in all) on the calling thread: first with 0 before any work,
// then between batches of degrees (several per worker thread), last with all done; returning false
// cancels the sweep.
using TSweepProgress = std::function<bool(std::int32_t done, std::int32_t total)>;

// The error against the degree. One elimination of the normal equations of degree To serves all
// degrees: without pivoting, the leading block of degree n goes through exactly the operations a
// run of degree n applies (the Gram entries depend on r + j only, the right-hand sides on r only),
// so only the back substitutions differ. Faults are read off per degree from the operations of its
// own block, in its run's order. Memory O(To^2); `threads` workers share the degrees, with the
// same rows for any number of them. Its own FpuEnvironment, no shared state: callable from a
// worker thread. Throws std::invalid_argument for degrees outside 1..500 or From > To, a segment
// count outside 1..2000 or a rule other than trapezoid or Simpson. Its largest blocks (the
// factors and their copies, the conversion's tables) come from `workspace` when one is given and
// go back to it at the end, for the next sweep.
TSweepResult RunSweep(const TSweepInputs& inputs, const TSweepProgress& progress = {});
TSweepResult RunSweep(const TSweepInputs& inputs, const TSweepProgress& progress, int threads,
                      analysis::TWorkspace* workspace = nullptr);

}  // namespace msapprox

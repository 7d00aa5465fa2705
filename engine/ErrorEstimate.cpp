/*
 * Walks the moments for m and for m / 2 segments side by side, index by index, and keeps the
 * largest absolute difference.
 */
#include "engine/ErrorEstimate.h"

#include <cmath>
#include <optional>

#include "engine/Approximation.h"
#include "engine/CheckedArithmetic.h"
#include "engine/MomentSweep.h"

namespace msapprox {

Extended EstimateQuadratureError(int rule, Extended a, Extended b, std::int32_t m,
                                 std::int32_t upper, const std::vector<Extended>* fineMoments,
                                 TMomentSweep* coarseAhead) {
  Extended e = 0;
  if (rule != kTrapezoidRule && rule != kSimpsonRule) return e;
  if (upper < 0) return e;
  // The cache counts only if it reaches index upper: upper = 3 needs at least four moments.
  const bool cached = fineMoments && static_cast<std::int64_t>(fineMoments->size()) > upper;
  std::optional<TMomentSweep> fine;
  if (!cached) fine.emplace(rule, a, b, m);
  std::optional<TMomentSweep> own;
  TMomentSweep& coarse = coarseAhead ? *coarseAhead : own.emplace(rule, a, b, m / 2);
  for (std::int32_t i = 0; i <= upper; ++i) {
    const Extended q = cached ? (*fineMoments)[i] : fine->Next();
    // Next() takes no index, so the sweep must arrive unread and advance once per pass to stay
    // level with i.
    const Extended r = coarse.Next();
    const Extended d = std::fabs(checked::Sub(q, r));
    if (d > e) e = d;
    if (i == upper) break;  // upper may be INT32_MAX
  }
  return e;
}

}  // namespace msapprox

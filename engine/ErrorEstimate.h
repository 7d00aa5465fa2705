#pragma once

#include <cstdint>
#include <vector>

#include "engine/Extended.h"

namespace msapprox {

class TMomentSweep;

// The largest |Q(m, i) - Q(m div 2, i)| over i = 0..upper, in increasing i, with the moments
// computed in the order Q(m, i), Q(m div 2, i); 0 for a rule other than trapezoid or Simpson and
// for a negative upper index. `fineMoments`, when not null, holds Q(m, 0), Q(m, 1), ... already
// computed; `coarse`, when not null, is the sweep of Q(m div 2, i) for the same rule and
// interval, not yet read (it may have computed its moments ahead). Values and the first fault
// exactly as the plain estimate. Needs an FpuEnvironment in scope.
Extended EstimateQuadratureError(int rule, Extended a, Extended b, std::int32_t m,
                                 std::int32_t upper, const std::vector<Extended>* fineMoments,
                                 TMomentSweep* coarse = nullptr);

}  // namespace msapprox

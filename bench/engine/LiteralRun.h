#pragma once

#include <cstdint>

#include "engine/Approximation.h"

namespace msapprox::bench {

// The run transcribed literally, with faults masked and nothing checked: every power formed
// afresh, each Gram entry evaluated twice, elimination in k-i-j order. What the run costs when
// done as written, for comparison with the engine.
void LiteralBuildGraphs(Extended a, Extended b, std::int32_t n, std::int32_t m, int rule,
                        TCurveReceiver& receiver);

}  // namespace msapprox::bench

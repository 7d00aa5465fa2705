#pragma once

#include <cstdint>
#include <vector>

#include "engine/Approximation.h"
#include "engine/Extended.h"

namespace msapprox {

class TWorkerPool;

// Fills the used block of the normal equations of degree n, bit for bit and fault for fault as
// the plain row-by-row construction: row r's right-hand side (the moment of index r over m
// segments by `rule`), then its Gram entries (Power(c, b) - Power(c, a))/c, c = r + j + 1.
// The moments come from one sweep; the Gram entries from running power tables, since an entry
// depends only on c. When `moments` is not null it receives the right-hand sides in order.
// Writes nothing for a rule other than trapezoid or Simpson. Needs an FpuEnvironment in scope.
void FillNormalEquations(TMatrix& matrix, int rule, Extended a, Extended b, std::int32_t n,
                         std::int32_t m, std::vector<Extended>* moments);

// The Gram entries by their exponent: entries[c] = (Power(c, b) - Power(c, a))/c for c = 1..cMax
// (entries[0] unused), from running powers, with faults masked. `firstFaulty` is the smallest c
// whose plain evaluation faults (a power or the difference leaves the range), or INT_MAX when
// none does; entries from there on are not to be used. Needs an FpuEnvironment in scope.
struct TGramTable {
  std::vector<Extended> entries;
  std::int32_t firstFaulty;
};
TGramTable GramTable(Extended a, Extended b, std::int32_t cMax);

// Gaussian elimination without pivoting on the used block of degree n, then back substitution
// into coef[0..n]; values and the first fault exactly as the plain algorithm. `scratch` is
// working storage kept between calls. When `pivots` is not null, pivots[k] receives the diagonal
// entry that step k divides row k by (the elimination then overwrites it with 1). With a pool of
// more than one thread a large system is eliminated on all of them, to the same bits. Needs an
// FpuEnvironment in scope.
void SolveNormalEquations(TMatrix& matrix, std::int32_t n, Extended* coef,
                          std::vector<Extended>& scratch, Extended* pivots = nullptr,
                          TWorkerPool* pool = nullptr);

}  // namespace msapprox

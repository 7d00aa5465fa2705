#pragma once

// The engine's algorithms written out operation by operation, in their specified order, with
// every operation checked (CheckedArithmetic): each raises FloatingPointFault exactly where the
// arithmetic faults. They serve the single operations of the public interface and the replays
// that find the first fault of a stretch the fast paths computed with faults masked.
// All of them need an FpuEnvironment in scope.

#include <cstdint>

#include "engine/Approximation.h"
#include "engine/Extended.h"

namespace msapprox::plain {

Extended Func(Extended x);
Extended Power(std::int32_t k, Extended x);

// Composite rules for the moment of index k over n segments of [a, b].
Extended Trapezoid(Extended a, Extended b, std::int32_t n, std::int32_t k);
Extended Simpson(Extended a, Extended b, std::int32_t n, std::int32_t k);
Extended Quadrature(int rule, Extended a, Extended b, std::int32_t n, std::int32_t k);

// Gram entry (Power(c, b) - Power(c, a)) / c.
Extended GramEntry(Extended a, Extended b, std::int32_t c);

// The Gram entries of row r of the normal equations of degree n: the diagonal, then each
// off-diagonal pair, each evaluated afresh.
void FillGramRow(TMatrix& matrix, Extended a, Extended b, std::int32_t n, std::int32_t r);

// Forward elimination without pivoting on the used block of degree n; pivots[k], when not null,
// receives the diagonal entry that step k divides row k by.
void Eliminate(TMatrix& matrix, std::int32_t n, Extended* pivots = nullptr);
// Back substitution into coef[0..n].
void BackSubstitute(const TMatrix& matrix, std::int32_t n, Extended* coef);

}  // namespace msapprox::plain

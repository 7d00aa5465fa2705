#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/CurveReceiver.h"
#include "engine/Extended.h"

namespace msapprox {

class TWorkerPool;

inline constexpr std::int32_t kMaxDegree = 500;
inline constexpr std::int32_t kMaxSegments = 2000;

// Rule selection as the window shows it: 0 trapezoid rule, 1 Simpson rule, -1 none.
inline constexpr int kTrapezoidRule = 0;
inline constexpr int kSimpsonRule = 1;

// The augmented normal-equation matrix: rows 0..500, columns 0..501. A run of degree N uses rows
// 0..N and columns 0..N+1, the right-hand side in column N+1.
using TMatrix = std::array<std::array<Extended, kMaxDegree + 2>, kMaxDegree + 1>;

// f(x) = 1/(16x^4 + 1), formed as 1/((((16x)x)x)x + 1).
Extended Func(Extended x);

// x^k by k repeated multiplications starting from 1; k <= 0 gives 1.
Extended Power(std::int32_t k, Extended x);

// The approximation state and the engine that works on it. One object lives as long as the
// window that holds it; it is about 4 MB (the matrix), so create it on the heap.
//
// Every operation computes exactly the values of the plain algorithms, rounding for rounding, and
// raises FloatingPointFault at the first operation that faults in their order of operations,
// leaving the caller's floating-point environment as it was.
class TApproximation {
 public:
  // ruleSelection returns the rule selected at the moment it is called.
  TApproximation(std::function<int()> ruleSelection, TCurveReceiver& receiver);
  ~TApproximation();

  // Threads a run and Gauss may use, the calling thread included: DefaultThreadCount() (the
  // environment variable MSAPPROX_THREADS, else one fewer than the cores) unless set here, of
  // which a run gets as many as the system gives. One thread is the single-thread path; every
  // count gives the same results and faults.
  int ThreadCount() const noexcept { return threads_; }
  void SetThreadCount(int threads);

  // Polynomial value: the sum over i = 0..N of Power(i, x) * Coef[i], in increasing i.
  Extended Approx(Extended x) const;

  // The run: clears both curves, samples f at 101 points, builds and solves the normal equations,
  // samples the polynomial at 100*M + 1 points and shows the error figure of moments 0..N (no
  // figure when M is 1). Throws std::invalid_argument for N outside 1..500 or M outside 1..2000.
  void BuildGraphs();

  // Whether the last BuildGraphs got as far as solving the normal equations, so that Coef holds
  // its coefficients (a fault may still have ended it later).
  bool LastRunSolved() const noexcept { return solved_; }

  // Pivot k of the last elimination: the diagonal entry that step k divided row k by, before it
  // was set to 1. Valid for k = 0..N once LastRunSolved() (or after Gauss).
  const std::array<Extended, kMaxDegree + 1>& Pivots() const noexcept { return pivots_; }

  // The largest |Func(x) - Approx(x)|, in extended, over the abscissae of the last run's
  // approximation curve, when that curve was completed; a by-product of sampling it.
  std::optional<Extended> LastRunMaxError() const noexcept { return maxError_; }

  // Composite rules for the moment of index k over n segments of [A, B].
  Extended Trapezoid(std::int32_t n, std::int32_t k) const;
  Extended Simpson(std::int32_t n, std::int32_t k) const;

  // Fills the used block of `matrix` from A, B, N, M and the selected rule.
  void FillMatrix(TMatrix& matrix) const;
  // Gaussian elimination without pivoting and back substitution into Coef[0..N].
  void Gauss(TMatrix& matrix);
  // Largest |Q(M, i) - Q(M div 2, i)| over i = 0..K for the selected rule Q.
  Extended ErrorEstimate(std::int32_t K) const;

  // The approximation state, zero at creation and never cleared.
  std::array<Extended, kMaxDegree + 1> Coef{};
  Extended A = 0;
  Extended B = 0;
  std::int32_t N = 0;
  std::int32_t M = 0;
  TMatrix Matrix{};
  // The run's sampling step; keeps ((B - A)/M)/100 after a run.
  Extended Step = 0;

 private:
  TWorkerPool* Pool();

  std::function<int()> ruleSelection_;
  TCurveReceiver& receiver_;
  // Working storage of a run: the right-hand sides for the error estimate, the solver's scratch.
  std::vector<Extended> moments_;
  std::vector<Extended> scratch_;
  std::array<Extended, kMaxDegree + 1> pivots_{};
  std::optional<Extended> maxError_;
  bool solved_ = false;
  int threads_;
  std::unique_ptr<TWorkerPool> pool_;
  int poolRequest_ = 0;  // the thread count pool_ was made for
};

}  // namespace msapprox

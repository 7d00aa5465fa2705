#pragma once

#include <optional>

#include "engine/Approximation.h"

namespace msapprox {

namespace analysis {
class TWorkspace;
}

// The figures of one run, computed afterwards from its results; each is nothing when it is not
// finite as a double or cannot be had. All are L2 norms over [A, B] unless said otherwise.
struct TDiagnostics {
  // The largest |f(x) - P(x)| over the approximation curve's 100*M + 1 abscissae, f and P in
  // extended arithmetic (also when the curve was cut short by a fault).
  std::optional<double> MaxError;
  // ||f - P|| for the run's polynomial (its Coef).
  std::optional<double> L2Error;
  // The least ||f - Q|| over all polynomials Q of degree <= N.
  std::optional<double> BestL2Error;
  // L2Error / BestL2Error: what the monomial normal equations cost; 1 means nothing was lost.
  std::optional<double> L2Ratio;
  // ||P - P_exact||, P_exact solving the same equations by the same elimination with the moments
  // integrated exactly (to extended precision) instead of by the run's rule.
  std::optional<double> QuadraturePart;
  // ||P_exact - P*||, P* the best polynomial. With QuadraturePart it bounds ||P - P*|| from above;
  // ||P - P*||^2 = L2Error^2 - BestL2Error^2.
  std::optional<double> ArithmeticPart;
  // An estimate of the 1-norm condition number of the Gram block (rows and columns 0..N), from
  // the elimination's factors.
  std::optional<double> ConditionEstimate;
  // The smallest |pivot| over the largest.
  std::optional<double> PivotRatio;
};

// The figures of the run `run` last made, or nothing when it did not solve its normal equations.
// Reads A, B, N, M, Coef, Matrix (the elimination's factors), the pivots and the largest curve
// deviation; changes nothing. Its own FpuEnvironment; uses the analysis's worker threads
// (MSAPPROX_THREADS), with the same figures for any number of them. Its largest blocks come from
// `workspace` when one is given and go back to it at the end, for the next run's figures.
std::optional<TDiagnostics> ComputeDiagnostics(const TApproximation& run);
std::optional<TDiagnostics> ComputeDiagnostics(const TApproximation& run, int threads,
                                               analysis::TWorkspace* workspace = nullptr);

}  // namespace msapprox

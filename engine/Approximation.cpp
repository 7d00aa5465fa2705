#include "engine/Approximation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/CheckedArithmetic.h"
#include "engine/CurveSampler.h"
#include "engine/ErrorEstimate.h"
#include "engine/FpuEnvironment.h"
#include "engine/MomentSweep.h"
#include "engine/NormalEquations.h"
#include "engine/PlainAlgorithms.h"
#include "engine/WorkerPool.h"

namespace msapprox {

using checked::Add;
using checked::Div;
using checked::Mul;
using checked::Sub;
using checked::ToDouble;

namespace {

void RequireDegreeInStorage(std::int32_t n) {
  if (n > kMaxDegree) throw std::invalid_argument("degree above 500");
}

}  // namespace

Extended Func(Extended x) {
  FpuEnvironment env;
  return plain::Func(x);
}

Extended Power(std::int32_t k, Extended x) {
  FpuEnvironment env;
  return plain::Power(k, x);
}

TApproximation::TApproximation(std::function<int()> ruleSelection, TCurveReceiver& receiver)
    : ruleSelection_(std::move(ruleSelection)),
      receiver_(receiver),
      threads_(DefaultThreadCount()) {}

TApproximation::~TApproximation() = default;

void TApproximation::SetThreadCount(int threads) {
  threads_ = std::max(threads, 1);
}

// The workers start with the first run that can use them and serve every later one. A pool that
// the system gave fewer threads is kept as it is: a later run does not ask again.
TWorkerPool* TApproximation::Pool() {
  if (threads_ <= 1) return nullptr;
  if (!pool_ || poolRequest_ != threads_) {
    pool_.reset();
    pool_ = std::make_unique<TWorkerPool>(threads_);
    poolRequest_ = threads_;
  }
  return pool_->Threads() > 1 ? pool_.get() : nullptr;
}

Extended TApproximation::Approx(Extended x) const {
  RequireDegreeInStorage(N);
  FpuEnvironment env;
  return ApproxChecked(Coef.data(), N, x);
}

Extended TApproximation::Trapezoid(std::int32_t n, std::int32_t k) const {
  FpuEnvironment env;
  return plain::Trapezoid(A, B, n, k);
}

Extended TApproximation::Simpson(std::int32_t n, std::int32_t k) const {
  FpuEnvironment env;
  return plain::Simpson(A, B, n, k);
}

void TApproximation::FillMatrix(TMatrix& matrix) const {
  RequireDegreeInStorage(N);
  const int rule = ruleSelection_();
  FpuEnvironment env;
  FillNormalEquations(matrix, rule, A, B, N, M, nullptr);
}

void TApproximation::Gauss(TMatrix& matrix) {
  RequireDegreeInStorage(N);
  FpuEnvironment env;
  SolveNormalEquations(matrix, N, Coef.data(), scratch_, pivots_.data(), Pool());
}

Extended TApproximation::ErrorEstimate(std::int32_t K) const {
  const int rule = ruleSelection_();
  FpuEnvironment env;
  return EstimateQuadratureError(rule, A, B, M, K, nullptr);
}

// 1. Clear both curves. 2. Step = (B - A)/100. 3. f at x = i*Step + A, i = 0..100.
// 4. Step = (B - A)/M. 5.-6. Build and solve the normal equations. 7. Step = Step/100.
// 8. P at x = i*Step + A, i = 0..100*M. 9. The error figure of moments 0..N, or none when M = 1,
// where there is no coarser segment count to compare with.
void TApproximation::BuildGraphs() {
  if (N < 1 || N > kMaxDegree) throw std::invalid_argument("degree outside 1..500");
  if (M < 1 || M > kMaxSegments) throw std::invalid_argument("segment count outside 1..2000");
  solved_ = false;
  maxError_.reset();
  FpuEnvironment env;
  receiver_.ClearCurve(0);
  receiver_.ClearCurve(1);

  Step = Div(Sub(B, A), 100);
  for (std::int32_t i = 0; i <= 100; ++i) {
    const Extended x = Add(Mul(i, Step), A);
    const Extended y = plain::Func(x);
    const double dx = ToDouble(x);
    const double dy = ToDouble(y);
    receiver_.AddCurvePoint(0, dx, dy);
  }

  Step = Div(Sub(B, A), M);
  const int rule = ruleSelection_();
  TWorkerPool* pool = Pool();
  // The coarse moments of the error figure depend on nothing else: a worker computes them ahead
  // while the normal equations are filled. Their faults, if any, come out when the estimate
  // reads them, in its order.
  std::optional<TMomentSweep> coarse;
  {
    const bool ahead = pool && M / 2 != 0 && (rule == kTrapezoidRule || rule == kSimpsonRule);
    TWorkerPool::TBatch workers(ahead ? pool : nullptr, [&](int w) {
      if (w != 1) return;
      coarse.emplace(rule, A, B, M / 2);
      coarse->Precompute(N + 1);
    });
    FillNormalEquations(Matrix, rule, A, B, N, M, &moments_);
    workers.Wait();
  }
  SolveNormalEquations(Matrix, N, Coef.data(), scratch_, pivots_.data(), pool);
  solved_ = true;

  Step = Div(Step, 100);
  Extended maxError = 0;
  SampleApproximationCurve(receiver_, Coef.data(), N, Step, A, 100 * M + 1, &maxError, pool);
  maxError_ = maxError;

  if (M / 2 == 0) {
    receiver_.ShowNoErrorFigure();
    return;
  }
  // The right-hand sides are the fine-grid moments the estimate compares; reuse them when the
  // rule is still the one they were computed with.
  const int estimateRule = ruleSelection_();
  const bool sameRule = estimateRule == rule;
  const Extended figure =
      EstimateQuadratureError(estimateRule, A, B, M, N, sameRule ? &moments_ : nullptr,
                              sameRule && coarse ? &*coarse : nullptr);
  receiver_.ShowErrorFigure(figure);
}

}  // namespace msapprox

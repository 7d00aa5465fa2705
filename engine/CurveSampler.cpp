#include "CurveSampler.h"

#include <algorithm>
#include <cmath>

#include "CheckedArithmetic.h"
#include "FastFunc.h"
#include "FpuEnvironment.h"

namespace msapprox {

namespace {

// Points per stretch whose sticky flags are tested together.
constexpr std::int32_t kChunk = 2048;

// Two points at a time: each polynomial is a chain of dependent multiplications (the running
// power) and additions, so interleaving two independent chains keeps the x87 unit busy. The
// coefficient load is shared. The running power gives the same bits as forming each power
// afresh, since Power(t, x) = Power(t - 1, x)*x.
void EvaluatePair(const Extended* coef, std::int32_t n, Extended x0, Extended x1, Extended& y0,
                  Extended& y1) {
  Extended s0 = 0, s1 = 0;
  s0 = s0 + coef[0];  // Power(0, x)*coef[0] = coef[0] exactly
  s1 = s1 + coef[0];
  Extended p0 = 1, p1 = 1;
  for (std::int32_t t = 1; t <= n; ++t) {
    const Extended c = coef[t];
    p0 = p0 * x0;
    p1 = p1 * x1;
    s0 = s0 + p0 * c;
    s1 = s1 + p1 * c;
  }
  y0 = s0;
  y1 = s1;
}

Extended EvaluateOne(const Extended* coef, std::int32_t n, Extended x) {
  Extended s = 0;
  s = s + coef[0];
  Extended p = 1;
  for (std::int32_t t = 1; t <= n; ++t) {
    p = p * x;
    s = s + p * coef[t];
  }
  return s;
}

// |f(x) - P(x)| in extended, faults masked.
Extended Deviation(Extended x, Extended p) {
  return std::fabs(fast::Func(x) - p);
}

}  // namespace

Extended ApproxChecked(const Extended* coef, std::int32_t n, Extended x) {
  Extended s = 0;
  Extended p = 1;
  for (std::int32_t t = 0; t <= n; ++t) {
    if (t > 0) p = checked::Mul(p, x);
    s = checked::Add(s, checked::Mul(p, coef[t]));
  }
  return s;
}

void SampleApproximationCurve(TCurveReceiver& receiver, const Extended* coef, std::int32_t n,
                              Extended step, Extended a, std::int32_t count,
                              Extended* maxError) {
  double xs[kChunk];
  double ys[kChunk];
  Extended largest = 0;
  for (std::int32_t start = 0; start < count; start += kChunk) {
    const std::int32_t size = std::min(kChunk, count - start);
    FpuEnvironment::ClearFlags();
    Extended chunkLargest = 0;
    std::int32_t i = 0;
    for (; i + 1 < size; i += 2) {
      const Extended x0 = static_cast<Extended>(start + i) * step + a;
      const Extended x1 = static_cast<Extended>(start + i + 1) * step + a;
      xs[i] = static_cast<double>(x0);
      xs[i + 1] = static_cast<double>(x1);
      Extended y0, y1;
      EvaluatePair(coef, n, x0, x1, y0, y1);
      ys[i] = static_cast<double>(y0);
      ys[i + 1] = static_cast<double>(y1);
      if (maxError) chunkLargest = std::max({chunkLargest, Deviation(x0, y0), Deviation(x1, y1)});
    }
    if (i < size) {
      const Extended x = static_cast<Extended>(start + i) * step + a;
      xs[i] = static_cast<double>(x);
      const Extended y = EvaluateOne(coef, n, x);
      ys[i] = static_cast<double>(y);
      if (maxError) chunkLargest = std::max(chunkLargest, Deviation(x, y));
    }
    if (FpuEnvironment::FaultFlagged()) {
      // Replay the stretch point by point; the fault is raised at its operation, after the
      // points before it have been handed out.
      chunkLargest = 0;
      for (std::int32_t j = 0; j < size; ++j) {
        const Extended x = checked::Add(checked::Mul(start + j, step), a);
        const Extended y = ApproxChecked(coef, n, x);
        const double dx = checked::ToDouble(x);
        const double dy = checked::ToDouble(y);
        receiver.AddCurvePoint(1, dx, dy);
        if (maxError) chunkLargest = std::max(chunkLargest, Deviation(x, y));
      }
      largest = std::max(largest, chunkLargest);
      continue;
    }
    largest = std::max(largest, chunkLargest);
    for (std::int32_t j = 0; j < size; ++j) receiver.AddCurvePoint(1, xs[j], ys[j]);
  }
  if (maxError) *maxError = largest;
}

}  // namespace msapprox

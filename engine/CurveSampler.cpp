#include "engine/CurveSampler.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

#include "engine/CheckedArithmetic.h"
#include "engine/FastFunc.h"
#include "engine/FpuEnvironment.h"
#include "engine/WorkerPool.h"

namespace msapprox {

namespace {

// Below this many terms (points times n + 1) a curve is sampled on the calling thread alone.
constexpr std::int64_t kMinThreadedTerms = 1 << 17;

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

// One curve cut into stretches of kCurveChunk points. Any thread may compute any stretch, with
// faults masked, into the shared buffers; the calling thread hands the stretches out in order.
class TCurve {
 public:
  TCurve(const Extended* coef, std::int32_t n, Extended step, Extended a, std::int32_t count,
         bool wantMax)
      : coef_(coef),
        n_(n),
        step_(step),
        a_(a),
        count_(count),
        wantMax_(wantMax),
        chunks_((count + kCurveChunk - 1) / kCurveChunk),
        xs_(new double[count]),
        ys_(new double[count]),
        state_(std::make_unique<std::atomic<int>[]>(chunks_)),
        largest_(std::make_unique<Extended[]>(chunks_)) {
    for (std::int32_t c = 0; c < chunks_; ++c) state_[c].store(kPending);
  }

  // Takes the next stretch nobody has taken and computes it; false when none is left or the
  // curve was abandoned.
  bool ComputeNext() {
    if (abandoned_.load(std::memory_order_relaxed)) return false;
    const std::int32_t c = next_.fetch_add(1, std::memory_order_relaxed);
    if (c >= chunks_) return false;
    Compute(c);
    return true;
  }

  // Hands the stretches to the receiver in order, computing stretches while the next one is
  // not ready. A stretch whose flags were raised is replayed point by point with every operation
  // checked, which raises the fault at its operation after handing out the points before it.
  Extended Deliver(TCurveReceiver& receiver) {
    Extended largest = 0;
    try {
      for (std::int32_t c = 0; c < chunks_; ++c) {
        int state;
        while ((state = state_[c].load(std::memory_order_acquire)) == kPending)
          if (!ComputeNext()) std::this_thread::yield();
        const std::int32_t start = c * kCurveChunk;
        const std::int32_t size = std::min(kCurveChunk, count_ - start);
        Extended chunkLargest = largest_[c];
        if (state == kFlagged) {
          chunkLargest = 0;
          for (std::int32_t j = 0; j < size; ++j) {
            const Extended x = checked::Add(checked::Mul(start + j, step_), a_);
            const Extended y = ApproxChecked(coef_, n_, x);
            const double dx = checked::ToDouble(x);
            const double dy = checked::ToDouble(y);
            receiver.AddCurvePoint(1, dx, dy);
            if (wantMax_) chunkLargest = std::max(chunkLargest, Deviation(x, y));
          }
        } else {
          for (std::int32_t j = start; j < start + size; ++j)
            receiver.AddCurvePoint(1, xs_[j], ys_[j]);
        }
        largest = std::max(largest, chunkLargest);
      }
    } catch (...) {
      abandoned_.store(true, std::memory_order_relaxed);
      throw;
    }
    return largest;
  }

 private:
  enum : int { kPending, kClean, kFlagged };

  // x = i*step + a and y = P(x) for the points of stretch c, rounded to double; the sticky flags
  // of this thread say whether any operation of the stretch faulted.
  void Compute(std::int32_t c) noexcept {
    const std::int32_t start = c * kCurveChunk;
    const std::int32_t size = std::min(kCurveChunk, count_ - start);
    double* xs = xs_.get() + start;
    double* ys = ys_.get() + start;
    FpuEnvironment::ClearFlags();
    Extended largest = 0;
    std::int32_t i = 0;
    for (; i + 1 < size; i += 2) {
      const Extended x0 = static_cast<Extended>(start + i) * step_ + a_;
      const Extended x1 = static_cast<Extended>(start + i + 1) * step_ + a_;
      xs[i] = static_cast<double>(x0);
      xs[i + 1] = static_cast<double>(x1);
      Extended y0, y1;
      EvaluatePair(coef_, n_, x0, x1, y0, y1);
      ys[i] = static_cast<double>(y0);
      ys[i + 1] = static_cast<double>(y1);
      if (wantMax_) largest = std::max({largest, Deviation(x0, y0), Deviation(x1, y1)});
    }
    if (i < size) {
      const Extended x = static_cast<Extended>(start + i) * step_ + a_;
      xs[i] = static_cast<double>(x);
      const Extended y = EvaluateOne(coef_, n_, x);
      ys[i] = static_cast<double>(y);
      if (wantMax_) largest = std::max(largest, Deviation(x, y));
    }
    largest_[c] = largest;
    state_[c].store(FpuEnvironment::FaultFlagged() ? kFlagged : kClean, std::memory_order_release);
  }

  const Extended* coef_;
  std::int32_t n_;
  Extended step_, a_;
  std::int32_t count_;
  bool wantMax_;
  std::int32_t chunks_;
  std::unique_ptr<double[]> xs_, ys_;
  std::unique_ptr<std::atomic<int>[]> state_;
  std::unique_ptr<Extended[]> largest_;
  std::atomic<std::int32_t> next_{0};
  std::atomic<bool> abandoned_{false};
};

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
                              Extended step, Extended a, std::int32_t count, Extended* maxError,
                              TWorkerPool* pool) {
  if (count <= 0) {
    if (maxError) *maxError = 0;
    return;
  }
  TCurve curve(coef, n, step, a, count, maxError != nullptr);
  const bool threaded = pool && pool->Threads() > 1 && count > kCurveChunk &&
                        static_cast<std::int64_t>(count) * (n + 1) >= kMinThreadedTerms;
  TWorkerPool::TBatch workers(threaded ? pool : nullptr, [&curve](int) {
    while (curve.ComputeNext()) {
    }
  });
  const Extended largest = curve.Deliver(receiver);
  workers.Wait();
  if (maxError) *maxError = largest;
}

}  // namespace msapprox

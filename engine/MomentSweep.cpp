#include "engine/MomentSweep.h"

#include "engine/Approximation.h"
#include "engine/FastFunc.h"
#include "engine/FpuEnvironment.h"
#include "engine/PlainAlgorithms.h"

namespace msapprox {

namespace {
// Grids up to this many segments are kept; beyond it each moment is the plain rule.
constexpr std::int32_t kMaxGrid = 1 << 20;
}  // namespace

TMomentSweep::TMomentSweep(int rule, Extended a, Extended b, std::int32_t n)
    : rule_(rule), a_(a), b_(b), n_(n) {
  direct_ = n > kMaxGrid;
  if (!direct_) Prepare();
}

void TMomentSweep::Prepare() {
  FpuEnvironment::ClearFlags();
  const std::int32_t interior = n_ > 1 ? n_ - 1 : 0;
  fa_ = fast::Func(a_);
  fb_ = fast::Func(b_);
  if (rule_ == kTrapezoidRule) {
    h_ = (b_ - a_) / n_;
    x_.resize(interior);
    f_.resize(interior);
    Extended x = a_;
    for (std::int32_t j = 0; j < interior; ++j) {
      x = x + h_;
      x_[j] = x;
      f_[j] = fast::Func(x);
    }
  } else {
    const double h = static_cast<double>((b_ - a_) / n_);
    h_ = h;
    const Extended halfH = h_ / 2;
    x_.resize(2 * interior + 1);
    f_.resize(2 * interior + 1);
    double x = static_cast<double>(a_);
    for (std::int32_t j = 0; j < interior; ++j) {
      x = static_cast<double>(x + h_);
      x_[j] = x;
      f_[j] = fast::Func(x) * 2;
      const Extended m = x - halfH;
      x_[interior + j] = m;
      f_[interior + j] = fast::Func(m) * 4;
    }
    const Extended m = b_ - halfH;
    x_[2 * interior] = m;
    f_[2 * interior] = fast::Func(m) * 4;
  }
  p_.assign(x_.size(), 1);
  gridFlagged_ = FpuEnvironment::FaultFlagged();
}

Extended TMomentSweep::Next() {
  const std::int32_t k = next_++;
  if (direct_) return plain::Quadrature(rule_, a_, b_, n_, k);
  if (k < static_cast<std::int32_t>(ready_.size())) {
    if (readyFlagged_[k / kBlock]) return plain::Quadrature(rule_, a_, b_, n_, k);
    return ready_[k];
  }
  if (k >= blockStart_ + blockCount_) ComputeBlock();
  if (blockFlagged_) return plain::Quadrature(rule_, a_, b_, n_, k);
  return block_[k - blockStart_];
}

void TMomentSweep::Precompute(std::int32_t count) {
  if (direct_) return;
  while (blockStart_ + blockCount_ < count) {
    ComputeBlock();
    ready_.insert(ready_.end(), block_.begin(), block_.end());
    readyFlagged_.push_back(blockFlagged_);
  }
}

void TMomentSweep::ComputeBlock() {
  blockStart_ += blockCount_;
  blockCount_ = kBlock;
  FpuEnvironment::ClearFlags();
  if (rule_ == kTrapezoidRule) {
    ComputeTrapezoidBlock();
  } else {
    ComputeSimpsonBlock();
  }
  // The grid's operations belong to moment 0's plain computation.
  blockFlagged_ = FpuEnvironment::FaultFlagged() || (blockStart_ == 0 && gridFlagged_);
}

// F(a) = Power(k, a)*Func(a) and F(b) = Power(k, b)*Func(b) for the moments of the block.
void TMomentSweep::EndValues(Extended (&ea)[kBlock], Extended (&eb)[kBlock]) {
  for (int t = 0; t < kBlock; ++t) {
    if (blockStart_ + t >= 1) {
      pa_ = pa_ * a_;
      pb_ = pb_ * b_;
    }
    ea[t] = pa_ * fa_;
    eb[t] = pb_ * fb_;
  }
}

// Moment k: S = (Power(k, a)*Func(a) + Power(k, b)*Func(b))/2, then S += Power(k, x)*Func(x)
// over the interior abscissae in order; result S*h.
void TMomentSweep::ComputeTrapezoidBlock() {
  const std::int32_t k0 = blockStart_;
  Extended ea[kBlock], eb[kBlock];
  EndValues(ea, eb);
  Extended s[kBlock];
  for (int t = 0; t < kBlock; ++t) s[t] = (ea[t] + eb[t]) / 2;
  Extended s0 = s[0], s1 = s[1], s2 = s[2], s3 = s[3];
  const std::size_t count = x_.size();
  const Extended* xs = x_.data();
  const Extended* fs = f_.data();
  Extended* ps = p_.data();
  // Power(0, x) is 1 without a multiplication: the first block starts from the stored 1.
  const bool advanceFirst = k0 > 0;
  for (std::size_t j = 0; j < count; ++j) {
    const Extended x = xs[j], f = fs[j];
    Extended p = ps[j];
    if (advanceFirst) p = p * x;
    s0 = s0 + p * f;
    p = p * x;
    s1 = s1 + p * f;
    p = p * x;
    s2 = s2 + p * f;
    p = p * x;
    s3 = s3 + p * f;
    ps[j] = p;
  }
  block_[0] = s0 * h_;
  block_[1] = s1 * h_;
  block_[2] = s2 * h_;
  block_[3] = s3 * h_;
}

// Moment k: S = double(Power(k, b)*Func(b) + Power(k, a)*Func(a)); for each interior abscissa x
// with the midpoint m before it: u = Power(k, x)*(Func(x)*2) + S, then
// S = double(Power(k, m)*(Func(m)*4) + u); last S = double(Power(k, b - h/2)*(...)*4 + S);
// result double((S*h)/6).
void TMomentSweep::ComputeSimpsonBlock() {
  const std::int32_t k0 = blockStart_;
  Extended ea[kBlock], eb[kBlock];
  EndValues(ea, eb);
  double s[kBlock];
  for (int t = 0; t < kBlock; ++t) s[t] = static_cast<double>(eb[t] + ea[t]);
  const std::size_t interior = (x_.size() - 1) / 2;
  const Extended* xs = x_.data();
  const Extended* fs = f_.data();
  Extended* ps = p_.data();
  const Extended* ms = xs + interior;
  const Extended* gs = fs + interior;
  Extended* qs = ps + interior;
  const bool first = k0 == 0;
  for (std::size_t j = 0; j < interior; ++j) {
    const Extended x = xs[j], f = fs[j];
    const Extended m = ms[j], g = gs[j];
    Extended p = ps[j], q = qs[j];
    for (int t = 0; t < kBlock; ++t) {
      if (!first || t > 0) {
        p = p * x;
        q = q * m;
      }
      const Extended u = p * f + s[t];
      s[t] = static_cast<double>(q * g + u);
    }
    ps[j] = p;
    qs[j] = q;
  }
  {
    const Extended m = ms[interior], g = gs[interior];
    Extended q = qs[interior];
    for (int t = 0; t < kBlock; ++t) {
      if (!first || t > 0) q = q * m;
      s[t] = static_cast<double>(q * g + s[t]);
    }
    qs[interior] = q;
  }
  for (int t = 0; t < kBlock; ++t) block_[t] = static_cast<double>((s[t] * h_) / 6);
}

}  // namespace msapprox

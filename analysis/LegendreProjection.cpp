#include "analysis/LegendreProjection.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "analysis/GaussLegendre.h"
#include "analysis/Parallel.h"

namespace msapprox::analysis {

namespace {

// Nodes per panel beyond the k + 1 that integrate polynomials of degree 2k exactly.
constexpr int kExtraNodes = 20;
// (2n - 1 - k) ln rho a panel must reach: 10^-45 with rho^0.8 as margin.
constexpr Extended kRequiredDecay = 130;
// Nodes a worker takes at a time; sums over nodes are formed chunk by chunk in node order, so
// that they do not depend on the number of workers.
constexpr std::int64_t kChunk = 16;

// The Bernstein-ellipse parameter of the panel [lo, hi] through the nearest pole of f.
Extended PoleEllipse(Extended lo, Extended hi) {
  using Complex = std::complex<Extended>;
  const Extended r = std::numbers::sqrt2_v<Extended> / 4;  // poles (+-r, +-r)
  const Extended centre = lo / 2 + hi / 2;
  const Extended halfWidth = hi / 2 - lo / 2;
  Extended rho = INFINITY;
  for (const Extended re : {r, -r}) {
    const Complex zeta = Complex(re - centre, r) / halfWidth;
    Extended p;
    if (std::abs(zeta) > 1e9L) {
      p = 2 * std::abs(zeta);
    } else {
      const Complex w = std::sqrt(zeta * zeta - Extended(1));
      p = std::max(std::abs(zeta + w), std::abs(zeta - w));
    }
    rho = std::min(rho, p);
  }
  return rho;
}

}  // namespace

TPair FuncPair(const TPair& x) {
  if (std::fabs(x.hi) >= 0x1p512L) {
    // 1/(16x^4) (1 - 1/(16x^4) + ...): the second term is below 10^-600 of the first.
    const TPair y = TPair(1) / x;
    const TPair y2 = y * y;
    return y2 * y2 * 0.0625L;
  }
  const TPair x2 = x * x;
  return TPair(1) / (x2 * x2 * 16.0L + TPair(1));
}

TCompositeRule CompositeRule(Extended a, Extended b, int k, const TThreads& threads) {
  const int n = k + 1 + kExtraNodes;
  const Extended decayOrder = 2 * n - 1 - k;
  auto accepted = [&](Extended lo, Extended hi) {
    return decayOrder * std::log(PoleEllipse(lo, hi)) >= kRequiredDecay;
  };
  // Panels left to right, each as long as the decay allows: from its left end, the right end by
  // bisection between one that is accepted and one that is not (a panel within an accepted one
  // is accepted too, its ellipse through the pole being wider). Where no shorter panel can be
  // represented, the panel stays as it is.
  std::vector<std::pair<Extended, Extended>> panels;
  for (Extended lo = a;;) {
    if (accepted(lo, b)) {
      panels.push_back({lo, b});
      break;
    }
    Extended good = lo, bad = b;
    for (;;) {
      const Extended mid = good / 2 + bad / 2;
      if (!(good < mid && mid < bad)) break;
      (accepted(lo, mid) ? good : bad) = mid;
    }
    const Extended hi = good > lo ? good : bad;
    panels.push_back({lo, hi});
    if (hi >= b) break;
    lo = hi;
  }
  const TGaussRule gauss = GaussLegendreRule(n, threads);
  TCompositeRule rule;
  rule.X.reserve(panels.size() * n);
  rule.W.reserve(panels.size() * n);
  for (const auto& [lo, hi] : panels) {
    // Centre and half-width as exact double-extended numbers.
    Extended s, e;
    TwoSum(lo, hi, s, e);
    const TPair centre = TPair(s, e) * 0.5L;
    TwoSum(hi, -lo, s, e);
    const TPair halfWidth = TPair(s, e) * 0.5L;
    for (int i = 0; i < n; ++i) {
      rule.X.push_back(centre + halfWidth * gauss.Nodes[i]);
      rule.W.push_back(halfWidth * gauss.Weights[i]);
    }
  }
  return rule;
}

TLegendreProjection::TLegendreProjection(Extended a, Extended b, int maxDegree,
                                         const TThreads& threads, TWorkspace* workspace)
    : maxDegree_(maxDegree) {
  Extended s, e;
  TwoSum(a, b, s, e);
  mid_ = TPair(s, e) * 0.5L;
  TwoSum(b, -a, s, e);
  half_ = TPair(s, e) * 0.5L;
  rule_ = CompositeRule(a, b, maxDegree, threads);
  const std::int64_t nodes = static_cast<std::int64_t>(rule_.X.size());
  const std::int64_t chunks = (nodes + kChunk - 1) / kChunk;
  const int degrees = maxDegree + 1;

  // The basis is formed as the monic Legendre polynomials p_k of t, q_k = nu_k p_k:
  //   p_{k+1} = t p_k - A_k^2 p_{k-1},  nu_0 = 1/sqrt(2),  nu_{k+1} = nu_k / A_{k+1},
  // with A_k = k/sqrt(4k^2 - 1), two products a step where the orthonormal recurrence takes
  // three; the factors nu_k go into the sums once per degree instead of into every value.
  std::vector<TPair> square(degrees + 1), scale(degrees + 1);
  for (int k = 1; k <= degrees; ++k)
    square[k] = TPair(static_cast<Extended>(k) * k) / TPair(4.0L * k * k - 1);
  scale[0] = Sqrt(TPair(0.5L));
  for (int k = 1; k <= degrees; ++k)
    scale[k] = scale[k - 1] * (Sqrt(TPair(4.0L * k * k - 1)) / TPair(k));
  const TPair inverseHalf = TPair(1) / half_;

  // Per node: t, f and sqrt(W) f (the weighted residual starts there), sqrt(W).
  std::vector<TPair> t(nodes), rootWeight(nodes);
  f_.resize(nodes);
  ParallelFor(threads, chunks, [&](std::int64_t c) {
    for (std::int64_t i = c * kChunk; i < std::min(nodes, (c + 1) * kChunk); ++i) {
      t[i] = (rule_.X[i] - mid_) * inverseHalf;
      f_[i] = FuncPair(rule_.X[i]);
      rootWeight[i] = Sqrt(rule_.W[i]);
    }
  });

  // Sweeps over one chunk's nodes: p_0 .. p_K by the recurrence, weighted by sqrt(W), handed to
  // visit(k, i, p) in increasing k for each node.
  auto forEachBasisValue = [&](std::int64_t c, auto&& visit) {
    for (std::int64_t i = c * kChunk; i < std::min(nodes, (c + 1) * kChunk); ++i) {
      const TPair ti = t[i];
      TPair previous = 0;
      TPair current = rootWeight[i];
      for (int k = 0; k <= maxDegree; ++k) {
        visit(k, i, current);
        const TPair next = ti * current - square[k] * previous;
        previous = current;
        current = next;
      }
    }
  };

  // B_k = <f, q_k>/h = nu_k <f, p_k>/h, chunk by chunk, then the chunks in order. The classical
  // form (against f, not the residual) serves because the q_k are orthonormal to working
  // precision, and lets the chunks run independently.
  // The basis values are kept for the second pass when they take at most 16 MB and few threads
  // share the work (on many, first touching the memory costs more than forming the values again,
  // which gives the same bits). Every value is written in the first pass before the second reads
  // it.
  TKeptArray<TPair> kept;
  if (static_cast<std::size_t>(nodes) * degrees <= (std::size_t{1} << 19) && threads.Count() <= 4)
    kept = TKeptArray<TPair>(static_cast<std::size_t>(nodes) * degrees, workspace);
  std::vector<TPair> partial(static_cast<std::size_t>(chunks) * degrees);
  ParallelFor(threads, chunks, [&](std::int64_t c) {
    TPair* sums = &partial[static_cast<std::size_t>(c) * degrees];
    TPair weighted;  // sqrt(W) f of the node
    forEachBasisValue(c, [&](int k, std::int64_t i, const TPair& p) {
      if (k == 0) weighted = rootWeight[i] * f_[i];
      sums[k] = sums[k] + weighted * p;
      if (kept) kept[static_cast<std::size_t>(i) * degrees + k] = p;
    });
  });
  // Each degree sums its chunks in order; blocks of degrees on the threads.
  constexpr int kDegreeBlock = 32;
  const std::int64_t degreeBlocks = (degrees + kDegreeBlock - 1) / kDegreeBlock;
  coefficients_.assign(degrees, TPair(0));
  ParallelFor(threads, degreeBlocks, [&](std::int64_t block) {
    const int first = static_cast<int>(block) * kDegreeBlock;
    for (int k = first; k < std::min(degrees, first + kDegreeBlock); ++k) {
      TPair sum = 0;
      for (std::int64_t c = 0; c < chunks; ++c)
        sum = sum + partial[static_cast<std::size_t>(c) * degrees + k];
      coefficients_[k] = sum * scale[k] * inverseHalf;
    }
  });

  // best2[N] = sum of W r_N^2 with r_N = f - sum_{k<=N} B_k q_k = f - sum (B_k nu_k) p_k, a sum
  // of non-negative terms.
  std::vector<TPair> scaled(degrees);
  for (int k = 0; k < degrees; ++k) scaled[k] = coefficients_[k] * scale[k];
  std::vector<Extended> squares(static_cast<std::size_t>(chunks) * degrees, 0);
  ParallelFor(threads, chunks, [&](std::int64_t c) {
    Extended* sums = &squares[static_cast<std::size_t>(c) * degrees];
    TPair residual;
    auto visit = [&](int k, std::int64_t i, const TPair& p) {
      if (k == 0) residual = rootWeight[i] * f_[i];
      residual = residual - scaled[k] * p;
      sums[k] += residual.hi * residual.hi;
    };
    if (!kept) {
      forEachBasisValue(c, visit);
      return;
    }
    for (std::int64_t i = c * kChunk; i < std::min(nodes, (c + 1) * kChunk); ++i)
      for (int k = 0; k <= maxDegree; ++k)
        visit(k, i, kept[static_cast<std::size_t>(i) * degrees + k]);
  });
  bestSquares_.assign(degrees, 0);
  ParallelFor(threads, degreeBlocks, [&](std::int64_t block) {
    const int first = static_cast<int>(block) * kDegreeBlock;
    for (int k = first; k < std::min(degrees, first + kDegreeBlock); ++k)
      for (std::int64_t c = 0; c < chunks; ++c)
        bestSquares_[k] += squares[static_cast<std::size_t>(c) * degrees + k];
  });
}

std::vector<Extended> TLegendreProjection::Moments(int n, const TThreads& threads) const {
  const std::int64_t nodes = static_cast<std::int64_t>(rule_.X.size());
  const std::int64_t chunks = (nodes + kChunk - 1) / kChunk;
  std::vector<TPair> partial(static_cast<std::size_t>(chunks) * (n + 1), TPair(0));
  ParallelFor(threads, chunks, [&](std::int64_t c) {
    TPair* sums = &partial[static_cast<std::size_t>(c) * (n + 1)];
    for (std::int64_t i = c * kChunk; i < std::min(nodes, (c + 1) * kChunk); ++i) {
      const TPair wf = rule_.W[i] * f_[i];
      TPair power = 1;
      for (int k = 0; k <= n; ++k) {
        if (k > 0) power = power * rule_.X[i];
        sums[k] = sums[k] + wf * power;
      }
    }
  });
  std::vector<Extended> moments(n + 1);
  for (int k = 0; k <= n; ++k) {
    TPair sum = 0;
    for (std::int64_t c = 0; c < chunks; ++c)
      sum = sum + partial[static_cast<std::size_t>(c) * (n + 1) + k];
    moments[k] = Value(sum);
  }
  return moments;
}

}  // namespace msapprox::analysis

#include "analysis/MonomialToLegendre.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace msapprox::analysis {

namespace {

// v as hi + lo with doubles hi and lo, when that gives v back exactly (a double's exponent range,
// no subnormal remainder); v - hi is exact (at most 11 significant bits).
bool SplitToDoubles(Extended v, double& hi, double& lo) {
  hi = static_cast<double>(v);
  const Extended rest = v - hi;
  lo = static_cast<double>(rest);
  return std::isfinite(hi) && lo == rest;
}

// v as a double, when exactly one.
bool ToDouble(Extended v, double& d) {
  d = static_cast<double>(v);
  return d == v;
}

// C = sum over j = k..n of c_j T[j][k] by Dot2, one compensated sum: the products' exact errors
// (Dekker's TwoProduct from the pre-split halves) and the sums' (Knuth's TwoSum) gather in
// `error`, added at the end. `source` hands out coefficient j and entry (j, k): C(j), its halves
// CHead(j) and CTail(j), the entry's high part Hi(j), its halves HiHead(j) and HiTail(j), and its
// low part Lo(j), as 80-bit values. Each operand but the coefficient is fetched where it is
// used, so that the x87 stack keeps only the sums and the values in flight. Terms go j = k,
// k + step, ...: with step 2 the terms between are those of zero entries, which add exact zeros.
template <class Source>
TPair CompensatedColumn(int k, int n, int step, const Source& source) {
  Extended sum = 0, error = 0;
  for (int j = k; j <= n; j += step) {
    const Extended c = source.C(j);
    const Extended p = c * source.Hi(j);
    Extended pe = source.CHead(j) * source.HiHead(j) - p;
    pe = pe + source.CHead(j) * source.HiTail(j);
    pe = pe + source.CTail(j) * source.HiHead(j);
    pe = pe + source.CTail(j) * source.HiTail(j);
    pe = pe + c * source.Lo(j);
    Extended s, se;
    TwoSum(sum, p, s, se);
    sum = s;
    error += se + pe;
  }
  Extended hi, lo;
  TwoSum(sum, error, hi, lo);
  return {hi, lo};
}

// The column from doubles. The empty statements with a memory clobber keep the compiler from
// holding loaded operands in x87 registers across uses (it would then spill the sums instead).
struct TSplitSource {
  const double* ch;
  const double* cl;
  const double* t;  // entry j at t[4 j]: hiHead, hiTail, loHead, loTail
  static void Fence() { asm volatile("" ::: "memory"); }
  Extended CHead(int j) const {
    Fence();
    return ch[j];
  }
  Extended CTail(int j) const {
    Fence();
    return cl[j];
  }
  Extended C(int j) const {
    Fence();
    return static_cast<Extended>(ch[j]) + cl[j];
  }
  Extended HiHead(int j) const {
    Fence();
    return t[4 * j];
  }
  Extended HiTail(int j) const {
    Fence();
    return t[4 * j + 1];
  }
  Extended Hi(int j) const {
    Fence();
    return static_cast<Extended>(t[4 * j]) + t[4 * j + 1];
  }
  Extended Lo(int j) const {
    Fence();
    return static_cast<Extended>(t[4 * j + 2]) + t[4 * j + 3];
  }
};

}  // namespace

TMonomialToLegendre::TMonomialToLegendre(const TPair& mid, const TPair& half, int maxDegree,
                                         bool withDoubles, const TThreads& threads,
                                         TWorkspace* workspace)
    : maxDegree_(maxDegree) {
  reflected_ = mid.hi < 0;
  const TPair m = reflected_ ? -mid : mid;
  scaleExponent_ = std::ilogb(std::fabs(m.hi) + half.hi) + 1;
  const TSplitPair ms(TPair(std::ldexp(m.hi, -scaleExponent_), std::ldexp(m.lo, -scaleExponent_)));
  const TPair hs(std::ldexp(half.hi, -scaleExponent_), std::ldexp(half.lo, -scaleExponent_));
  std::vector<TSplitPair> a(maxDegree + 2);
  for (int k = 1; k <= maxDegree + 1; ++k)
    a[k] = TSplitPair(hs * (TPair(k) / Sqrt(TPair(4.0L * k * k - 1))));

  const std::size_t entries = static_cast<std::size_t>(maxDegree + 1) * (maxDegree + 2) / 2;
  table_ = ZeroedArray<TEntry>(entries, threads, workspace);
  if (withDoubles) split_ = ZeroedArray<TSplitEntry>(entries, threads, workspace);
  columnSplits_.assign(maxDegree + 1, withDoubles);
  const bool centred = ms.v.hi == 0 && ms.v.lo == 0;
  std::vector<TSplitPair> rows[2] = {std::vector<TSplitPair>(maxDegree + 2),
                                     std::vector<TSplitPair>(maxDegree + 2)};
  rows[0][0] = TSplitPair(Sqrt(TPair(2)));
  // Round j stores row j and forms row j + 1, each of up to four threads an equal stretch of
  // each (rows of at most 500 entries keep more threads waiting for each other); each thread
  // notes the columns that do not split in its own flags.
  const int most = 4;
  const int workers = std::min(threads.Count(), most);
  std::vector<char> alternating(workers, 1);
  std::vector<std::vector<char>> unsplit(workers,
                                         std::vector<char>(withDoubles ? maxDegree + 1 : 0, 0));
  ParallelRounds(threads, most, maxDegree + 1, [&](int j, int worker, int count) {
    const std::vector<TSplitPair>& row = rows[j % 2];
    std::vector<TSplitPair>& next = rows[(j + 1) % 2];
    for (int k = worker * (j + 1) / count; k < (worker + 1) * (j + 1) / count; ++k) {
      TEntry& entry = table_[Index(j, k)];
      entry = {row[k].v.hi, row[k].v.lo};
      if ((j - k) % 2 == 1 && !(entry.hi == 0 && entry.lo == 0)) alternating[worker] = 0;
      if (!withDoubles) continue;
      TSplitEntry& split = split_[Index(j, k)];
      if (!(ToDouble(row[k].head, split.hiHead) && ToDouble(row[k].tail, split.hiTail) &&
            SplitToDoubles(entry.lo, split.loHead, split.loTail)))
        unsplit[worker][k] = 1;
    }
    if (j == maxDegree) return;
    for (int l = worker * (j + 2) / count; l < (worker + 1) * (j + 2) / count; ++l) {
      // m = 0: the first term vanishes, and with it every entry with j + 1 + l odd (the sums
      // give the same pairs as with the zero term).
      TPair v = 0;
      if (!centred) v = Multiply(ms, row[l]);
      if (!centred || (j + 1 + l) % 2 == 0) {
        if (l >= 1) v = v + Multiply(a[l], row[l - 1]);
        if (l + 1 <= j) v = v + Multiply(a[l + 1], row[l + 1]);
      }
      next[l] = TSplitPair(v);
    }
  });
  for (const std::vector<char>& flags : unsplit)
    for (std::size_t k = 0; k < flags.size(); ++k)
      if (flags[k]) columnSplits_[k] = 0;
  alternating_ = std::all_of(alternating.begin(), alternating.end(), [](char c) { return c; });
}

std::vector<TPair> TMonomialToLegendre::Convert(const Extended* coef, int n,
                                                const TThreads& threads) const {
  // The coefficients scaled by s^j (and reflected), split for the error-free products.
  std::vector<Extended> c(n + 1), ch(n + 1), cl(n + 1);
  std::vector<double> chd(n + 1), cld(n + 1);
  bool coefficientsSplit = true;
  for (int j = 0; j <= n; ++j) {
    c[j] = std::ldexp(coef[j], j * scaleExponent_);
    if (reflected_ && j % 2 == 1) c[j] = -c[j];
    Split(c[j], ch[j], cl[j]);
    coefficientsSplit = coefficientsSplit && ToDouble(ch[j], chd[j]) && ToDouble(cl[j], cld[j]);
  }
  std::vector<TPair> result(n + 1);
  const int step = alternating_ ? 2 : 1;
  // Columns in blocks, the longest first; each column is its own sum.
  constexpr int kBlock = 16;
  const int blocks = (n + kBlock) / kBlock;
  ParallelFor(threads, blocks, [&](std::int64_t b) {
    for (int k = static_cast<int>(b) * kBlock;
         k <= std::min(n, static_cast<int>(b) * kBlock + kBlock - 1); ++k) {
      TPair sum;
      if (coefficientsSplit && columnSplits_[k]) {
        const TSplitEntry* t = &split_[Index(k, k)] - k;  // t[j] is entry (j, k)
        sum = CompensatedColumn(k, n, step, TSplitSource{chd.data(), cld.data(), &t->hiHead});
      } else {
        struct {
          const Extended *c, *ch, *cl;
          const TEntry* t;
          Extended C(int j) const { return c[j]; }
          Extended CHead(int j) const { return ch[j]; }
          Extended CTail(int j) const { return cl[j]; }
          Extended Hi(int j) const { return t[j].hi; }
          Extended HiHead(int j) const { return Half(j).first; }
          Extended HiTail(int j) const { return Half(j).second; }
          // The entry's high part split as the table's rows split it.
          std::pair<Extended, Extended> Half(int j) const {
            std::pair<Extended, Extended> h;
            Split(t[j].hi, h.first, h.second);
            return h;
          }
          Extended Lo(int j) const { return t[j].lo; }
        } source{c.data(), ch.data(), cl.data(), &table_[Index(k, k)] - k};
        sum = CompensatedColumn(k, n, step, source);
      }
      result[k] = (reflected_ && k % 2 == 1) ? -sum : sum;
    }
  });
  return result;
}

std::vector<Extended> TMonomialToLegendre::Moments(const std::vector<TPair>& legendre,
                                                   const TPair& half, int n,
                                                   const TThreads& threads) const {
  // Moment k sums over l = 0..k in increasing l; the moments are taken in blocks, each block
  // column by column, so that the table is read along memory.
  constexpr int kBlock = 16;
  const int blocks = (n + kBlock) / kBlock;
  const int step = alternating_ ? 2 : 1;
  std::vector<TPair> sums(n + 1, TPair(0));
  ParallelFor(threads, blocks, [&](std::int64_t b) {
    const int first = static_cast<int>(blocks - 1 - b) * kBlock;  // the heaviest blocks first
    const int last = std::min(n, first + kBlock - 1);
    for (int l = 0; l <= last; ++l) {
      const TPair g = legendre[l];
      const bool subtract = reflected_ && l % 2 == 1;
      const TEntry* t = &table_[Index(l, l)] - l;  // t[k] is entry (k, l)
      int k = std::max(l, first);
      if ((k - l) % step != 0) ++k;  // entries with k - l odd are zero when alternating
      for (; k <= last; k += step) {
        const TPair term = g * TPair(t[k].hi, t[k].lo);
        sums[k] = subtract ? sums[k] - term : sums[k] + term;
      }
    }
  });
  std::vector<Extended> moments(n + 1);
  for (int k = 0; k <= n; ++k) {
    TPair sum = sums[k];
    if (reflected_ && k % 2 == 1) sum = -sum;
    const TPair moment = sum * half;
    moments[k] = std::ldexp(Value(moment), k * scaleExponent_);
  }
  return moments;
}

}  // namespace msapprox::analysis

#include "MonomialToLegendre.h"

#include <cmath>

namespace msapprox::analysis {

TMonomialToLegendre::TMonomialToLegendre(const TPair& mid, const TPair& half, int maxDegree)
    : maxDegree_(maxDegree) {
  reflected_ = mid.hi < 0;
  const TPair m = reflected_ ? -mid : mid;
  scaleExponent_ = std::ilogb(std::fabs(m.hi) + half.hi) + 1;
  const TPair ms(std::ldexp(m.hi, -scaleExponent_), std::ldexp(m.lo, -scaleExponent_));
  const TPair hs(std::ldexp(half.hi, -scaleExponent_), std::ldexp(half.lo, -scaleExponent_));
  std::vector<TPair> a(maxDegree + 2);
  for (int k = 1; k <= maxDegree + 1; ++k) a[k] = hs * (TPair(k) / Sqrt(TPair(4.0L * k * k - 1)));

  table_.resize(static_cast<std::size_t>(maxDegree + 1) * (maxDegree + 2) / 2);
  std::vector<TPair> row(maxDegree + 2, TPair(0)), next(maxDegree + 2, TPair(0));
  row[0] = Sqrt(TPair(2));
  for (int j = 0; j <= maxDegree; ++j) {
    for (int k = 0; k <= j; ++k) {
      TEntry& entry = table_[Index(j, k)];
      entry.hi = row[k].hi;
      entry.lo = row[k].lo;
      Split(entry.hi, entry.hiHead, entry.hiTail);
    }
    if (j == maxDegree) break;
    for (int l = 0; l <= j + 1; ++l) {
      TPair v = ms * row[l];
      if (l >= 1) v = v + a[l] * row[l - 1];
      if (l + 1 <= j) v = v + a[l + 1] * row[l + 1];
      next[l] = v;
    }
    row.swap(next);
  }
}

std::vector<TPair> TMonomialToLegendre::Convert(const Extended* coef, int n) const {
  // The coefficients scaled by s^j (and reflected), split for the error-free products.
  std::vector<Extended> c(n + 1), ch(n + 1), cl(n + 1);
  for (int j = 0; j <= n; ++j) {
    c[j] = std::ldexp(coef[j], j * scaleExponent_);
    if (reflected_ && j % 2 == 1) c[j] = -c[j];
    Split(c[j], ch[j], cl[j]);
  }
  std::vector<TPair> result(n + 1);
  for (int k = 0; k <= n; ++k) {
    const TEntry* t = &table_[Index(k, k)] - k;  // t[j] is entry (j, k)
    // Two interleaved compensated sums (j - k even and odd), joined at the end.
    Extended sum0 = 0, sum1 = 0, error0 = 0, error1 = 0;
    auto add = [&](int j, Extended& sum, Extended& error) {
      const TEntry& e = t[j];
      const Extended p = c[j] * e.hi;
      const Extended pe = ((ch[j] * e.hiHead - p) + ch[j] * e.hiTail + cl[j] * e.hiHead) +
                          cl[j] * e.hiTail + c[j] * e.lo;
      Extended s, se;
      TwoSum(sum, p, s, se);
      sum = s;
      error += se + pe;
    };
    int j = k;
    for (; j + 1 <= n; j += 2) {
      add(j, sum0, error0);
      add(j + 1, sum1, error1);
    }
    if (j <= n) add(j, sum0, error0);
    const Extended sum[2] = {sum0, sum1}, error[2] = {error0, error1};
    Extended s, se;
    TwoSum(sum[0], sum[1], s, se);
    Extended hi, lo;
    TwoSum(s, (error[0] + error[1]) + se, hi, lo);
    result[k] = (reflected_ && k % 2 == 1) ? TPair(-hi, -lo) : TPair(hi, lo);
  }
  return result;
}

std::vector<Extended> TMonomialToLegendre::Moments(const std::vector<TPair>& legendre,
                                                   const TPair& half, int n) const {
  std::vector<Extended> moments(n + 1);
  for (int k = 0; k <= n; ++k) {
    TPair sum = 0;
    for (int l = 0; l <= k; ++l) {
      const TEntry& t = table_[Index(k, l)];
      const TPair term = legendre[l] * TPair(t.hi, t.lo);
      sum = (reflected_ && l % 2 == 1) ? sum - term : sum + term;
    }
    if (reflected_ && k % 2 == 1) sum = -sum;
    const TPair moment = sum * half;
    moments[k] = std::ldexp(Value(moment), k * scaleExponent_);
  }
  return moments;
}

}  // namespace msapprox::analysis

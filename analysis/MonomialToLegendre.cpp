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
  for (int k = 1; k <= maxDegree + 1; ++k)
    a[k] = hs * (TPair(k) / Sqrt(TPair(4.0L * k * k - 1)));

  table_.resize(static_cast<std::size_t>(maxDegree + 1) * (maxDegree + 2) / 2);
  std::vector<TPair> row(maxDegree + 2, TPair(0)), next(maxDegree + 2, TPair(0));
  row[0] = Sqrt(TPair(2));
  for (int j = 0; j <= maxDegree; ++j) {
    for (int k = 0; k <= j; ++k) {
      TEntry& entry = table_[static_cast<std::size_t>(j) * (j + 1) / 2 + k];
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
  std::vector<Extended> sum(n + 1, 0), error(n + 1, 0);
  for (int j = 0; j <= n; ++j) {
    Extended c = std::ldexp(coef[j], j * scaleExponent_);
    if (reflected_ && j % 2 == 1) c = -c;
    Extended ch, cl;
    Split(c, ch, cl);
    for (int k = 0; k <= j; ++k) {
      const TEntry& t = At(j, k);
      const Extended p = c * t.hi;
      const Extended pe = ((ch * t.hiHead - p) + ch * t.hiTail + cl * t.hiHead) + cl * t.hiTail +
                          c * t.lo;
      Extended s, se;
      TwoSum(sum[k], p, s, se);
      sum[k] = s;
      error[k] += se + pe;
    }
  }
  std::vector<TPair> result(n + 1);
  for (int k = 0; k <= n; ++k) {
    Extended s, e;
    TwoSum(sum[k], error[k], s, e);
    result[k] = (reflected_ && k % 2 == 1) ? TPair(-s, -e) : TPair(s, e);
  }
  return result;
}

}  // namespace msapprox::analysis

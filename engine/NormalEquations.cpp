#include "engine/NormalEquations.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/FpuEnvironment.h"
#include "engine/MomentSweep.h"
#include "engine/PlainAlgorithms.h"
#include "engine/WorkerPool.h"

namespace msapprox {

TGramTable GramTable(Extended a, Extended b, std::int32_t cMax) {
  // The plain evaluation of an entry faults exactly when a power or the difference leaves the
  // range, which leaves it infinite here. Any other flag (the division) marks the whole table.
  TGramTable table{std::vector<Extended>(static_cast<std::size_t>(std::max(cMax, 0)) + 1), INT_MAX};
  FpuEnvironment::ClearFlags();
  Extended pb = 1, pa = 1;
  for (std::int32_t c = 1; c <= cMax; ++c) {
    pb = pb * b;
    pa = pa * a;
    const Extended diff = pb - pa;
    table.entries[c] = diff / c;
    if (table.firstFaulty == INT_MAX && !std::isfinite(diff)) table.firstFaulty = c;
  }
  if (table.firstFaulty == INT_MAX && FpuEnvironment::FaultFlagged()) table.firstFaulty = 1;
  FpuEnvironment::ClearFlags();
  return table;
}

void FillNormalEquations(TMatrix& matrix, int rule, Extended a, Extended b, std::int32_t n,
                         std::int32_t m, std::vector<Extended>* moments) {
  if (rule != kTrapezoidRule && rule != kSimpsonRule) return;
  if (moments) moments->clear();
  if (n < 0) return;
  TMomentSweep sweep(rule, a, b, m);

  // Rows that reach a faulty exponent are rebuilt by the plain construction, which raises the
  // fault at its operation.
  const TGramTable table = GramTable(a, b, 2 * n + 1);
  const std::vector<Extended>& gram = table.entries;
  const std::int32_t firstFaulty = table.firstFaulty;

  for (std::int32_t r = 0; r <= n; ++r) {
    const Extended rhs = sweep.Next();
    matrix[r][n + 1] = rhs;
    if (moments) moments->push_back(rhs);
    if (r + n + 1 >= firstFaulty) {
      plain::FillGramRow(matrix, a, b, n, r);
      continue;
    }
    matrix[r][r] = gram[2 * r + 1];
    for (std::int32_t j = r + 1; j <= n; ++j) {
      matrix[r][j] = gram[r + j + 1];
      matrix[j][r] = gram[r + j + 1];
    }
  }
}

namespace {

// Elimination in a different order with the same result. At pivot k the plain algorithm applies
// row[i][j] -= row[i][k]*row[k][j] to every i, j > k. Entry (i, j) thus receives the updates of
// pivots k = 0 .. min(i, j) - 1 in increasing order, with row[i][k] as it stands after its own
// updates and row[k][j] normalised. Any schedule that gives every entry these updates in this
// order, each with these operands, gives the same bits: the entry can be held in a register over
// a run of pivots, rows can be taken in any order once their pivots are normalised, and rows
// that need nothing of each other can be taken on different threads.
//
// `ut` holds the normalised rows transposed (ut[j*stride + k] = row[k][j]), for contiguous
// column access; each column starts on a cache line and the panels of the threaded elimination
// are whole lines, so that the thread that normalises one panel's rows shares no line with the
// threads that read the panel before it. Loading an 80-bit operand costs the x87 unit about four
// times as much as loading a double, so each normalised entry is also kept as the sum of two
// doubles, hi + lo, where that sum gives the entry back exactly (a double's exponent range, no
// subnormal lo): the inner loop then loads a double and adds a double, which rebuilds the same
// 80-bit operand. A column takes that path only over pivots whose entries all split exactly. Faults
// are masked throughout; the caller tests the sticky flags.
class TElimination {
 public:
  // Entries from one column of `ut` to the next: n + 1 rounded up to whole cache lines.
  static std::size_t Stride(std::int32_t n) { return (static_cast<std::size_t>(n) + 4) / 4 * 4; }
  // `ut` has room for (n + 2)*Stride(n) entries and starts on a cache line.
  TElimination(TMatrix& mx, std::int32_t n, Extended* ut, Extended* pivots)
      : mx_(mx),
        n_(n),
        cols_(n + 2),
        stride_(Stride(n)),
        ut_(ut),
        pivots_(pivots),
        splitStorage_(new TSplit[(n + 2) * stride_ + 3]),
        split_(AlignToLine(splitStorage_.get())),
        firstUnsplit_(new std::atomic<std::int32_t>[static_cast<std::size_t>(n + 2)]) {
    for (std::int32_t j = 0; j < n + 2; ++j) firstUnsplit_[j].store(INT32_MAX);
  }

  template <class T>
  static T* AlignToLine(T* p) {
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    return reinterpret_cast<T*>((address + 63) / 64 * 64);
  }

  // Rows one after the other, each with all its pivots (left-looking), two rows at a time.
  void LeftLooking() { FactorRows(0, n_ + 1); }

  // Rows [first, last), all of whose pivots before `first` have been applied: each takes the
  // pivots from `first` up to its own and is normalised, in increasing order.
  void FactorRows(std::int32_t first, std::int32_t last) {
    std::int32_t i = first;
    for (; i + 1 < last; i += 2) {
      UpdatePair(i, first, i, first);
      // Row i is complete; row i + 1 still lacks pivot i right of column i.
      Normalise(i);
      Extended* r0 = mx_[i].data();
      Extended* r1 = mx_[i + 1].data();
      const Extended l = r1[i];
      for (std::int32_t c = i + 1; c < cols_; ++c) r1[c] = r1[c] - l * r0[c];
      Normalise(i + 1);
    }
    if (i < last) {
      for (std::int32_t j = first; j < cols_; ++j) Apply(i, j, first, std::min(i, j));
      Normalise(i);
    }
  }

  // Rows i and i + 1 (or row i alone when it is the last) take the pivots k0 .. limit - 1 in
  // their columns from k0 on, pivots k0 .. j - 1 only in a column j < limit.
  void UpdateRows(std::int32_t i, std::int32_t k0, std::int32_t limit) {
    if (i + 1 <= n_) {
      UpdatePair(i, k0, limit, k0);
    } else {
      for (std::int32_t j = k0; j < cols_; ++j) Apply(i, j, k0, std::min(limit, j));
    }
  }

 private:
  // Entry (r, c) with the updates of pivots k0 .. k1 - 1.
  void Apply(std::int32_t r, std::int32_t c, std::int32_t k0, std::int32_t k1) {
    Extended v = mx_[r][c];
    const Extended* u = Column(c);
    const Extended* l = mx_[r].data();
    for (std::int32_t k = k0; k < k1; ++k) v = v - l[k] * u[k];
    mx_[r][c] = v;
  }

  // Rows i and i + 1, columns from `from` on: entry (r, j) takes pivots k0 .. min(limit, j) - 1.
  // Two rows and two columns at a time, so that each loaded operand serves two updates; left of
  // `limit` the multipliers are the entries this pass has just completed.
  void UpdatePair(std::int32_t i, std::int32_t from, std::int32_t limit, std::int32_t k0) {
    Extended* r0 = mx_[i].data();
    Extended* r1 = mx_[i + 1].data();
    std::int32_t j = from;
    for (; j + 1 < cols_; j += 2) {
      const std::int32_t kc = std::min(limit, j);
      Extended a00 = r0[j], a01 = r0[j + 1], a10 = r1[j], a11 = r1[j + 1];
      const Extended* u0 = Column(j);
      const Extended* u1 = Column(j + 1);
      if (firstUnsplit_[j].load(std::memory_order_relaxed) >= kc &&
          firstUnsplit_[j + 1].load(std::memory_order_relaxed) >= kc) {
        const TSplit* s0 = Split(j);
        const TSplit* s1 = Split(j + 1);
        for (std::int32_t k = k0; k < kc; ++k) {
          const Extended l0 = r0[k], l1 = r1[k];
          const Extended v0 = static_cast<Extended>(s0[k].hi) + s0[k].lo;
          a00 = a00 - l0 * v0;
          a10 = a10 - l1 * v0;
          const Extended v1 = static_cast<Extended>(s1[k].hi) + s1[k].lo;
          a01 = a01 - l0 * v1;
          a11 = a11 - l1 * v1;
        }
      } else {
        for (std::int32_t k = k0; k < kc; ++k) {
          const Extended l0 = r0[k], l1 = r1[k];
          const Extended v0 = u0[k];
          a00 = a00 - l0 * v0;
          a10 = a10 - l1 * v0;
          const Extended v1 = u1[k];
          a01 = a01 - l0 * v1;
          a11 = a11 - l1 * v1;
        }
      }
      // Left of the limit, column j + 1 also takes pivot j, whose multiplier is column j.
      if (j < limit) {
        const Extended u = u1[j];
        a01 = a01 - a00 * u;
        a11 = a11 - a10 * u;
      }
      r0[j] = a00;
      r0[j + 1] = a01;
      r1[j] = a10;
      r1[j + 1] = a11;
    }
    for (; j < cols_; ++j) {
      Apply(i, j, k0, std::min(limit, j));
      Apply(i + 1, j, k0, std::min(limit, j));
    }
  }

  void Normalise(std::int32_t i) {
    auto& row = mx_[i];
    const Extended d = row[i];
    if (pivots_) pivots_[i] = d;
    for (std::int32_t j = i + 1; j < cols_; ++j) {
      const Extended u = row[j] / d;
      row[j] = u;
      Column(j)[i] = u;
      // u - hi is exact (at most 11 significant bits); when it is a double too, hi + lo gives u
      // back exactly. A zero remainder takes the sign of hi, so that a zero u keeps its sign.
      const double hi = static_cast<double>(u);
      const Extended rest = u - hi;
      const double lo = rest == 0 ? std::copysign(0.0, hi) : static_cast<double>(rest);
      Split(j)[i] = {hi, lo};
      if (!(std::isfinite(hi) && lo == rest) &&
          firstUnsplit_[j].load(std::memory_order_relaxed) > i)
        firstUnsplit_[j].store(i, std::memory_order_relaxed);
    }
    row[i] = 1.0L;
  }

  struct TSplit {
    double hi, lo;
  };

  Extended* Column(std::int32_t j) { return ut_ + j * stride_; }
  TSplit* Split(std::int32_t j) { return split_ + j * stride_; }

  TMatrix& mx_;
  std::int32_t n_, cols_;
  std::size_t stride_;
  Extended* ut_;
  Extended* pivots_;
  std::unique_ptr<TSplit[]> splitStorage_;
  TSplit* split_;
  // Per column, the first pivot whose entry does not split; read by threads that apply earlier
  // pivots while the calling thread normalises later ones.
  std::unique_ptr<std::atomic<std::int32_t>[]> firstUnsplit_;
};

// Pivots per panel of the threaded elimination.
constexpr std::int32_t kPanel = 16;
// Degrees below this are eliminated on the calling thread alone.
constexpr std::int32_t kMinThreadedDegree = 48;

// Right-looking by panels of pivots [k0, k1), k1 = k0 + kPanel: the rows of a panel are factored
// left-looking (each takes the panel's pivots up to its own and is normalised), and every row
// below takes the panel's pivots, in order, in all its columns from k0 on. The rows below need
// nothing of each other, so pairs of them are shared among the threads as they come free. The
// calling thread looks one panel ahead: it first brings the rows of the next panel up to date
// and factors them, while the other threads bring the rest of the rows below up to date; then
// it joins them. So the factoring, which only one thread can do, is hidden behind the rest.
// Returns whether a thread's sticky flags were raised.
bool EliminateThreaded(TElimination& e, std::int32_t n, TWorkerPool& pool) {
  const int threads = pool.Threads();
  std::vector<char> flagged(static_cast<std::size_t>(threads) * 64, 0);
  std::int32_t k0 = 0, k1 = 0, k2 = 0;
  std::atomic<std::int32_t> nextPair{0};
  auto below = [&](int w) {
    if (w == 0) {
      for (std::int32_t i = k1; i < k2; i += 2) e.UpdateRows(i, k0, k1);
      e.FactorRows(k1, k2);
    }
    for (;;) {
      const std::int32_t i = k2 + 2 * nextPair.fetch_add(1, std::memory_order_relaxed);
      if (i > n) break;
      e.UpdateRows(i, k0, k1);
    }
    if (w != 0 && FpuEnvironment::FaultFlagged()) flagged[static_cast<std::size_t>(w) * 64] = 1;
  };
  k1 = std::min(kPanel, n + 1);
  e.FactorRows(0, k1);
  for (k0 = 0; k1 <= n; k0 = k1, k1 = k2) {
    k2 = std::min(k1 + kPanel, n + 1);
    nextPair.store(0, std::memory_order_relaxed);
    pool.Run(below);
  }
  bool any = FpuEnvironment::FaultFlagged();
  for (int w = 1; w < threads; ++w) any = any || flagged[static_cast<std::size_t>(w) * 64];
  return any;
}

}  // namespace

void SolveNormalEquations(TMatrix& matrix, std::int32_t n, Extended* coef,
                          std::vector<Extended>& scratch, Extended* pivots, TWorkerPool* pool) {
  if (n < 0) return;
  const std::size_t rows = static_cast<std::size_t>(n) + 1;
  const std::size_t cols = rows + 1;
  // The input block, kept for a replay, then the transposed normalised rows.
  const std::size_t need = rows * cols + cols * TElimination::Stride(n) + 3;
  if (scratch.size() < need) scratch.resize(need);
  Extended* saved = scratch.data();
  Extended* ut = TElimination::AlignToLine(saved + rows * cols);
  for (std::size_t r = 0; r < rows; ++r) std::copy_n(matrix[r].data(), cols, saved + r * cols);

  FpuEnvironment::ClearFlags();
  TElimination elimination(matrix, n, ut, pivots);
  bool flagged;
  if (pool && pool->Threads() > 1 && n >= kMinThreadedDegree) {
    flagged = EliminateThreaded(elimination, n, *pool);
  } else {
    elimination.LeftLooking();
    flagged = FpuEnvironment::FaultFlagged();
  }
  if (flagged) {
    // Some operation faulted: the plain order decides which fault comes first.
    for (std::size_t r = 0; r < rows; ++r) std::copy_n(saved + r * cols, cols, matrix[r].data());
    plain::Eliminate(matrix, n, pivots);
  }
  plain::BackSubstitute(matrix, n, coef);
}

}  // namespace msapprox

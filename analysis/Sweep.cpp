#include "analysis/Sweep.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "analysis/ConditionEstimate.h"
#include "analysis/DegreeFigures.h"
#include "analysis/Parallel.h"
#include "engine/CheckedArithmetic.h"
#include "engine/FpuEnvironment.h"
#include "engine/MomentSweep.h"
#include "engine/NormalEquations.h"
#include "engine/PlainAlgorithms.h"
#include "engine/WorkerPool.h"

namespace msapprox {

namespace {

using analysis::Figure;

// What a run does before its normal equations, the same for every degree: Step = (B - A)/100,
// the function curve at i*Step + A (with both values rounded to double for the display), then
// Step = (B - A)/M.
std::optional<FaultKind> FaultBeforeNormalEquations(Extended a, Extended b, std::int32_t m) {
  return FaultOf([&] {
    using namespace checked;
    const Extended step = Div(Sub(b, a), 100);
    for (std::int32_t i = 0; i <= 100; ++i) {
      const Extended x = Add(Mul(i, step), a);
      const Extended y = plain::Func(x);
      ToDouble(x);
      ToDouble(y);
    }
    Div(Sub(b, a), m);
  });
}

// The normal equations of degree `top`, filled and eliminated once, with the first fault of
// every lower degree's own run.
class TSweepSystem {
 public:
  TSweepSystem(const TSweepInputs& in, const analysis::TThreads& threads,
               analysis::TWorkspace* workspace)
      : in_(in), top_(in.To), workspace_(workspace), faults_(in.To + 1) {
    Fill();
    if (filled_ >= 0) {
      Eliminate(threads.Pool());
      rows_ = std::make_unique<analysis::TFactorRows>(*matrix_, pivots_.data(), filled_, true,
                                                      threads, workspace_);
    }
  }

  const TMatrix& Factors() const { return *matrix_; }
  const analysis::TFactorRows& Rows() const { return *rows_; }
  const Extended* Pivots() const { return pivots_.data(); }
  // The fault of degree n's run during its normal equations or elimination.
  std::optional<FaultKind> Fault(std::int32_t n) const { return faults_[n]; }
  // Back substitution of degree n into coef: coef[i] = y_i, then coef[i] -= U[i][j] coef[j] for
  // j = n..i+1, as the run does it, four rows at a time (each row in its own order) with faults
  // masked; should a coefficient come out not finite, again with every operation checked, for
  // the fault. Only for a degree without Fault(n).
  std::optional<FaultKind> BackSubstitute(std::int32_t n, Extended* coef) const {
    if (rows_->Splits(n)) {
      BackSubstituteRows(
          n, coef, [&](std::int32_t i) { return rows_->SplitRow(i); },
          [](const analysis::TFactorRows::TSplit* r, std::int32_t j) {
            return static_cast<Extended>(r[j].hi) + r[j].lo;
          });
    } else {
      BackSubstituteRows(
          n, coef, [&](std::int32_t i) { return (*matrix_)[i].data(); },
          [](const Extended* r, std::int32_t j) { return r[j]; });
    }
    const TMatrix& mx = *matrix_;
    const std::int32_t rhs = filled_ + 1;
    bool finite = true;
    for (std::int32_t k = 0; k <= n; ++k) finite = finite && std::isfinite(coef[k]);
    if (finite) return std::nullopt;
    return FaultOf([&] {
      for (std::int32_t r = n; r >= 0; --r) {
        Extended c = mx[r][rhs];
        for (std::int32_t j = n; j > r; --j) c = checked::Sub(c, checked::Mul(mx[r][j], coef[j]));
        coef[r] = c;
      }
    });
  }

 private:
  // The back substitution's masked pass with the factors' rows from row(i) and entry j of a row
  // from at(row, j): the 80-bit entries or their double pairs, the same values. On factors of
  // alternating zeros, the rows of each parity on their own: each row still subtracts in
  // decreasing j and leaves out only zero terms.
  template <class Row, class At>
  void BackSubstituteRows(std::int32_t n, Extended* coef, Row&& row, At&& at) const {
    if (!rows_->Alternating()) {
      BackSubstituteStep(n, 1, coef, row, at);
      return;
    }
    BackSubstituteStep(n, 2, coef, row, at);
    if (n >= 1) BackSubstituteStep(n - 1, 2, coef, row, at);
  }

  // Rows last, last - step, ... >= 0, each taking coef[j] for j = last, last - step, ... > i.
  template <class Row, class At>
  void BackSubstituteStep(std::int32_t last, std::int32_t step, Extended* coef, Row& row,
                          At& at) const {
    const TMatrix& mx = *matrix_;
    const std::int32_t rhs = filled_ + 1;
    const std::int32_t s1 = step, s2 = 2 * step, s3 = 3 * step;
    std::int32_t i = last;
    for (; i - s3 >= 0; i -= 4 * step) {
      const auto *r0 = row(i), *r1 = row(i - s1), *r2 = row(i - s2), *r3 = row(i - s3);
      Extended c0 = mx[i][rhs], c1 = mx[i - s1][rhs], c2 = mx[i - s2][rhs], c3 = mx[i - s3][rhs];
      for (std::int32_t j = last; j > i; j -= step) {
        const Extended v = coef[j];
        c0 = c0 - at(r0, j) * v;
        c1 = c1 - at(r1, j) * v;
        c2 = c2 - at(r2, j) * v;
        c3 = c3 - at(r3, j) * v;
      }
      coef[i] = c0;
      c1 = c1 - at(r1, i) * c0;
      c2 = c2 - at(r2, i) * c0;
      c3 = c3 - at(r3, i) * c0;
      coef[i - s1] = c1;
      c2 = c2 - at(r2, i - s1) * c1;
      c3 = c3 - at(r3, i - s1) * c1;
      coef[i - s2] = c2;
      c3 = c3 - at(r3, i - s2) * c2;
      coef[i - s3] = c3;
    }
    for (; i >= 0; i -= step) {
      const auto* r = row(i);
      Extended c = mx[i][rhs];
      for (std::int32_t j = last; j > i; j -= step) c = c - at(r, j) * coef[j];
      coef[i] = c;
    }
  }

  // Moments 0..top by the run's rule, up to the first that faults; the Gram table as the engine
  // forms it. Degree n's run fills row r = 0..n: moment r, then the Gram entries of row r, by the
  // table while r + n + 1 stays below the table's first non-finite entry and by the plain
  // evaluation (which raises the fault) from there on.
  void Fill() {
    const Extended a = in_.A, b = in_.B;
    std::vector<Extended> moments;
    std::optional<FaultKind> momentFault;
    {
      TMomentSweep sweep(in_.Rule, a, b, in_.M);
      for (std::int32_t r = 0; r <= top_; ++r) {
        momentFault = FaultOf([&] { moments.push_back(sweep.Next()); });
        if (momentFault) break;
      }
    }
    const std::int32_t firstBadMoment = static_cast<std::int32_t>(moments.size());

    const TGramTable table = GramTable(a, b, 2 * top_ + 1);
    const std::vector<Extended>& gram = table.entries;
    const std::int32_t firstFaulty = table.firstFaulty;

    // Degrees whose fill completes form a prefix 1..filled_.
    filled_ = -1;
    for (std::int32_t n = 1; n <= top_; ++n) {
      std::optional<FaultKind> fault;
      const std::int32_t firstPlainRow = std::max(0, firstFaulty - n - 1);
      for (std::int32_t r = 0; r <= n && !fault; ++r) {
        if (r == firstBadMoment) {
          fault = momentFault;
          break;
        }
        if (r >= firstPlainRow) {
          if (!scratch_) {
            scratch_ = analysis::TKeptArray<TMatrix>(1, workspace_);
            *scratch_ = TMatrix{};
          }
          fault = FaultOf([&] { plain::FillGramRow(*scratch_, a, b, n, r); });
        }
      }
      if (fault) {
        faults_[n] = fault;
      } else {
        filled_ = n;
      }
    }
    if (filled_ < 0) return;
    moments_ = std::move(moments);
    gram_ = std::move(gram);
    matrix_ =
        analysis::TKeptArray<TMatrix>(1, workspace_);  // only the block 0..filled_ + 1 is read
    FillMatrix();
  }

  // The block of degree filled_ from the moments and the Gram table.
  void FillMatrix() {
    TMatrix& mx = *matrix_;
    for (std::int32_t r = 0; r <= filled_; ++r) {
      mx[r][filled_ + 1] = moments_[r];
      for (std::int32_t j = 0; j <= filled_; ++j) mx[r][j] = gram_[r + j + 1];
    }
  }

  // The engine's elimination of the block 0..filled_ (on the pool's threads, to the same bits);
  // should an operation fault, the plain elimination again, noting for each operation that faults
  // the lowest degree whose block holds it (the larger of its row and column, its row for the
  // right-hand side): that degree and every higher one not yet faulted take that fault, which comes
  // first in their order.
  void Eliminate(TWorkerPool* pool) {
    const std::int32_t n = filled_;
    TMatrix& mx = *matrix_;
    std::vector<Extended> coef(n + 1), scratch;
    pivots_.assign(n + 1, 0);
    const bool clean =
        !FaultOf([&] { SolveNormalEquations(mx, n, coef.data(), scratch, pivots_.data(), pool); });
    if (clean) return;
    FillMatrix();
    std::int32_t unfaulted = n + 1;  // degrees below it have no fault yet
    auto note = [&](std::int32_t degree, FaultKind kind) {
      for (std::int32_t d = std::max<std::int32_t>(degree, 1); d < unfaulted; ++d)
        faults_[d] = kind;
      unfaulted = std::min(unfaulted, degree);
    };
    auto checkResult = [](Extended r, Extended x, Extended y) -> std::optional<FaultKind> {
      if (std::isfinite(r)) return std::nullopt;
      if (std::isnan(r)) {
        if (!std::isnan(x) && !std::isnan(y)) return FaultKind::InvalidOperation;
      } else if (std::isfinite(x) && std::isfinite(y)) {
        return FaultKind::Overflow;
      }
      return std::nullopt;
    };
    const std::int32_t rhs = n + 1;
    for (std::int32_t k = 0; k <= n && k < unfaulted; ++k) {
      auto& pivotRow = mx[k];
      const Extended pivot = pivotRow[k];
      pivots_[k] = pivot;
      for (std::int32_t j = k + 1; j <= rhs; ++j) {
        const Extended v = pivotRow[j];
        std::optional<FaultKind> fault;
        if (pivot == 0 && v == 0) {
          fault = FaultKind::InvalidOperation;
        } else if (pivot == 0 && std::isfinite(v)) {
          fault = FaultKind::DivisionByZero;
        }
        const Extended r = v / pivot;
        if (!fault && pivot != 0) fault = checkResult(r, v, pivot);
        if (fault) note(j == rhs ? k : j, *fault);
        pivotRow[j] = r;
      }
      pivotRow[k] = 1.0L;
      for (std::int32_t i = k + 1; i <= n; ++i) {
        auto& row = mx[i];
        const Extended l = row[k];
        for (std::int32_t j = k + 1; j <= rhs; ++j) {
          const Extended p = l * pivotRow[j];
          const Extended s = row[j] - p;
          if (!std::isfinite(s)) [[unlikely]] {
            std::optional<FaultKind> fault = checkResult(p, l, pivotRow[j]);
            if (!fault) fault = checkResult(s, row[j], p);
            if (fault) note(j == rhs ? i : std::max(i, j), *fault);
          }
          row[j] = s;
        }
      }
    }
  }

  const TSweepInputs& in_;
  std::int32_t top_;
  analysis::TWorkspace* workspace_;
  std::int32_t filled_ = -1;
  std::vector<std::optional<FaultKind>> faults_;
  std::vector<Extended> pivots_;
  std::vector<Extended> moments_, gram_;  // the right-hand sides and the Gram table
  analysis::TKeptArray<TMatrix> matrix_;
  std::unique_ptr<analysis::TFactorRows> rows_;
  analysis::TKeptArray<TMatrix> scratch_;
};

}  // namespace

TSweepResult RunSweep(const TSweepInputs& inputs, const TSweepProgress& progress) {
  return RunSweep(inputs, progress, analysis::AnalysisThreads());
}

TSweepResult RunSweep(const TSweepInputs& in, const TSweepProgress& progress, int threadCount,
                      analysis::TWorkspace* workspace) {
  if (in.From < 1 || in.To > kMaxDegree || in.From > in.To)
    throw std::invalid_argument("degrees outside 1..500");
  if (in.M < 1 || in.M > kMaxSegments) throw std::invalid_argument("segment count outside 1..2000");
  if (in.Rule != kTrapezoidRule && in.Rule != kSimpsonRule)
    throw std::invalid_argument("no such rule");
  FpuEnvironment env;
  TSweepResult result;
  const std::int32_t total = in.To - in.From + 1;
  result.Rows.resize(total);
  for (std::int32_t i = 0; i < total; ++i) result.Rows[i].Degree = in.From + i;

  // A first report before the elimination and the interval's tables, which take the time of
  // about one run of degree To.
  if (progress && !progress(0, total)) {
    result.Cancelled = true;
    result.Rows.clear();
    return result;
  }
  if (const std::optional<FaultKind> early = FaultBeforeNormalEquations(in.A, in.B, in.M)) {
    for (TSweepRow& row : result.Rows) row.Fault = early;
    if (progress && !progress(total, total)) result.Cancelled = true;
    return result;
  }
  const analysis::TThreads threads(threadCount);
  const TSweepSystem system(in, threads, workspace);
  // The figures' shared part, when some degree gets as far as its coefficients.
  std::optional<analysis::TIntervalAnalysis> interval;
  for (const TSweepRow& row : result.Rows) {
    if (!system.Fault(row.Degree)) {
      interval.emplace(in.A, in.B, threads, true, workspace);
      break;
    }
  }

  // Batches of degrees between progress reports; each degree's row is its own, computed within one
  // worker's job. The threads wait for each other at the end of a batch, so that a batch holds
  // eight degrees per thread, though at most an eighth of them all (for the reports), and hands
  // out its degrees highest first: the costliest go first, and the last to finish is a short one.
  const analysis::TThreads serial(1);
  const std::int32_t batch =
      std::min(std::max(16, 8 * threads.Count()), std::max<std::int32_t>(8, total / 8));
  for (std::int32_t start = 0; start < total; start += batch) {
    if (start > 0 && progress && !progress(start, total)) {
      result.Cancelled = true;
      result.Rows.resize(start);
      return result;
    }
    const std::int32_t end = std::min(total, start + batch);
    analysis::ParallelFor(threads, end - start, [&](std::int64_t offset) {
      TSweepRow& row = result.Rows[end - 1 - offset];
      const std::int32_t n = row.Degree;
      row.Fault = system.Fault(n);
      if (row.Fault) return;
      std::vector<Extended> coef(n + 1);
      row.Fault = system.BackSubstitute(n, coef.data());
      if (row.Fault) return;
      const analysis::TDegreeFigures figures = analysis::FiguresOfDegree(
          *interval, system.Rows(), system.Pivots(), coef.data(), n, serial);
      row.L2Error = Figure(figures.L2Error);
      row.BestL2Error = Figure(figures.BestL2Error);
      row.L2Ratio = Figure(figures.L2Ratio);
      row.ConditionEstimate = Figure(figures.ConditionEstimate);
      row.PivotRatio = Figure(figures.PivotRatio);
    });
  }
  if (progress && !progress(total, total)) result.Cancelled = true;
  return result;
}

}  // namespace msapprox

/*
 * Decides when the table of errors by degree has to be computed anew and words its state for the
 * window. ShowRun, SetTopDegree and ComputeAgain all end in Recompute, which compares the wanted
 * inputs with inputs_ and returns a sweep for the caller to start, or nothing. The caller brings
 * the result back through Finished, which accepts it only if its inputs still match. StatusText,
 * Plot and RowsCsv then read the state those calls left in rows_, computing_ and cancelled_.
 */
#include "display/DegreeView.h"

#include <algorithm>

#include "display/RunInputsText.h"
#include "input/ErrorReport.h"
#include "report/SweepCsv.h"

namespace msapprox {

namespace {

constexpr int kDefaultTop = 40;

// The run's degree N is not compared, so a new run that differs only in N keeps its rows unless N
// also moves the top degree.
bool SameInputs(const TSweepInputs& x, const TSweepInputs& y) {
  return x.A == y.A && x.B == y.B && x.M == y.M && x.Rule == y.Rule && x.From == y.From &&
         x.To == y.To;
}

}  // namespace

// A run of degree 12 gives 40, one of degree 55 gives 55.
int DefaultTopDegree(int runDegree) {
  return std::max(runDegree, kDefaultTop);
}

std::string DegreesText(int from, int to) {
  return from == to ? std::to_string(from) : std::to_string(from) + "…" + std::to_string(to);
}

void TDegreeView::ShowNoRun() {
  run_.reset();
  inputs_.reset();
  rows_.clear();
  computing_ = false;
  cancelled_ = false;
}

std::optional<TSweepInputs> TDegreeView::ShowRun(const TRunRecord& run,
                                                 const std::string& decimalSeparator) {
  run_ = run;
  separator_ = decimalSeparator;
  // Once the user has set a top degree it stays, even below the degree of a later run.
  if (!topSetByUser_) top_ = DefaultTopDegree(run.N);
  return Recompute();
}

std::optional<TSweepInputs> TDegreeView::SetTopDegree(int top) {
  top_ = top;
  topSetByUser_ = true;
  return Recompute();
}

std::optional<TSweepInputs> TDegreeView::ComputeAgain() {
  if (!CanComputeAgain()) return std::nullopt;
  // Forgetting the inputs makes the comparison in Recompute fail, so even complete rows are
  // computed again.
  inputs_.reset();
  return Recompute();
}

std::optional<TSweepInputs> TDegreeView::Recompute() {
  if (!run_) return std::nullopt;
  TSweepInputs inputs;
  inputs.A = run_->A;
  inputs.B = run_->B;
  inputs.M = run_->M;
  inputs.Rule = run_->Rule;
  inputs.From = 1;
  inputs.To = top_;
  // The same rows, computed or on their way: only the mark of the run's degree moves. Rows cut
  // short by a cancel are computed again.
  if (inputs_ && SameInputs(*inputs_, inputs) && (computing_ || !cancelled_)) return std::nullopt;
  // The inputs are stored before the sweep is handed out, since Finished and Awaits recognise it
  // by them. The old rows go at the same moment, so they never stand beside inputs they do not
  // belong to.
  inputs_ = inputs;
  rows_.clear();
  computing_ = true;
  cancelled_ = false;
  return inputs;
}

bool TDegreeView::Awaits(const TSweepInputs& inputs) const {
  return computing_ && inputs_ && SameInputs(inputs, *inputs_);
}

bool TDegreeView::Finished(const TSweepInputs& inputs, const TSweepResult& result) {
  // A late result for earlier inputs is dropped before any state changes, so computing_ stays set
  // for the newer sweep.
  if (!inputs_ || !SameInputs(inputs, *inputs_)) return false;
  computing_ = false;
  cancelled_ = result.Cancelled;
  rows_ = result.Rows;
  return true;
}

std::string TDegreeView::StatusText() const {
  if (!run_) return "Расчёта ещё не было: нажмите «Начать построение» в главном окне.";
  std::string text =
      RunInputsText(*run_, separator_, false, "; ") + "; степени " + DegreesText(1, top_) + ".";
  if (computing_) return text + " Идёт расчёт…";
  if (cancelled_) {
    text += rows_.empty() ? " Расчёт отменён до первой степени."
                          : " Расчёт отменён: показаны степени " +
                                DegreesText(rows_.front().Degree, rows_.back().Degree) + ".";
  }
  // Faults by runs of neighbouring degrees with the same message.
  for (std::size_t i = 0; i < rows_.size();) {
    if (!rows_[i].Fault) {
      ++i;
      continue;
    }
    // Extends j over the following rows whose fault equals that of row i; a row without a fault
    // ends the stretch. Equal faults at degrees 7, 8 and 9 give one sentence with "7…9", and the
    // scan goes on at degree 10.
    std::size_t j = i;
    while (j + 1 < rows_.size() && rows_[j + 1].Fault == rows_[i].Fault) ++j;
    text += (i == j ? " Сбой на степени " : " Сбой на степенях ") +
            DegreesText(rows_[i].Degree, rows_[j].Degree) +
            " до коэффициентов: " + FaultMessage(*rows_[i].Fault);
    i = j + 1;
  }
  return text;
}

TDegreePlot TDegreeView::Plot() const {
  // A named empty vector lets both branches below be const lvalues, so rows_ is not copied to make
  // the choice.
  static const std::vector<TSweepRow> kNoRows;
  return DegreePlot(computing_ ? kNoRows : rows_, top_, run_ ? run_->N : 0);
}

std::string TDegreeView::RowsCsv() const {
  TSweepResult result;
  result.Rows = rows_;
  result.Cancelled = cancelled_;
  return SweepCsv(result);
}

TSaveOffer TDegreeView::RowsSaveOffer() {
  return {"Сохранить точки", {{"csv", "Таблица CSV (*.csv)"}}, "погрешность-по-степеням.csv"};
}

}  // namespace msapprox

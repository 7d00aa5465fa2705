#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/Sweep.h"
#include "display/DegreePlot.h"
#include "display/SaveOffer.h"
#include "report/RunRecord.h"

namespace msapprox {

// The window "Погрешность по степеням" without its toolkit: for the last run's a, b, m and rule,
// the rows of the error against the degree from 1 to a top degree (max(N, 40) until the user sets
// one), what the window shows of them (its status line, its chart) and when a sweep has to be
// computed. The rows shown are always those of the inputs last given: while a sweep for them is
// under way the window shows none. It sees a run only as the value TRunRecord that the main window
// hands over; the sweeps themselves run elsewhere (TSweepQueue), and their results come back
// through Finished.

// The window's fixed texts.
struct TDegreeCaptions {
  std::string_view Title = "Погрешность по степеням";
  std::string_view TopDegreeLabel = "Наибольшая степень:";
  // The chart's menu: the main chart's export, then the rows.
  std::string_view CopyImage = "Копировать изображение";
  std::string_view SaveImage = "Сохранить изображение…";
  std::string_view SaveRows = "Сохранить точки…";
  // The button that computes the rows shown once more.
  std::string_view ComputeAgain = "Пересчитать";
  // The progress box that appears when a sweep takes longer than ProgressDelayMs.
  std::string_view Progress = "Считается погрешность по степеням…";
  std::string_view CancelProgress = "Отменить";
  int ProgressDelayMs = 200;
};
inline constexpr TDegreeCaptions kDegreeCaptions;

// The top degree before the user sets one: max(N, 40).
int DefaultTopDegree(int runDegree);

class TDegreeView {
 public:
  // Before the first run: no rows, nothing to compute.
  void ShowNoRun();
  // The run whose a, b, m and rule the rows are for (its degree moves the mark and, until the
  // user sets one, the top degree). The sweep to start when the rows shown or under way are not
  // for these inputs (or were cancelled); nothing when they are.
  std::optional<TSweepInputs> ShowRun(const TRunRecord& run, const std::string& decimalSeparator);
  // The user's top degree (1..500), kept for later runs; the sweep to start, as ShowRun. Given
  // again after a cancel, the same top degree computes the rows again.
  std::optional<TSweepInputs> SetTopDegree(int top);
  // "Пересчитать": the sweep of the inputs last given, once more whatever became of their rows
  // (cut short by a cancel, or complete); nothing before a run or while one is on its way.
  std::optional<TSweepInputs> ComputeAgain();
  bool CanComputeAgain() const { return run_.has_value() && !computing_; }
  // A sweep's end: taken (true) when it is for the inputs last given, ignored otherwise.
  bool Finished(const TSweepInputs& inputs, const TSweepResult& result);

  bool HasRun() const { return run_.has_value(); }
  int TopDegree() const { return top_; }
  // Whether the rows of the inputs last given are on their way.
  bool Computing() const { return computing_; }
  // Whether these are the inputs whose rows are on their way (so that their progress shows).
  bool Awaits(const TSweepInputs& inputs) const;
  // The rows shown: complete, or those done before a cancel; none while computing.
  const std::vector<TSweepRow>& Rows() const { return rows_; }
  bool Cancelled() const { return cancelled_; }

  // "a = …; b = …; m = …; метод …; степени 1…top." and what became of the sweep: "Идёт
  // расчёт…", the cancel, and the faults, neighbouring degrees with the same message together.
  std::string StatusText() const;
  // The chart of the rows shown, the mark at the run's degree.
  TDegreePlot Plot() const;

  // "Сохранить точки…": whether there are rows to save, and their CSV as msapprox-cli --sweep
  // --csv writes it.
  bool CanSaveRows() const { return !computing_ && !rows_.empty(); }
  std::string RowsCsv() const;
  // The save dialog: "Сохранить точки", a CSV table, "погрешность-по-степеням.csv".
  static TSaveOffer RowsSaveOffer();

 private:
  std::optional<TSweepInputs> Recompute();

  std::optional<TRunRecord> run_;
  std::string separator_ = ".";
  int top_ = DefaultTopDegree(0);
  bool topSetByUser_ = false;
  // The inputs of the rows shown (or being computed), and what became of them.
  std::optional<TSweepInputs> inputs_;
  std::vector<TSweepRow> rows_;
  bool computing_ = false;
  bool cancelled_ = false;
};

// The degrees from..to as the status line writes them: "7", "1…40".
std::string DegreesText(int from, int to);

}  // namespace msapprox

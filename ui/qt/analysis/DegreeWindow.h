#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "analysis/Sweep.h"
#include "report/RunRecord.h"

class QAction;
class QLabel;
class QProgressDialog;
class QSpinBox;
class TDegreeChart;
class TSweepRunner;

// "Погрешность по степеням": for the last run's a, b, m and rule, l2_error of the computed
// polynomial and best_l2_error against the degree from 1 to a top degree (the spin box: max(N, 40)
// until the user sets it), a mark at the run's N, faulting degrees marked. The rows are computed
// on a worker thread when the window is given a run and when the top degree changes; a progress
// dialog with a cancel button appears when that takes longer than 0.2 s. While they are computed
// the chart shows no rows, never those of other inputs. The chart's context menu copies or saves
// the picture and saves the rows as msapprox-cli --sweep --csv writes them.
//
// It sees a run only as the value TRunRecord that the main window hands over.
class TDegreeWindow : public QWidget {
  Q_OBJECT

 public:
  explicit TDegreeWindow(QWidget* parent = nullptr);
  ~TDegreeWindow() override;

  // The run whose a, b, m and rule the rows are for; computes them unless they are shown already.
  void ShowRun(const msapprox::TRunRecord& run, const std::string& decimalSeparator);
  // Before the first run.
  void ShowNoRun();

  int TopDegree() const;
  void SetTopDegree(int top);
  // Whether rows are being computed.
  bool Computing() const;
  // The rows shown: complete, or those done before a cancel; none while computing.
  const std::vector<msapprox::TSweepRow>& Rows() const { return rows_; }
  QString StatusText() const;
  TDegreeChart* Chart() const { return chart_; }
  QProgressDialog* Progress() const { return progress_; }

  // "Сохранить точки…" without its dialog: the rows shown as CSV. False with `error` set when
  // the file cannot be written or no rows are shown.
  bool SaveRows(const QString& path, QString& error) const;

 signals:
  // The chart shows the rows of the inputs last given (complete or cancelled).
  void RowsShown();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void Recompute();
  void Finished(const msapprox::TSweepInputs& inputs, const msapprox::TSweepResult& result);
  void ShowStatus();
  void SaveRowsAs();

  TDegreeChart* chart_ = nullptr;
  QSpinBox* top_ = nullptr;
  QLabel* status_ = nullptr;
  QProgressDialog* progress_ = nullptr;
  QAction* saveRows_ = nullptr;
  TSweepRunner* runner_ = nullptr;
  std::optional<msapprox::TRunRecord> run_;
  std::string separator_ = ".";
  bool topSetByUser_ = false;
  bool settingTop_ = false;
  // The inputs of the rows shown (or being computed), and whether they are complete.
  std::optional<msapprox::TSweepInputs> inputs_;
  std::vector<msapprox::TSweepRow> rows_;
  bool computing_ = false;
  bool cancelled_ = false;
};

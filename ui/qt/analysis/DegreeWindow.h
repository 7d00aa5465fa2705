#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "analysis/Sweep.h"
#include "display/DegreeView.h"
#include "display/SweepQueue.h"
#include "report/RunRecord.h"

class QAction;
class QLabel;
class QPushButton;
class QProgressDialog;
class QSpinBox;
class TDegreeChart;

// "Погрешность по степеням" in Qt Widgets: the top degree's spin box, "Пересчитать", the chart
// (TDegreeChart), the status line and a progress dialog. What it shows and when rows are computed
// is display/TDegreeView's; the rows are computed by a TSweepQueue, whose reports come back to the
// window as queued calls. The progress dialog, with a cancel button, appears when a computation
// takes longer than 0.2 s; the main window stays usable meanwhile. The chart's context menu copies
// or saves the picture and saves the rows as msapprox-cli --sweep --csv writes them.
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
  bool Computing() const { return view_.Computing(); }
  // The rows shown: complete, or those done before a cancel; none while computing.
  const std::vector<msapprox::TSweepRow>& Rows() const { return view_.Rows(); }
  QString StatusText() const;
  TDegreeChart* Chart() const { return chart_; }
  QProgressDialog* Progress() const { return progress_; }
  // "Пересчитать", enabled once there is a run and no sweep is on its way.
  QPushButton* ComputeAgainButton() const { return computeAgain_; }

  // "Сохранить точки…" without its dialog: the rows shown as CSV. False with `error` set when
  // the file cannot be written or no rows are shown.
  bool SaveRows(const QString& path, QString& error) const;

 signals:
  // The chart shows the rows of the inputs last given (complete or cancelled).
  void RowsShown();

 protected:
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Starts the sweep that the view asks for, if any, and shows the view.
  void Apply(const std::optional<msapprox::TSweepInputs>& start);
  void Finished(const msapprox::TSweepInputs& inputs, const msapprox::TSweepResult& result);
  void ShowProgress(const msapprox::TSweepInputs& inputs, int done, int total);
  void HideProgress();
  void Refresh();
  void SaveRowsAs();

  TDegreeChart* chart_ = nullptr;
  QSpinBox* top_ = nullptr;
  QLabel* status_ = nullptr;
  QProgressDialog* progress_ = nullptr;
  QAction* saveRows_ = nullptr;
  QPushButton* computeAgain_ = nullptr;
  bool settingTop_ = false;
  msapprox::TDegreeView view_;
  // Last member: destroyed first, so that no report is made to a window being taken apart.
  std::unique_ptr<msapprox::TSweepQueue> queue_;
};

#include "ui/qt/analysis/DegreeWindow.h"
#include "ui/qt/analysis/DetailsWindow.h"
#include "ui/qt/mainform/MainFormInit.h"

void TMainForm::RunEnded(bool recorded) {
  DescribeChart();
  if (recorded) {
    // The run's figures are computed only for an open details window.
    if (details_ && details_->isVisible())
      details_->ShowRun(*session_.LastRunWithDiagnostics(), decimalSeparator_);
    if (degree_ && degree_->isVisible()) degree_->ShowRun(*session_.LastRun(), decimalSeparator_);
    emit RunFinished();
  }
  ShowRunOnChart();
  // The pages that the run and its figures left free go back to the system.
  freedMemory_.GiveBack();
}

void TMainForm::ShowDetails() {
  if (!details_) details_ = new TDetailsWindow(this);
  if (const std::optional<msapprox::TRunRecord>& run = session_.LastRunWithDiagnostics()) {
    details_->ShowRun(*run, decimalSeparator_);
  } else {
    details_->ShowNoRun();
  }
  details_->show();
  details_->raise();
  details_->activateWindow();
  freedMemory_.GiveBack();
}

void TMainForm::ShowDegreeChart() {
  if (!degree_) {
    degree_ = new TDegreeWindow(this);
    // So do those the sweep's small blocks left free, once its rows are shown.
    connect(degree_, &TDegreeWindow::RowsShown, this, [this] { freedMemory_.GiveBack(); });
  }
  degree_->show();
  degree_->raise();
  degree_->activateWindow();
  if (const std::optional<msapprox::TRunRecord>& run = session_.LastRun()) {
    degree_->ShowRun(*run, decimalSeparator_);
  } else {
    degree_->ShowNoRun();
  }
}

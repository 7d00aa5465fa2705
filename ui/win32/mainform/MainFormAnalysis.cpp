// The main window's analysis windows: opened from the chart's menu, and told of every run while
// they are open.
#include "display/WindowSession.h"
#include "ui/win32/analysis/DegreeWindow.h"
#include "ui/win32/analysis/DetailsWindow.h"
#include "ui/win32/mainform/MainFormInit.h"

void TMainForm::RunEnded(bool recorded) {
  if (recorded) {
    // The run's figures are computed only for an open details window.
    if (details_ && details_->IsOpen())
      details_->ShowRun(*session_->LastRunWithDiagnostics(), decimalSeparator_);
    if (degree_ && degree_->IsOpen()) degree_->ShowRun(*session_->LastRun(), decimalSeparator_);
  }
  ShowRunOnChart();
}

void TMainForm::ShowDetails() {
  if (!details_) details_ = std::make_unique<TDetailsWindow>(window_, executablePath_);
  if (const std::optional<msapprox::TRunRecord>& run = session_->LastRunWithDiagnostics()) {
    details_->ShowRun(*run, decimalSeparator_);
  } else {
    details_->ShowNoRun();
  }
  details_->Open();
}

void TMainForm::ShowDegreeChart() {
  if (!degree_) degree_ = std::make_unique<TDegreeWindow>(window_, executablePath_);
  degree_->Open();
  if (const std::optional<msapprox::TRunRecord>& run = session_->LastRun()) {
    degree_->ShowRun(*run, decimalSeparator_);
  } else {
    degree_->ShowNoRun();
  }
}

#pragma once

#include <windows.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "analysis/Sweep.h"
#include "display/DegreeView.h"
#include "display/SweepQueue.h"
#include "report/RunRecord.h"
#include "ui/win32/analysis/AnalysisWindow.h"

class TAnalysisFonts;
class TGrafChart;
class TSweepProgressWindow;

// "Погрешность по степеням", native Win32: the top degree's field (an edit box with an up-down
// control, 1..500; typed digits take effect on Enter or when the field is left, the arrows at
// once; Enter on the same degree after a cancel computes again), "Пересчитать", the chart of the
// rows (a TGrafChart of TGrafKind::Degrees, following the window's size) and the status line. The
// chart's menu copies and saves its picture as the main chart does and has "Сохранить точки…",
// which writes the rows as msapprox-cli --sweep --csv does; the items' keys work anywhere in the
// window. What it shows and when rows are computed is display/TDegreeView's; the rows are
// computed by a TSweepQueue on its thread, whose reports are posted to the window. A progress
// window (TSweepProgressWindow) appears when a sweep takes longer than 0.2 s. A window that is
// closed stops computing; a minimised one goes on.
//
// An analysis window (TAnalysisWindow). It sees a run only as the value TRunRecord that the main
// window hands over.
class TDegreeWindow : public TAnalysisWindow {
 public:
  // Registers the window classes of the window and its progress window; once.
  static void Register(HINSTANCE instance);

  // Made hidden, with no run shown. The program's executable (UTF-8) names the error report of
  // an exception that ends one of the window's commands.
  TDegreeWindow(HWND owner, std::string executablePath);
  // Stops a sweep under way first (waiting for it at most until its next progress report).
  ~TDegreeWindow() override;

  // The run whose a, b, m and rule the rows are for; computes them unless they are shown already.
  void ShowRun(const msapprox::TRunRecord& run, const std::string& decimalSeparator);
  // Before the first run.
  void ShowNoRun();

  // The keys of its progress window too; then the dialog manager's.
  bool IsDialogKey(MSG& message) override;

 private:
  // A report of the queue, kept until the window's thread takes it.
  struct TReport {
    msapprox::TSweepInputs Inputs;
    std::optional<msapprox::TSweepResult> Result;
    int Done = 0;
    int Total = 0;
  };

  HWND FirstControl() const override { return top_; }
  // A window that is closed stops computing.
  void Closed() override;
  LRESULT Answer(UINT message, WPARAM wParam, LPARAM lParam) override;
  void CreateControls();
  void Arrange(int width, int height);
  // Called on the queue's thread: keeps the report and posts the window a message for it.
  void Post(TReport report);
  void TakeReports();
  // Starts the sweep that the view asks for, if any, and shows the view.
  void Apply(const std::optional<msapprox::TSweepInputs>& start);
  void Finished(const msapprox::TSweepInputs& inputs, const msapprox::TSweepResult& result);
  void Refresh();
  // The field's text taken as the top degree: a whole number in 1..500 that differs from the one
  // in effect, or on Enter (`entered`) any, the one in effect for a text that is no such number
  // (so that Enter after a cancel computes again); the field then shows the degree in effect.
  void TakeTopDegree(bool entered);
  void ShowTopDegree();
  void SaveRowsAs();
  void Cancel();

  std::unique_ptr<TAnalysisFonts> fonts_;
  HWND topLabel_ = nullptr;
  HWND top_ = nullptr;
  HWND topArrows_ = nullptr;
  HWND computeAgain_ = nullptr;
  std::unique_ptr<TGrafChart> chart_;
  HWND status_ = nullptr;
  std::unique_ptr<TSweepProgressWindow> progress_;
  // Set while the window itself writes the field, whose notifications are then no user's.
  bool settingTop_ = false;
  msapprox::TDegreeView view_;

  // The window the queue's reports are posted to: set before the queue starts, never changed.
  HWND reportsTo_ = nullptr;
  std::mutex reportsMutex_;
  std::vector<TReport> reports_;
  // Last member: destroyed first, so that no report is made to a window being taken apart.
  std::unique_ptr<msapprox::TSweepQueue> queue_;
};

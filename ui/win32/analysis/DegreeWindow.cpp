#include "ui/win32/analysis/DegreeWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <charconv>

#include "ui/win32/analysis/AnalysisFonts.h"
#include "ui/win32/analysis/AnalysisWindowIds.h"
#include "ui/win32/analysis/SweepProgressWindow.h"
#include "ui/win32/chart/GrafChart.h"
#include "ui/win32/common/WideText.h"
#include "ui/win32/export/SaveDialog.h"
#include "ui/win32/export/SavedFile.h"

namespace {

const msapprox::TDegreeCaptions& kCaptions = msapprox::kDegreeCaptions;

// Posted by the queue's reports; the reports themselves wait in the window's list.
constexpr UINT kSweepReported = WM_APP + 1;

constexpr int kClientWidth = 780;
constexpr int kClientHeight = 580;
constexpr int kMargin = 11;
constexpr int kSpacing = 6;

HMENU ControlId(int id) {
  return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
}

}  // namespace

void TDegreeWindow::Register(HINSTANCE instance) {
  RegisterFrameClass(instance, kDegreeWindowClassName);
  TSweepProgressWindow::Register(instance);
}

TDegreeWindow::TDegreeWindow(HWND owner, std::string executablePath)
    : TAnalysisWindow(std::move(executablePath)),
      // The status line's characters beyond the captions'.
      fonts_(std::make_unique<TAnalysisFonts>(L"…«»")) {
  // The Qt window's size, within the working area of the owner's screen.
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &info);
  RECT outer{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
  CreateFrame(owner, kDegreeWindowClassName, kCaptions.Title,
              std::min<int>(outer.right - outer.left, info.rcWork.right - info.rcWork.left),
              std::min<int>(outer.bottom - outer.top, info.rcWork.bottom - info.rcWork.top));
  CreateControls();
  progress_ = std::make_unique<TSweepProgressWindow>(window_, std::string(kCaptions.Title),
                                                     [this] { queue_->Cancel(); });

  reportsTo_ = window_;
  queue_ = std::make_unique<msapprox::TSweepQueue>(
      [this](const msapprox::TSweepInputs& inputs, const msapprox::TSweepResult& result) {
        Post({inputs, result});
      },
      [this](const msapprox::TSweepInputs& inputs, int done, int total) {
        Post({inputs, std::nullopt, done, total});
      });
  ShowNoRun();
}

TDegreeWindow::~TDegreeWindow() {
  queue_.reset();
  progress_.reset();
  DestroyFrame();
}

void TDegreeWindow::CreateControls() {
  const HFONT font = fonts_->Text();
  const auto add = [this, font](const wchar_t* className, int id, const wchar_t* text, DWORD style,
                                DWORD extendedStyle = 0) {
    HWND control = CreateWindowExW(extendedStyle, className, text, WS_CHILD | WS_VISIBLE | style, 0,
                                   0, 10, 10, window_, ControlId(id), nullptr, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
  };
  topLabel_ = add(L"STATIC", -1, WideText(kCaptions.TopDegreeLabel).c_str(), SS_NOPREFIX);
  top_ = add(L"EDIT", kIdDegreeTop, L"", WS_TABSTOP | WS_GROUP | ES_NUMBER | ES_AUTOHSCROLL,
             WS_EX_CLIENTEDGE);
  // The system's up-down control beside the field: it steps the number in the field (and with
  // the arrow keys in it) within 1..500 and tells the window at once.
  topArrows_ =
      add(UPDOWN_CLASSW, kIdDegreeTopArrows, L"",
          UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS | UDS_HOTTRACK);
  SendMessageW(topArrows_, UDM_SETRANGE32, 1, msapprox::kMaxDegree);
  computeAgain_ = add(L"BUTTON", kIdDegreeComputeAgain, WideText(kCaptions.ComputeAgain).c_str(),
                      WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON);

  // Its menu copies and saves the picture, and saves the rows through the window.
  chart_ = std::make_unique<TGrafChart>(window_, kIdDegreeChart, 0, 0, 10, 10, TGrafKind::Degrees);
  chart_->OnSaveRows([this] { SaveRowsAs(); });
  // A read-only edit box without a frame, so that the text can be selected and copied.
  status_ = add(L"EDIT", kIdDegreeStatus, L"", ES_MULTILINE | ES_READONLY);
  SendMessageW(status_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);

  // The top row keeps its place whatever the window's size.
  const int line = TextExtent(window_, font, L"Ag").Height;
  const int fieldHeight = line + 8;
  const int labelWidth =
      TextExtent(window_, font, WideText(kCaptions.TopDegreeLabel).c_str()).Width;
  const int fieldWidth =
      TextExtent(window_, font, L"5000").Width + 12 + GetSystemMetrics(SM_CXVSCROLL);
  SetWindowPos(topLabel_, nullptr, kMargin, kMargin + (fieldHeight - line) / 2, labelWidth, line,
               SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(top_, nullptr, kMargin + labelWidth + kSpacing, kMargin, fieldWidth, fieldHeight,
               SWP_NOZORDER | SWP_NOACTIVATE);
  // Given its buddy once the field has its place, the up-down control takes the right end of it.
  SendMessageW(topArrows_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(top_), 0);
  const int buttonWidth =
      std::max(75, TextExtent(window_, font, WideText(kCaptions.ComputeAgain).c_str()).Width + 24);
  SetWindowPos(computeAgain_, nullptr, kMargin + labelWidth + 2 * kSpacing + fieldWidth, kMargin,
               buttonWidth, fieldHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowTopDegree();
}

void TDegreeWindow::Arrange(int width, int height) {
  RECT field;
  GetWindowRect(top_, &field);
  MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&field), 2);
  const int line = TextExtent(window_, fonts_->Text(), L"Ag").Height;
  const int inner = std::max(width - 2 * kMargin, 1);
  // The status line as many lines high as the edit box breaks it into at this width.
  SetWindowPos(status_, nullptr, 0, 0, inner, line, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  const int lines = std::max(1, static_cast<int>(SendMessageW(status_, EM_GETLINECOUNT, 0, 0)));
  const int statusHeight = lines * line;
  const int statusTop = std::max(height - kMargin - statusHeight, 0);
  SetWindowPos(status_, nullptr, kMargin, statusTop, inner, statusHeight,
               SWP_NOZORDER | SWP_NOACTIVATE);
  const int chartTop = field.bottom + kSpacing;
  SetWindowPos(chart_->Handle(), nullptr, kMargin, chartTop, inner,
               std::max(statusTop - kSpacing - chartTop, 0), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TDegreeWindow::Post(TReport report) {
  bool first = false;
  {
    const std::lock_guard lock(reportsMutex_);
    first = reports_.empty();
    reports_.push_back(std::move(report));
  }
  // One message for all the reports that wait; after the window is gone it finds none to go to.
  if (first) PostMessageW(reportsTo_, kSweepReported, 0, 0);
}

void TDegreeWindow::TakeReports() {
  std::vector<TReport> reports;
  {
    const std::lock_guard lock(reportsMutex_);
    reports.swap(reports_);
  }
  for (const TReport& report : reports) {
    if (report.Result) {
      Finished(report.Inputs, *report.Result);
    } else if (view_.Awaits(report.Inputs)) {
      progress_->Progress(report.Done, report.Total);
    }
  }
}

void TDegreeWindow::ShowNoRun() {
  view_.ShowNoRun();
  Cancel();
  Refresh();
}

void TDegreeWindow::ShowRun(const msapprox::TRunRecord& run, const std::string& separator) {
  const std::optional<msapprox::TSweepInputs> start = view_.ShowRun(run, separator);
  ShowTopDegree();
  Apply(start);
}

void TDegreeWindow::Apply(const std::optional<msapprox::TSweepInputs>& start) {
  if (start) {
    progress_->Start(start->To - start->From + 1, kCaptions.ProgressDelayMs);
    queue_->Start(*start);
  }
  Refresh();
}

void TDegreeWindow::Finished(const msapprox::TSweepInputs& inputs,
                             const msapprox::TSweepResult& result) {
  if (!view_.Finished(inputs, result)) return;
  progress_->Hide();
  Refresh();
}

// The field it leaves may still ask for a sweep: the window is hidden before the sweep is
// cancelled.
void TDegreeWindow::Closed() {
  Cancel();
}

void TDegreeWindow::Cancel() {
  queue_->Cancel();
  progress_->Hide();
}

void TDegreeWindow::Refresh() {
  SetWindowTextUtf8(status_, view_.StatusText());
  chart_->ShowDegreePlot(view_.Plot());
  chart_->SetRowsSavable(view_.CanSaveRows());
  // A button disabled with the focus on it would leave the keyboard nowhere.
  if (!view_.CanComputeAgain() && GetFocus() == computeAgain_) SetFocus(top_);
  EnableWindow(computeAgain_, view_.CanComputeAgain());
  RECT client;
  GetClientRect(window_, &client);
  Arrange(client.right, client.bottom);
}

void TDegreeWindow::ShowTopDegree() {
  settingTop_ = true;
  SendMessageW(topArrows_, UDM_SETPOS32, 0, view_.TopDegree());
  SetWindowTextW(top_, std::to_wstring(view_.TopDegree()).c_str());
  settingTop_ = false;
}

void TDegreeWindow::TakeTopDegree(bool entered) {
  if (settingTop_) return;
  const std::string text = WindowTextUtf8(top_);
  int top = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), top);
  const bool degree = !text.empty() && error == std::errc() && end == text.data() + text.size() &&
                      top >= 1 && top <= msapprox::kMaxDegree;
  if (!degree) top = view_.TopDegree();
  if (entered || top != view_.TopDegree()) Apply(view_.SetTopDegree(top));
  // "050" is shown as 50; what is no degree gives way to the one in effect.
  if (text != std::to_string(view_.TopDegree())) ShowTopDegree();
}

bool TDegreeWindow::IsDialogKey(MSG& message) {
  if (progress_ && progress_->IsDialogKey(message)) return true;
  return TAnalysisWindow::IsDialogKey(message);
}

void TDegreeWindow::SaveRowsAs() {
  if (!view_.CanSaveRows()) return;
  // The rows shown when the user asked, whatever a sweep finishing meanwhile shows.
  const std::string csv = view_.RowsCsv();
  const std::optional<TSaveTarget> target = AskSaveTarget(window_, view_.RowsSaveOffer());
  std::string reason;
  if (target && !WriteSavedFile(target->Path, csv, reason)) ShowSaveFailure(window_, reason);
}

LRESULT TDegreeWindow::Answer(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kSweepReported:
      TakeReports();
      return 0;
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) Arrange(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMinTrackSize = {360, 260};
      return 0;
    }
    case WM_CTLCOLORSTATIC:
      // The label and the read-only status line on the window's background.
      SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_VSCROLL:
      // The arrows (or the arrow keys) have stepped the field: the new degree takes effect now.
      if (reinterpret_cast<HWND>(lParam) == topArrows_ && LOWORD(wParam) == SB_THUMBPOSITION)
        TakeTopDegree(false);
      return 0;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      // Enter, which the dialog manager turns into IDOK, and leaving the field; Enter on the
      // focused button presses it, as in a dialog.
      if (id == IDOK && GetFocus() == top_) TakeTopDegree(true);
      if (id == kIdDegreeTop && code == EN_KILLFOCUS) TakeTopDegree(false);
      if ((id == kIdDegreeComputeAgain && code == BN_CLICKED) ||
          (id == IDOK && GetFocus() == computeAgain_))
        Apply(view_.ComputeAgain());
      return 0;
    }
    default:
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

#include "ui/win32/analysis/AnalysisWindow.h"

#include <exception>

#include "display/MessageBoxes.h"
#include "ui/win32/common/MessageBox.h"
#include "ui/win32/common/WideText.h"
#include "ui/win32/common/WindowClass.h"

void TAnalysisWindow::RegisterFrameClass(HINSTANCE instance, const wchar_t* className) {
  const auto icon = [instance](int size) {
    return static_cast<HICON>(
        LoadImageW(instance, L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTSIZE | LR_SHARED));
  };
  RegisterWindowClass(instance, className, WindowProc, GetSysColorBrush(COLOR_BTNFACE), icon(0),
                      icon(GetSystemMetrics(SM_CXSMICON)));
}

TAnalysisWindow::TAnalysisWindow(std::string executablePath)
    : executablePath_(std::move(executablePath)) {}

TAnalysisWindow::~TAnalysisWindow() {
  DestroyFrame();
}

void TAnalysisWindow::CreateFrame(HWND owner, const wchar_t* className, std::string_view title,
                                  int width, int height) {
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
  // An owner given to an overlapped window makes it an owned top-level window, not a child.
  // Not WS_CLIPCHILDREN: group boxes paint only their frames and captions, and the window's
  // background must show inside them.
  CreateWindowExW(0, className, WideText(title).c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                  CW_USEDEFAULT, width, height, owner, nullptr, instance, this);
}

void TAnalysisWindow::DestroyFrame() {
  answering_ = false;
  if (window_) DestroyWindow(window_);
}

bool TAnalysisWindow::IsOwnMessage(const MSG& message) const {
  return window_ && (message.hwnd == window_ || IsChild(window_, message.hwnd));
}

void TAnalysisWindow::Open() {
  Opening();
  open_ = true;
  ShowWindow(window_, IsIconic(window_) ? SW_RESTORE : SW_SHOW);
  SetForegroundWindow(window_);
  HWND focus = GetFocus();
  if (!focus || !IsChild(window_, focus)) SetFocus(FirstControl());
}

bool TAnalysisWindow::IsDialogKey(MSG& message) {
  return IsOwnMessage(message) && IsDialogMessageW(window_, &message) != 0;
}

LRESULT CALLBACK TAnalysisWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  auto* self = WindowObject<TAnalysisWindow>(window, message, lParam);
  if (!self || !self->answering_) return DefWindowProcW(window, message, wParam, lParam);
  self->window_ = message == WM_NCDESTROY ? nullptr : window;
  if (!self->window_) return DefWindowProcW(window, message, wParam, lParam);
  // No exception may cross the system's code that called this procedure.
  try {
    return self->Dispatch(message, wParam, lParam);
  } catch (const std::exception& error) {
    ShowMessageBox(window, msapprox::ErrorReportBox(error, self->executablePath_));
    return 0;
  }
}

LRESULT TAnalysisWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      focus_.Activate(window_, wParam, FirstControl());
      return 0;
    case WM_CLOSE:
      // Hidden, not destroyed: the main window opens it again with the run of that moment.
      open_ = false;
      ShowWindow(window_, SW_HIDE);
      Closed();
      return 0;
    default:
      return Answer(message, wParam, lParam);
  }
}

/*
 * Keeps one small window that is made hidden and reused for each sweep. Start resets the bar and
 * arms a timer, whose message reaches Answer through WindowProc and makes the window appear;
 * Progress moves the bar whether or not the window is shown. The button, Esc and the close box all
 * end in WM_CLOSE, which hides the window and then calls the cancel callback, while Hide alone
 * cancels nothing.
 */
#include "ui/win32/analysis/SweepProgressWindow.h"

#include <commctrl.h>

#include <algorithm>

#include "display/DegreeView.h"
#include "ui/win32/analysis/AnalysisFonts.h"
#include "ui/win32/analysis/AnalysisWindowIds.h"
#include "ui/win32/common/WideText.h"
#include "ui/win32/common/WindowClass.h"

namespace {

constexpr UINT_PTR kDelayTimer = 1;
// While the owner is minimised the window waits, looking again at this interval.
constexpr UINT kRetryMs = 200;
// A caption with a close box and no icon, neither sizable nor minimisable.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExtendedStyle = WS_EX_DLGMODALFRAME;

constexpr int kMargin = 11;
constexpr int kSpacing = 8;
constexpr int kWidth = 360;
constexpr int kBarHeight = 18;

// CreateWindowExW takes a child's id in its menu parameter; the cast through INT_PTR widens the
// int to pointer size first.
HMENU ControlId(int id) {
  return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
}

}  // namespace

void TSweepProgressWindow::Register(HINSTANCE instance) {
  RegisterWindowClass(instance, kSweepProgressClassName, WindowProc,
                      GetSysColorBrush(COLOR_BTNFACE));
}

TSweepProgressWindow::TSweepProgressWindow(HWND owner, const std::string& title,
                                           std::function<void()> cancel)
    : owner_(owner), fonts_(std::make_unique<TAnalysisFonts>()), cancel_(std::move(cancel)) {
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
  const HFONT font = fonts_->Text();
  const std::wstring text = WideText(msapprox::kDegreeCaptions.Progress);
  const std::wstring cancelText = WideText(msapprox::kDegreeCaptions.CancelProgress);
  const int line = TextExtent(owner, font, L"Ag").Height;
  const int buttonHeight = line + 12;
  // At least 88 pixels, more for a long caption: a text 50 wide gives 88, one 100 wide gives 124.
  const int buttonWidth = std::max(88, TextExtent(owner, font, cancelText.c_str()).Width + 24);
  const int clientHeight =
      kMargin + line + kSpacing + kBarHeight + kSpacing + buttonHeight + kMargin;

  // The sums above are client sizes. With a text line of 16 the button is 28 high and the client
  // area 100; the caption and frame are added here.
  RECT outer{0, 0, kWidth, clientHeight};
  AdjustWindowRectEx(&outer, kStyle, FALSE, kExtendedStyle);
  // The handle is not taken from the return value: WindowProc receives `this` as the creation
  // parameter and sets window_ during the call, so the children below can use it as their parent.
  CreateWindowExW(kExtendedStyle, kSweepProgressClassName, WideText(title).c_str(), kStyle, 0, 0,
                  outer.right - outer.left, outer.bottom - outer.top, owner, nullptr, instance,
                  this);
  const auto add = [&](const wchar_t* className, int id, const wchar_t* caption, DWORD style,
                       int left, int top, int width, int height) {
    HWND control = CreateWindowExW(0, className, caption, WS_CHILD | WS_VISIBLE | style, left, top,
                                   width, height, window_, ControlId(id), instance, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
  };
  int y = kMargin;
  text_ = add(L"STATIC", kIdProgressText, text.c_str(), SS_CENTER | SS_NOPREFIX, kMargin, y,
              kWidth - 2 * kMargin, line);
  y += line + kSpacing;
  bar_ = add(PROGRESS_CLASSW, kIdProgressBar, L"", 0, kMargin, y, kWidth - 2 * kMargin, kBarHeight);
  y += kBarHeight + kSpacing;
  cancelButton_ = add(L"BUTTON", IDCANCEL, cancelText.c_str(), WS_TABSTOP | BS_PUSHBUTTON,
                      kWidth - kMargin - buttonWidth, y, buttonWidth, buttonHeight);
}

TSweepProgressWindow::~TSweepProgressWindow() {
  // window_ is already null if the owner's destruction took this window with it.
  if (window_) DestroyWindow(window_);
}

void TSweepProgressWindow::Start(int total, int delayMs) {
  // Ends the wait or display left from an earlier sweep, so that the delay counts afresh.
  Hide();
  // The upper limit is at least 1, so a total of 0 still gives the bar a range.
  SendMessageW(bar_, PBM_SETRANGE32, 0, std::max(total, 1));
  SendMessageW(bar_, PBM_SETPOS, 0, 0);
  SetTimer(window_, kDelayTimer, static_cast<UINT>(delayMs), nullptr);
}

void TSweepProgressWindow::Progress(int done, int total) {
  SendMessageW(bar_, PBM_SETRANGE32, 0, std::max(total, 1));
  SendMessageW(bar_, PBM_SETPOS, done, 0);
}

void TSweepProgressWindow::Hide() {
  // Without this, a sweep that ended before its delay would still bring the window up.
  KillTimer(window_, kDelayTimer);
  ShowWindow(window_, SW_HIDE);
}

bool TSweepProgressWindow::IsDialogKey(MSG& message) {
  // Messages of other windows are left to the caller.
  if (!window_ || (message.hwnd != window_ && !IsChild(window_, message.hwnd))) return false;
  return IsDialogMessageW(window_, &message) != 0;
}

// Centred over the owner; shown without being activated, so that the keys the user types go on
// to the window they were typed in.
void TSweepProgressWindow::Appear() {
  RECT owner;
  GetWindowRect(owner_, &owner);
  RECT own;
  GetWindowRect(window_, &own);
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  // An owner from 100 to 900 and a width of 360 give a left edge of 320.
  SetWindowPos(window_, nullptr, (owner.left + owner.right - width) / 2,
               (owner.top + owner.bottom - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(window_, SW_SHOWNOACTIVATE);
}

LRESULT CALLBACK TSweepProgressWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
  auto* progress = WindowObject<TSweepProgressWindow>(window, message, lParam);
  if (!progress) return DefWindowProcW(window, message, wParam, lParam);
  // Cleared at the window's last message, which goes past Answer to the default procedure.
  progress->window_ = message == WM_NCDESTROY ? nullptr : window;
  if (!progress->window_) return DefWindowProcW(window, message, wParam, lParam);
  return progress->Answer(message, wParam, lParam);
}

LRESULT TSweepProgressWindow::Answer(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam != kDelayTimer) return 0;
      if (IsIconic(owner_) || !IsWindowVisible(owner_)) {
        // Setting the same timer id again replaces the first delay with the retry interval.
        SetTimer(window_, kDelayTimer, kRetryMs, nullptr);
        return 0;
      }
      // A timer repeats until killed; the window needs to appear only once.
      KillTimer(window_, kDelayTimer);
      Appear();
      return 0;
    case WM_COMMAND:
      // The button, and Esc, which the dialog manager turns into IDCANCEL.
      if (LOWORD(wParam) == IDCANCEL) SendMessageW(window_, WM_CLOSE, 0, 0);
      return 0;
    case WM_CLOSE:
      // Not passed on to DefWindowProcW, which would destroy the window that the next Start needs.
      Hide();
      if (cancel_) cancel_();
      return 0;
    default:
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

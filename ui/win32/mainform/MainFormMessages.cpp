// The main window's messages: its frame with the inner band, the colours of its controls, the
// commands of the Start button and the rule options, the messages that open the analysis windows,
// and the system's changed settings.
#include <exception>

#include "display/MainFormLayout.h"
#include "display/MessageBoxes.h"
#include "display/WindowSession.h"
#include "ui/win32/analysis/AnalysisWindowIds.h"
#include "ui/win32/chart/GrafChart.h"
#include "ui/win32/common/LocaleSettings.h"
#include "ui/win32/common/MessageBox.h"
#include "ui/win32/common/WindowClass.h"
#include "ui/win32/mainform/ComponentIds.h"
#include "ui/win32/mainform/MainFormInit.h"
#include "ui/win32/mainform/RadioGroup.h"
#include "ui/win32/mainform/SpinEdit.h"

LRESULT CALLBACK TMainForm::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* form = WindowObject<TMainForm>(window, message, lParam);
  if (!form) return DefWindowProcW(window, message, wParam, lParam);
  form->window_ = message == WM_NCDESTROY ? nullptr : window;
  if (!form->window_) return DefWindowProcW(window, message, wParam, lParam);
  // No exception may cross the system's code that called this procedure: one that escapes a
  // command's own report is shown as the default error report, and the window goes on.
  try {
    return form->Answer(message, wParam, lParam);
  } catch (const std::exception& error) {
    ShowMessageBox(window, msapprox::ErrorReportBox(error, form->executablePath_));
    return 0;
  }
}

LRESULT TMainForm::Answer(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCALCSIZE: {
      // The band between frame and client area belongs to the frame: the client area that the
      // system computes for the frame's border and title bar loses 5 pixels on every side. The
      // first rectangle is the client area in both forms of the message.
      const LRESULT result = DefWindowProcW(window_, message, wParam, lParam);
      InflateRect(reinterpret_cast<RECT*>(lParam), -msapprox::kInnerBorder,
                  -msapprox::kInnerBorder);
      return result;
    }
    case WM_NCPAINT:
    case WM_NCACTIVATE: {
      // The system draws the frame and the title bar and leaves the band unpainted.
      const LRESULT result = DefWindowProcW(window_, message, wParam, lParam);
      PaintInnerBorder();
      return result;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
      return ControlColour(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_ACTIVATE:
      // A window that is no dialog keeps no focused control of its own across deactivation: the
      // control that had the focus is noted when the window is left (for another application, a
      // message box, minimising) and given the focus again when it is activated.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(window_, focus)) focusOnLeave_ = focus;
      } else if (!HIWORD(wParam)) {
        SetFocus(focusOnLeave_ && IsWindow(focusOnLeave_) ? focusOnLeave_ : GetA);
      }
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case kShowDetailsMessage:
      ShowDetails();
      return 0;
    case kShowDegreeChartMessage:
      ShowDegreeChart();
      return 0;
    case WM_SETTINGCHANGE:
      SetDecimalSeparator(UserDecimalSeparator());
      Graf->SetSeparators(UserNumberSeparators());
      return 0;
    case WM_CLOSE:
      DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      // Closing the window ends the program at once, with nothing saved.
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

void TMainForm::OnCommand(int id, int code) {
  if (id == kIdStart && code == BN_CLICKED) {
    StartClick();
  } else if (ChooseMethod->IsItem(id) && code == BN_CLICKED) {
    ChooseMethod->ItemClicked();
  } else if (id == IDOK && GetFocus() == Start) {
    // The dialog manager turns Enter into IDOK; a focused push button takes it as a press, as in
    // a dialog. In a field it does nothing: Start is no default button.
    StartClick();
  }
}

LRESULT TMainForm::ControlColour(UINT message, HDC dc, HWND control) {
  const bool inputField =
      control == GetA || control == GetB || control == GetN->Handle() || control == GetM->Handle();
  SetTextColor(dc, RGB(0, 0, 0));
  if (inputField) {
    SetBkColor(dc, RGB(255, 255, 255));
    return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
  }
  if (message == WM_CTLCOLOREDIT) {
    // Edit1 keeps the ordinary window colour.
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
  }
  // Labels, the rule choice's frame and options: the window's background.
  SetBkColor(dc, GetSysColor(COLOR_MENUBAR));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_MENUBAR));
}

void TMainForm::PaintInnerBorder() {
  RECT window;
  GetWindowRect(window_, &window);
  RECT client;
  GetClientRect(window_, &client);
  POINT origin{0, 0};
  ClientToScreen(window_, &origin);
  OffsetRect(&client, origin.x - window.left, origin.y - window.top);
  RECT band = client;
  InflateRect(&band, msapprox::kInnerBorder, msapprox::kInnerBorder);

  HDC dc = GetWindowDC(window_);
  ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
  FillRect(dc, &band, GetSysColorBrush(COLOR_MENUBAR));
  ReleaseDC(window_, dc);
}

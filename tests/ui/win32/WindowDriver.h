#pragma once

#include <windows.h>

#include <optional>
#include <string>

// Drives msapprox.exe from outside, as an automation tool would: it starts the program, finds its
// window and the components by their control identifiers, and works them only through window
// messages (WM_SETTEXT, WM_GETTEXT, BM_CLICK, the chart's query messages), reading message boxes
// of the program's process and pressing their OK button.
class TWindowDriver {
 public:
  // A message box the program showed: caption, text (UTF-8) and whether it had an icon.
  struct TBox {
    std::string Caption;
    std::string Text;
    bool Icon = false;
  };

  // Starts the program, launched to show its window the way showCommand asks (SW_SHOWNORMAL,
  // SW_SHOWMINIMIZED, ...), and waits for its window; an empty Window() when it did not appear.
  explicit TWindowDriver(const std::string& executable, int showCommand = SW_SHOWNORMAL);
  // Closes the window and waits for the program to end (ending it should it hang).
  ~TWindowDriver();
  TWindowDriver(const TWindowDriver&) = delete;
  TWindowDriver& operator=(const TWindowDriver&) = delete;

  HWND Window() const { return window_; }
  // The program's process, for reading and writing its memory (ReadProcessMemory).
  HANDLE Process() const { return process_.hProcess; }
  // A visible top-level window of the program of that class (and caption, when one is given).
  HWND TopLevel(const wchar_t* className, const wchar_t* caption = nullptr) const;
  // Waits for such a window, for some seconds at most; nothing when none appeared.
  HWND WaitForTopLevel(const wchar_t* className, const wchar_t* caption = nullptr) const;
  HWND Control(int id) const { return GetDlgItem(window_, id); }
  // The control that has the keyboard focus in the program's window thread.
  HWND Focus() const;
  // Waits until the control has the focus (a window's activation, posted keys), for some seconds
  // at most.
  void WaitForFocus(HWND control) const;

  std::string Text(HWND control) const;
  void SetText(HWND control, const std::string& text) const;
  // BM_CLICK for a control that shows no box in return.
  void Click(HWND control) const;
  // BM_CLICK on a button whose command may show a message box: the box, if one appeared, read
  // and dismissed with its OK button.
  std::optional<TBox> Press(HWND button) const;
  // A press and release of the mouse at x, y of the control's client area.
  void MouseClick(HWND control, int x, int y) const;

  // What the chart kept: the count of a curve's points, the last point of a curve.
  int PointCount(int curve) const;
  double PointX(int curve, int index) const;
  double PointY(int curve, int index) const;

  // Closes the window with WM_CLOSE; the program's exit status, or -1 when it did not end.
  int Close();

 private:
  HWND FindBox() const;

  PROCESS_INFORMATION process_{};
  HWND window_ = nullptr;
  DWORD thread_ = 0;
};

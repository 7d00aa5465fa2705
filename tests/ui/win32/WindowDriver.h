#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A picture read back from the program: pixels as 0xRRGGBB, rows top down.
struct TPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;
  std::uint32_t At(int x, int y) const { return Pixels[std::size_t(y) * Width + x]; }
  // A packed DIB of 24 or 32 bits (what CF_DIB holds); an empty picture for anything else.
  static TPicture FromPackedDib(const std::string& dib);
};

// An item of a chart's kGrafQueryData (ui/win32/chart/GrafMessages.h), which the chart sends back
// as WM_COPYDATA to a message-only window of this thread; the chart may be in this process or
// another.
std::string QueryChartData(HWND chart, LPARAM item);

// Drives msapprox.exe from outside, as an automation tool would: it starts the program, finds its
// window and the components by their control identifiers, and works them only through window
// messages (WM_SETTEXT, WM_GETTEXT, BM_CLICK, the chart's query messages), reading message boxes
// of the program's process and pressing their OK button, and typing into its save dialogs.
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
  // Types a run's inputs into the fields, chooses the rule by its option's identifier and presses
  // Start: the box shown, if any.
  std::optional<TBox> StartRun(const char* a, const char* b, const char* n, const char* m,
                               int rule) const;
  // Keys typed as the keyboard types them (SendInput, to the window in the foreground): the
  // modifiers pressed in order, the key pressed and released, the modifiers released.
  static void TypeKeys(const std::vector<WORD>& modifiers, WORD key);
  // A press and release of the mouse at x, y of the control's client area.
  void MouseClick(HWND control, int x, int y) const;

  // What the chart kept: the count of a curve's points, the last point of a curve.
  int PointCount(int curve) const;
  double PointX(int curve, int index) const;
  double PointY(int curve, int index) const;

  // The chart's queries (ui/win32/chart/GrafMessages.h), of Graf unless another chart is given:
  // an item sent back as WM_COPYDATA (a text, the picture shown), the view's ranges (0 lowest x,
  // 1 highest x, 2 lowest y, 3 highest y), the plot's whole pixels (right and bottom included),
  // whether its menu is open.
  std::string ChartData(LPARAM item, HWND chart = nullptr) const;
  TPicture ShownChart(HWND chart = nullptr) const;
  double ViewRange(int which) const;
  RECT PlotPixels() const;
  bool ChartMenuOpen() const;

  // A visible top-level window of the program of that class: "#32768" a popup menu, "#32770" a
  // dialog or message box.
  HWND FindWindowOfClass(const wchar_t* className) const;
  // Waits until `done` holds, for some seconds at most; whether it held.
  static bool WaitFor(const std::function<bool()>& done);

  // A save dialog that `open` makes the program show (posting the command, so that it returns at
  // once): `path` typed as the file name and Save pressed (and the question whether to replace
  // the file answered yes, when asked for), then waited for until the dialog has gone. False when
  // no dialog appeared.
  bool SaveThroughDialog(const std::function<void()>& open, const std::string& path,
                         bool confirmReplace = false) const;
  // A message box of the program, once it has appeared: read and dismissed with its OK button.
  std::optional<TBox> DismissBox() const;

  // Closes the window with WM_CLOSE; the program's exit status, or -1 when it did not end.
  int Close();

 private:
  HWND FindBox() const;
  TBox ReadAndDismiss(HWND box) const;

  PROCESS_INFORMATION process_{};
  HWND window_ = nullptr;
  DWORD thread_ = 0;
};

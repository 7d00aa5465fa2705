#pragma once

#include <windows.h>

#include <cstdint>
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
// A chart's plot in its whole pixels (kGrafPlotEdge), right and bottom included.
RECT QueryPlotPixels(HWND chart);

// A piece of another process' memory for one message's data, freed when the object goes: the
// system carries no pointers of the common controls' messages (list views, the save dialog's
// folder) across processes, so their data is written and read there.
class TRemoteMemory {
 public:
  TRemoteMemory(HANDLE process, std::size_t size);
  ~TRemoteMemory();
  TRemoteMemory(const TRemoteMemory&) = delete;
  TRemoteMemory& operator=(const TRemoteMemory&) = delete;

  void* Address(std::size_t offset = 0) const { return static_cast<char*>(address_) + offset; }
  void Write(const void* data, std::size_t size, std::size_t offset = 0) const;
  void Read(void* data, std::size_t size, std::size_t offset = 0) const;

 private:
  HANDLE process_;
  void* address_;
};

// Drives msapprox.exe from outside, as an automation tool would: it starts the program, finds its
// windows and the components by their control identifiers, and works them only through window
// messages (WM_SETTEXT, WM_GETTEXT, BM_CLICK, the chart's query messages) and typed keys, reading
// message boxes of the program's process and pressing their OK button, and answering its save
// dialogs through their controls.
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
  // The program's process, for reading and writing its memory (TRemoteMemory).
  HANDLE Process() const { return process_.hProcess; }
  // A visible top-level window of the program of that class ("#32768" a popup menu, "#32770" a
  // dialog or message box), with that caption and owner when they are given.
  HWND TopLevel(const wchar_t* className, const wchar_t* caption = nullptr,
                HWND owner = nullptr) const;
  // Waits until `done` gives what counts as true (true, a window), for a minute at most; what it
  // gave last.
  template <class TDone>
  static auto WaitFor(TDone done) -> decltype(done());
  HWND Control(int id) const { return GetDlgItem(window_, id); }
  // Whether this process may write and read the program's memory, which the queries of its list
  // views and save dialogs need (TRemoteMemory). Wine refuses both when the program is traced by
  // another process, as under strace: its server reaches a process's memory only as its tracer.
  bool ReachesProcessMemory() const;

  // The control that has the keyboard focus in the program's window thread.
  HWND Focus() const;
  // Waits until the control has the focus and keeps it (a window's activation, posted keys).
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
  RECT PlotPixels(HWND chart = nullptr) const;
  bool ChartMenuOpen() const;

  // Answers the program's save dialog captioned `caption` once it appears (the command that opens
  // it posted, so that it returns at once): `fileName` typed into its name field (a full path, or
  // a name in the folder it shows), the type at `type` chosen in its list, then Save pressed, and
  // the dialog's question whether to replace the file answered yes when `confirmReplace` expects
  // one; returns when the dialog has gone. False when no dialog or no question appeared or the
  // dialog stayed. `shown` gets what the dialog showed before: its folder, its name field and its
  // list of types.
  struct TSaveDialogView {
    std::string Folder;
    std::string Name;
    std::vector<std::string> Types;
  };
  bool AnswerSaveDialog(const std::string& caption, const std::string& fileName, int type = 0,
                        TSaveDialogView* shown = nullptr, bool confirmReplace = false) const;

  // A message box of the program, once it has appeared: read and dismissed with its OK button.
  std::optional<TBox> DismissBox() const;
  TBox ReadAndDismiss(HWND box) const;

  // Closes the window with WM_CLOSE; the program's exit status, or -1 when it did not end.
  int Close();

 private:
  PROCESS_INFORMATION process_{};
  HWND window_ = nullptr;
  DWORD thread_ = 0;
};

template <class TDone>
auto TWindowDriver::WaitFor(TDone done) -> decltype(done()) {
  // Generous for Wine on a busy machine; what the tests wait for comes in well under a second.
  for (int waited = 0; waited < 60000; waited += 20) {
    if (auto result = done()) return result;
    Sleep(20);
  }
  return done();
}

// A file's bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);
// A folder of its own under the temporary folder, removed with what it holds when the object
// goes.
class TTemporaryFolder {
 public:
  TTemporaryFolder();
  ~TTemporaryFolder();
  TTemporaryFolder(const TTemporaryFolder&) = delete;
  TTemporaryFolder& operator=(const TTemporaryFolder&) = delete;
  // The path of a file in it, UTF-8 with backslashes.
  std::string File(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

// A file made with `content` and held open for writing, with leave to read it but not to delete
// it: the careful writer's rename over it fails, so a save that replaces it fails. Closed when the
// object goes.
class THeldFile {
 public:
  THeldFile(const std::string& path, const std::string& content);
  ~THeldFile();
  THeldFile(const THeldFile&) = delete;
  THeldFile& operator=(const THeldFile&) = delete;
  bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

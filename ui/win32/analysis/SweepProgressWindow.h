#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

class TAnalysisFonts;

// The progress window of the degree window's sweep: its text, a progress bar and "Отменить". It
// appears only when a sweep takes longer than a delay, without taking the keyboard from the
// window the user works in, and blocks nothing: the main window and the degree window stay usable
// (a Start meanwhile supersedes the sweep). The button, Esc and the close box cancel.
class TSweepProgressWindow {
 public:
  // Registers the window class; once, before the first window is made.
  static void Register(HINSTANCE instance);

  // Made hidden, owned by `owner` (so above it, hidden while it is minimised, destroyed with
  // it), captioned `title`; `cancel` is called when the user cancels.
  TSweepProgressWindow(HWND owner, const std::string& title, std::function<void()> cancel);
  ~TSweepProgressWindow();
  TSweepProgressWindow(const TSweepProgressWindow&) = delete;
  TSweepProgressWindow& operator=(const TSweepProgressWindow&) = delete;

  HWND Handle() const { return window_; }

  // A sweep of `total` degrees has started: the bar at 0, the window shown once `delayMs` have
  // passed unless Hide comes first (and only while the owner is not minimised).
  void Start(int total, int delayMs);
  // (degrees done, degrees in all) of that sweep.
  void Progress(int done, int total);
  void Hide();

  // The dialog manager's keys (Tab, Space and Enter on the button, Esc); true when handled.
  bool IsDialogKey(MSG& message);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Answer(UINT message, WPARAM wParam, LPARAM lParam);
  void Appear();

  HWND window_ = nullptr;
  HWND owner_ = nullptr;
  HWND text_ = nullptr;
  HWND bar_ = nullptr;
  HWND cancelButton_ = nullptr;
  std::unique_ptr<TAnalysisFonts> fonts_;
  std::function<void()> cancel_;
};

#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "ui/win32/common/FocusOnReturn.h"

// What the two analysis windows share: a top-level window of a class of its own, owned by the
// main window (so above it, hidden while it is minimised and destroyed with it), non-modal and
// resizable, on the dialogs' background with the program's icon. Closing it only hides it: the
// main window opens the same one again. It gives the focus back to the control that had it when
// it is activated again, and an exception that ends one of its commands is shown as the default
// error report, after which the window goes on.
class TAnalysisWindow {
 public:
  virtual ~TAnalysisWindow();
  TAnalysisWindow(const TAnalysisWindow&) = delete;
  TAnalysisWindow& operator=(const TAnalysisWindow&) = delete;

  HWND Handle() const { return window_; }

  // Shows the window (restored when minimised) and brings it to the front.
  void Open();
  // Shown and not closed since; also while minimised or hidden with its minimised owner.
  bool IsOpen() const { return open_; }

  // The window's keys as the program's message loop gets them: here the dialog manager's
  // keyboard navigation between its controls (Tab, Space and Enter on a button). True when the
  // message has been handled so.
  virtual bool IsDialogKey(MSG& message);

 protected:
  // The program's executable (UTF-8) names the error report.
  explicit TAnalysisWindow(std::string executablePath);

  // Registers a window class for such a window; once.
  static void RegisterFrameClass(HINSTANCE instance, const wchar_t* className);
  // Makes the window, hidden, `width` x `height` with its frame, where the system places it.
  void CreateFrame(HWND owner, const wchar_t* className, std::string_view title, int width,
                   int height);
  // Destroys it; for the destructors of the windows, while their controls are still theirs.
  void DestroyFrame();
  // Whether the message is for the window or one of its controls.
  bool IsOwnMessage(const MSG& message) const;

  // The control that takes the focus when none of the window's had it.
  virtual HWND FirstControl() const = 0;
  // Before the window is shown by Open.
  virtual void Opening() {}
  // After the user closed the window, which is hidden now.
  virtual void Closed() {}
  // The window's other messages; DefWindowProc for those it leaves.
  virtual LRESULT Answer(UINT message, WPARAM wParam, LPARAM lParam) = 0;

  HWND window_ = nullptr;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

  std::string executablePath_;
  TFocusOnReturn focus_;
  bool open_ = false;
  // False once DestroyFrame began: the window's last messages go to DefWindowProc.
  bool answering_ = true;
};

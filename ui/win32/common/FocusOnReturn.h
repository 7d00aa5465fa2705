#pragma once

#include <windows.h>

// A window that is no dialog keeps no focused control of its own while another window is active:
// this notes the control that had the focus when the window was left (for another window, a
// message box, minimising) and gives it the focus again when the window is activated.
class TFocusOnReturn {
 public:
  // For WM_ACTIVATE of `window`; `first` takes the focus when none was noted (or it is gone).
  void Activate(HWND window, WPARAM wParam, HWND first) {
    if (LOWORD(wParam) == WA_INACTIVE) {
      HWND focus = GetFocus();
      if (focus && IsChild(window, focus)) focus_ = focus;
    } else if (!HIWORD(wParam)) {
      SetFocus(focus_ && IsWindow(focus_) && IsWindowVisible(focus_) ? focus_ : first);
    }
  }

 private:
  HWND focus_ = nullptr;
};

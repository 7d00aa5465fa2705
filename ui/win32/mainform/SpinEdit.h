#pragma once

#include <windows.h>

#include <string>

#include "display/SpinText.h"

// A spin edit (GetN, GetM): a system edit box with a pair of arrow buttons at its right edge
// inside the field, following the editing rules of display/SpinText: typed characters filtered
// (a refused one sounds the default beep), Up and Down step, the buttons step on release and
// repeat after 400 ms and then every 100 ms while held on, the text is corrected into the range
// when the focus moves to another control of the window, and entering the field with the keyboard
// selects its whole text (the dialog manager does that for an edit box it tabs to).
//
// The arrow buttons are drawn here rather than taken from the system's up-down control: that
// control steps on the press, not on the release, and keeps a value of its own beside the text.
class TSpinEdit {
 public:
  // Registers the arrow buttons' window class; once, before the first spin edit is made.
  static void Register(HINSTANCE instance);

  TSpinEdit(HWND parent, int id, int left, int top, int width, int height, HFONT font,
            msapprox::TSpinRange range, DWORD extendedStyle);
  TSpinEdit(const TSpinEdit&) = delete;
  TSpinEdit& operator=(const TSpinEdit&) = delete;

  // The edit box; the arrow buttons are its child.
  HWND Handle() const { return edit_; }

  // The locale's decimal separator, which the typing filter takes.
  void SetDecimalSeparator(std::string separator) { decimalSeparator_ = std::move(separator); }

  // One step up (+1) or down (-1), written back into the field.
  void StepBy(int delta);

 private:
  static LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR data);
  static LRESULT CALLBACK ButtonsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT EditMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT ButtonsMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // +1 for a point on the upper button, -1 on the lower, 0 outside both.
  int ButtonAt(LPARAM point) const;
  void PaintButtons(HDC dc);
  void EndPress();

  HWND edit_ = nullptr;
  HWND buttons_ = nullptr;
  msapprox::TSpinRange range_;
  std::string decimalSeparator_ = ".";
  // The button held down (+1, -1, 0 none) and whether the pointer is on it.
  int pressed_ = 0;
  bool onPressed_ = false;
};

#pragma once

#include <windows.h>

#include "display/MainFormLayout.h"

// ChooseMethod: a framed group box with its caption and a column of two options (system radio
// buttons, siblings of the frame on the main window so that their clicks reach it). No option is
// selected at start; a selection can move to the other option but never be cleared. Only the
// selected option is a tab stop, none before the first choice.
class TRadioGroup {
 public:
  // The frame, at its designed place on `parent`.
  TRadioGroup(HWND parent, int id, const msapprox::TComponentPlace& place, HFONT font,
              DWORD extendedStyle);

  // The options, with the identifiers firstId and firstId + 1. They are made apart from the frame
  // because the order of the main window's children is the keyboard's tab order: they come after
  // GetN.
  void CreateItems(int firstId);

  // -1 none, 0 the trapezoid rule, 1 Simpson's rule.
  int ItemIndex() const;

  // Whether the control identifier is one of the options'.
  bool IsItem(int id) const { return id == firstId_ || id == firstId_ + 1; }
  // After an option was clicked: the selected one becomes the group's tab stop.
  void ItemClicked();

  HWND Frame() const { return frame_; }
  HWND Item(int index) const { return items_[index]; }

 private:
  HWND parent_;
  HWND frame_;
  HWND items_[2] = {};
  int firstId_ = 0;
  msapprox::TComponentPlace place_;
  HFONT font_;
  DWORD extendedStyle_;
};

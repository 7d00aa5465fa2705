/*
 * Maps the box's kind to an icon flag, none for None, and shows its converted texts; the temporary
 * strings live until MessageBoxW returns.
 */
#include "ui/win32/common/MessageBox.h"

#include "ui/win32/common/WideText.h"

void ShowMessageBox(HWND owner, const msapprox::TMessageBoxText& box) {
  UINT style = MB_OK;
  switch (box.Kind) {
    case msapprox::TMessageBoxKind::None:
      break;
    case msapprox::TMessageBoxKind::Error:
      style |= MB_ICONERROR;
      break;
    case msapprox::TMessageBoxKind::Warning:
      style |= MB_ICONWARNING;
      break;
  }
  MessageBoxW(owner, WideText(box.Text).c_str(), WideText(box.Caption).c_str(), style);
}

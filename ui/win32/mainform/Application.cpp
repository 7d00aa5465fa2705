#include "ui/win32/mainform/Application.h"

#include <windows.h>

#include <commctrl.h>

#include "ui/win32/common/GdiplusSession.h"
#include "ui/win32/mainform/MainFormInit.h"

int RunApplication(int showCommand) {
  // Version 6 of the common controls, which the manifest asks for, draws the standard controls
  // with the desktop's visual styles once they are initialised.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  TGdiplusSession gdiplus;

  HINSTANCE instance = GetModuleHandleW(nullptr);
  TMainForm::Register(instance);
  TMainForm window(instance);
  MainForm = &window;
  window.Show(showCommand);

  MSG message;
  int status = 0;
  for (;;) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      status = static_cast<int>(message.wParam);
      break;
    }
    if (got < 0) break;
    if (window.Handle() && window.IsNavigationMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  MainForm = nullptr;
  return status;
}

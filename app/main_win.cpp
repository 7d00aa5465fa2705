// The Windows program entry: the native window and its message loop (ui/win32/). It takes no
// command-line arguments; nShowCmd carries the launch's request to start minimised or maximised.
#include <windows.h>

#include "ui/win32/mainform/Application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int nShowCmd) {
  return RunApplication(nShowCmd);
}

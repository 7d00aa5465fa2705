#pragma once

#include <windows.h>

#include "display/MessageBoxes.h"

// Shows the box as a system message box owned by `owner` with one OK button, and returns when it
// has been dismissed. While it is open the owner is disabled, so the window takes no input and
// cannot be closed. The box reads left to right whatever the window's reading order.
void ShowMessageBox(HWND owner, const msapprox::TMessageBoxText& box);

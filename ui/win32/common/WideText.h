#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Text across the Windows boundary: the layers below speak UTF-8, the wide Windows calls UTF-16.
// Invalid input turns into U+FFFD rather than failing.

std::wstring WideText(std::string_view utf8);
std::string Utf8Text(std::wstring_view wide);

// A window's text (a control's content or caption) as UTF-8, and a UTF-8 text set as it.
std::string WindowTextUtf8(HWND window);
void SetWindowTextUtf8(HWND window, std::string_view text);

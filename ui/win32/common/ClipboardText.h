#pragma once

#include <windows.h>

#include <string_view>

// Puts a UTF-8 text on the clipboard as CF_UNICODETEXT, in place of what it held, with the line
// ends Windows programs expect: each "\n" becomes "\r\n". `owner` is the window that puts it
// there. False when the clipboard could not be opened (another program holds it) or memory ran
// out.
bool SetClipboardText(HWND owner, std::string_view text);

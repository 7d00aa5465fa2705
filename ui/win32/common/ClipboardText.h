#pragma once

#include <windows.h>

#include <string_view>

// What the windows put on the clipboard, in place of what it held. `owner` is the window that
// puts it there. False when the clipboard could not be opened (another program holds it) or
// memory ran out.

// The bytes of one clipboard format (CF_DIB: a packed DIB).
bool PutOnClipboard(HWND owner, UINT format, std::string_view bytes);

// A UTF-8 text as CF_UNICODETEXT, with the line ends Windows programs expect: each "\n" becomes
// "\r\n".
bool SetClipboardText(HWND owner, std::string_view text);

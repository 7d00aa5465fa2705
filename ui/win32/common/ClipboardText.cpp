#include "ui/win32/common/ClipboardText.h"

#include <cstring>
#include <string>

#include "ui/win32/common/WideText.h"

bool SetClipboardText(HWND owner, std::string_view text) {
  std::wstring wide;
  for (const wchar_t c : WideText(text)) {
    if (c == L'\n') wide += L'\r';
    wide += c;
  }
  const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  // The clipboard takes movable global memory and owns it once SetClipboardData succeeds.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) return false;
  std::memcpy(GlobalLock(memory), wide.c_str(), bytes);
  GlobalUnlock(memory);
  if (!OpenClipboard(owner)) {
    GlobalFree(memory);
    return false;
  }
  EmptyClipboard();
  const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  if (!set) GlobalFree(memory);
  return set;
}

/*
 * Puts bytes on the clipboard through a block of global memory, filled before the clipboard is
 * opened; texts are widened first and then take the same path.
 */
#include "ui/win32/common/ClipboardText.h"

#include <cstring>
#include <string>

#include "ui/win32/common/WideText.h"

bool PutOnClipboard(HWND owner, UINT format, std::string_view bytes) {
  // The clipboard takes movable global memory and owns it once SetClipboardData succeeds.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!memory) return false;
  std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
  GlobalUnlock(memory);
  if (!OpenClipboard(owner)) {
    GlobalFree(memory);
    return false;
  }
  // Clears every format held so far and makes `owner` the clipboard's owner, so it has to come
  // before the data is set.
  EmptyClipboard();
  const bool set = SetClipboardData(format, memory) != nullptr;
  CloseClipboard();
  // A refused block still belongs to this function.
  if (!set) GlobalFree(memory);
  return set;
}

bool SetClipboardText(HWND owner, std::string_view text) {
  std::wstring wide;
  // "a\nb" becomes a, \r, \n, b: with the null five units, 10 bytes.
  for (const wchar_t c : WideText(text)) {
    if (c == L'\n') wide += L'\r';
    wide += c;
  }
  // With its terminating null.
  return PutOnClipboard(owner, CF_UNICODETEXT,
                        std::string_view(reinterpret_cast<const char*>(wide.c_str()),
                                         (wide.size() + 1) * sizeof(wchar_t)));
}

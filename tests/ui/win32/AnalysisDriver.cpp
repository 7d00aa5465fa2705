/*
 * Reads and selects list view rows in another process and reads the clipboard. A list view message
 * carries a pointer that the receiving process follows, so each LVITEMW is first written into that
 * process's memory. SendMessageW returns once the list has answered, so the block outlives its
 * use.
 */
#include "tests/ui/win32/AnalysisDriver.h"

#include <commctrl.h>

#include "ui/win32/common/WideText.h"

namespace {

void SetRowState(const TWindowDriver& driver, HWND list, int row, UINT state) {
  TRemoteMemory memory(driver.Process(), sizeof(LVITEMW));
  LVITEMW item{};
  // Only the bits in the mask change, so the focused row keeps its focus.
  item.stateMask = LVIS_SELECTED;
  item.state = state;
  memory.Write(&item, sizeof(item));
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(memory.Address()));
}

}  // namespace

int ListRowCount(HWND list) {
  return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

std::string ListText(const TWindowDriver& driver, HWND list, int row, int column) {
  constexpr int kChars = 256;
  TRemoteMemory memory(driver.Process(), sizeof(LVITEMW) + kChars * sizeof(wchar_t));
  LVITEMW item{};
  item.iSubItem = column;
  item.cchTextMax = kChars;
  // The text buffer follows the item in the same block, at an address valid in the program.
  item.pszText = static_cast<wchar_t*>(memory.Address(sizeof(LVITEMW)));
  memory.Write(&item, sizeof(item));
  const auto length = SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                                   reinterpret_cast<LPARAM>(memory.Address()));
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  memory.Read(text.data(), text.size() * sizeof(wchar_t), sizeof(LVITEMW));
  return Utf8Text(text);
}

void SelectListRows(const TWindowDriver& driver, HWND list, const std::vector<int>& rows) {
  // -1: every row.
  SetRowState(driver, list, -1, 0);
  // Earlier selections are already cleared, so empty `rows` leaves nothing selected.
  for (const int row : rows) SetRowState(driver, list, row, LVIS_SELECTED);
}

DWORD ClipboardSequence() {
  return GetClipboardSequenceNumber();
}

std::string ClipboardText() {
  std::string text;
  // Another process may hold the clipboard: 100 tries, 20 ms apart, wait about two seconds.
  for (int tries = 0; tries < 100 && !OpenClipboard(nullptr); ++tries) Sleep(20);
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = Utf8Text(wide);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void WaitForClipboardChange(DWORD before) {
  TWindowDriver::WaitFor([before] { return ClipboardSequence() != before; });
}

#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/ui/win32/WindowDriver.h"

// What the analysis windows' tests do from outside besides the window driver's messages, as an
// automation tool does it: the list view's rows read and selected through messages whose data
// lies in the program's memory (TRemoteMemory), and the clipboard's text.

// The rows of a report-style list view, and a row's text in a column.
int ListRowCount(HWND list);
std::string ListText(const TWindowDriver& driver, HWND list, int row, int column);
// Exactly these rows selected.
void SelectListRows(const TWindowDriver& driver, HWND list, const std::vector<int>& rows);

// The clipboard's sequence number (it grows with every change) and its Unicode text, UTF-8.
DWORD ClipboardSequence();
std::string ClipboardText();
// Waits until the sequence number differs from `before`, for some seconds at most.
void WaitForClipboardChange(DWORD before);

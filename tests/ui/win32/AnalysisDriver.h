#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/ui/win32/WindowDriver.h"

// What the analysis windows' tests do from outside besides the window driver's messages, as an
// automation tool does it: the list view's rows read and selected through messages whose data
// lies in the program's memory (written and read there, since the system carries no pointers of
// a list view's messages across processes), the clipboard's text, and the system's save dialog
// driven through its controls.

// Types the inputs into the main window, chooses the rule (kIdTrapezoidRule or kIdSimpsonRule)
// and presses Start: the box the command showed, if any, read and dismissed.
std::optional<TWindowDriver::TBox> StartRun(const TWindowDriver& driver, const char* a,
                                            const char* b, const char* n, const char* m, int rule);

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

// Answers the program's save dialog captioned `caption` once it appears: the file's name typed
// into its name field (a full path, or a name in the folder it shows), the type at `typeIndex`
// chosen in its list, then its OK button; returns when the dialog has gone. False when no dialog
// appeared or it stayed. `shown` gets what the dialog showed before: its folder, its name field
// and its list of types.
struct TSaveDialogView {
  std::string Folder;
  std::string Name;
  std::vector<std::string> Types;
};
bool AnswerSaveDialog(const TWindowDriver& driver, const std::string& caption,
                      const std::string& fileName, int typeIndex, TSaveDialogView* shown = nullptr);

// A visible window of the program owned by `owner` (a box or dialog it shows), waited for some
// seconds at most; and a message box's text.
HWND WaitForOwnedWindow(const TWindowDriver& driver, HWND owner);
std::string BoxText(const TWindowDriver& driver, HWND box);

// Runs a program (a Windows one; under Wine a Z: path names the build machine's files) with the
// command line's arguments and waits for it: its exit status, -1 when it did not start or end.
int RunProgram(const std::string& executable, const std::string& arguments);

// A file's bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);
// A folder of its own under the temporary folder, removed with what it holds when the object
// goes.
class TTemporaryFolder {
 public:
  TTemporaryFolder();
  ~TTemporaryFolder();
  TTemporaryFolder(const TTemporaryFolder&) = delete;
  TTemporaryFolder& operator=(const TTemporaryFolder&) = delete;
  // The path of a file in it, UTF-8 with backslashes.
  std::string File(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

#pragma once

#include <windows.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

// Files that the windows write go through the careful writer (report/OutputFile): a replaced file
// holds the old or the new content, never a part. These are its window side: a UTF-8 path as the
// save dialog gives it, a failure worded in Russian (display/SaveFailureReason) and shown in the
// save-failure box.

// Writes the file at `path` with `write`, which streams the content into it, and completes it.
// False with `reason` set ("PATH\nПричина: …") when it cannot be opened, a write fails or
// completing it fails; the target then stays as it was.
bool WriteSavedFile(const std::string& path, const std::function<void(std::ostream&)>& write,
                    std::string& reason);
// The same for content already in memory.
bool WriteSavedFile(const std::string& path, std::string_view content, std::string& reason);

// A failed save: "Не удалось сохранить файл." with the reason, in a box owned by `owner` (which it
// disables meanwhile), returning when it is dismissed.
void ShowSaveFailure(HWND owner, const std::string& reason);

#pragma once

#include <windows.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

// Files that the window writes go through the careful writer (report/OutputFile): a replaced file
// holds the old or the new content, never a part. These are its Windows side: a UTF-8 path as the
// save dialog gives it, failures shown in a box.

// Writes the file at `path` with `write` and completes it. False with `error` set (the path, then
// "Причина: " and why, in Russian: display/MessageBoxes' SaveFailureReason) when it cannot be
// written; the target then stays as it was.
bool WriteSavedFile(const std::string& path, const std::function<void(std::ostream&)>& write,
                    std::string& error);
// The same for content already in memory.
bool WriteSavedFile(const std::string& path, std::string_view content, std::string& error);

// A failed save: "Не удалось сохранить файл." with the reason, owned by `owner`, returning when
// dismissed.
void ShowSaveFailure(HWND owner, const std::string& reason);

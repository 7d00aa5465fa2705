#pragma once

#include <windows.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

// Files that the windows write go through the careful writer (report/OutputFile): a replaced file
// holds the old or the new content, never a part. These are its window side: a path as the save
// dialog gives it (UTF-8), a failure shown to the user as the save-failure box
// (display/MessageBoxes) owned by `owner`, returning when it is dismissed.

// Writes the file at `path` with `write`, which streams the content into it, and completes it.
// False, after the box, when it cannot be opened, a write fails or completing it fails; the
// target then stays as it was.
bool WriteSavedFile(HWND owner, const std::string& path,
                    const std::function<void(std::ostream&)>& write);

// The same for content already in memory.
bool WriteSavedFile(HWND owner, const std::string& path, std::string_view content);

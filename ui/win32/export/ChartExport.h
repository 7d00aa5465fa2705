#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "display/ImageFormats.h"

// The chart's pictures leaving the window: the clipboard, and the save dialog of "Сохранить
// изображение…" (PNG or EMF). What goes into the files is the chart's; the dialog is SaveDialog's
// and writing the files SavedFile's.

// The picture as a packed DIB (TDibSurface::PackedDib) on the clipboard as CF_DIB, replacing what
// was there. False when the clipboard could not be opened.
bool CopyDibToClipboard(HWND owner, const std::string& packedDib);

// "Сохранить изображение": PNG or EMF (kWindowsImageFormats), "график.png" proposed. The file's
// extension chooses the format when it names one of them; otherwise the type chosen in the dialog
// does. Nothing when the dialog is cancelled.
struct TImageTarget {
  std::string Path;  // UTF-8
  msapprox::TImageFormat Format = msapprox::TImageFormat::Png;
};
std::optional<TImageTarget> AskImageTarget(HWND owner);

#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "display/ImageFormats.h"

// The chart's pictures and points leaving the window: the clipboard, and the save dialogs of
// "Сохранить изображение…" (PNG or EMF) and "Сохранить точки…" (CSV). What goes into the files is
// the chart's; writing them is SavedFile's.

// The picture as a packed DIB (TDibSurface::PackedDib) on the clipboard as CF_DIB, replacing what
// was there. False when the clipboard could not be opened.
bool CopyDibToClipboard(HWND owner, const std::string& packedDib);

// "Сохранить изображение": PNG or EMF, "график.png" proposed. The file's extension chooses the
// format when it names one of them; otherwise the type chosen in the dialog does.
struct TImageTarget {
  std::string Path;
  msapprox::TImageFormat Format = msapprox::TImageFormat::Png;
};
std::optional<TImageTarget> AskImageTarget(HWND owner);

// "Сохранить точки": a CSV table, "точки.csv" proposed; the UTF-8 path.
std::optional<std::string> AskPointsPath(HWND owner);

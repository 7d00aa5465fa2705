/*
 * Builds three GDI fonts from the system's message font and measures texts in a given font. The
 * handles live exactly as long as their TAnalysisFonts, so controls must not use them after it.
 */
#include "ui/win32/analysis/AnalysisFonts.h"

#include "ui/win32/common/Fonts.h"

namespace {

LOGFONTW MessageFont() {
  NONCLIENTMETRICSW metrics{};
  // SystemParametersInfoW identifies the structure's version by this size.
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  return metrics.lfMessageFont;
}

LOGFONTW WithFamily(LOGFONTW font, const wchar_t* family) {
  // Copies at most 31 characters and the terminating null.
  lstrcpynW(font.lfFaceName, family, LF_FACESIZE);
  return font;
}

HFONT Create(LOGFONTW font, LONG weight) {
  font.lfWeight = weight;
  return CreateFontIndirectW(&font);
}

// Courier New is on every Windows; the font mapper gives another fixed-pitch font where it lacks.
HFONT FixedOf(LOGFONTW font) {
  font.lfWeight = FW_NORMAL;
  font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  font = WithFamily(font, L"Courier New");
  return CreateFontIndirectW(&font);
}

}  // namespace

TAnalysisFonts::TAnalysisFonts(std::wstring_view sample) {
  const LOGFONTW font = FontWithCharacters(MessageFont(), sample);
  text_ = Create(font, font.lfWeight);
  bold_ = Create(font, FW_BOLD);
  fixed_ = FixedOf(MessageFont());
}

TAnalysisFonts::~TAnalysisFonts() {
  DeleteObject(text_);
  DeleteObject(bold_);
  DeleteObject(fixed_);
}

TTextSize TextExtent(HWND window, HFONT font, const wchar_t* text, int width) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, font);
  RECT area{0, 0, width > 0 ? width : 0, 0};
  UINT format = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS;
  format |= width > 0 ? DT_WORDBREAK : DT_SINGLELINE;
  // DT_CALCRECT paints nothing and writes the needed size into area: wrapped text grows in height
  // from the given width, a single line sets the width.
  DrawTextW(dc, text, -1, &area, format);
  // The caller's font must not stay selected, since a selected font cannot be deleted.
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return {static_cast<int>(area.right - area.left), static_cast<int>(area.bottom - area.top)};
}

#include "ui/win32/common/Fonts.h"

#include "display/MainFormLayout.h"
#include "ui/win32/common/WideText.h"

HFONT CreatePixelFont(std::string_view family) {
  LOGFONTW font{};
  // A negative height asks for the character height, as the design gives it.
  font.lfHeight = -msapprox::kFontHeight;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = static_cast<BYTE>(msapprox::kCyrillicCharset);
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  const std::wstring face = WideText(family);
  face.copy(font.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

TFonts::TFonts()
    : window_(CreatePixelFont(msapprox::kWindowFontFamily)),
      input_(CreatePixelFont(msapprox::kInputFontFamily)) {}

TFonts::~TFonts() {
  DeleteObject(window_);
  DeleteObject(input_);
}

int LineHeight(HWND window, HFONT font) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return metrics.tmHeight;
}

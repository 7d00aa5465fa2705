/*
 * Creates fonts from a family name and a pixel height, changing the face when a sample text needs
 * characters it lacks. CreatePixelFont fills a LOGFONTW, FontWithCharacters tries it and then the
 * fallback families through FaceWithCharacters, and the outcome becomes an HFONT that its receiver
 * has to delete, as TFonts does with its two.
 */
#include "ui/win32/common/Fonts.h"

#include <optional>
#include <vector>

#include "display/MainFormLayout.h"
#include "ui/win32/common/WideText.h"

namespace {

// The name of the face the font mapper gives for `font`, when that face draws every character of
// `sample`.
std::optional<std::wstring> FaceWithCharacters(const LOGFONTW& font, std::wstring_view sample) {
  HFONT handle = CreateFontIndirectW(&font);
  HDC dc = GetDC(nullptr);
  // The glyph lookup and the face name both refer to the font selected into the DC, that is to the
  // mapper's choice, which may differ from the name asked for.
  HGDIOBJ old = SelectObject(dc, handle);
  std::vector<WORD> glyphs(sample.size());
  const DWORD found = GetGlyphIndicesW(dc, sample.data(), static_cast<int>(sample.size()),
                                       glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  // The old font goes back first, since a font must not be deleted while a DC has it selected.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(handle);
  if (found == GDI_ERROR) return std::nullopt;
  for (const WORD glyph : glyphs) {
    // The flag above marks a missing character with 0xffff; a single one rejects the face.
    if (glyph == 0xffff) return std::nullopt;
  }
  return face;
}

}  // namespace

LOGFONTW FontWithCharacters(const LOGFONTW& font, std::wstring_view sample) {
  if (sample.empty() || FaceWithCharacters(font, sample)) return font;
  for (const wchar_t* family : {L"Segoe UI", L"DejaVu Sans", L"Arial Unicode MS"}) {
    // Each try starts from the caller's font, so height, weight and charset carry over and only
    // the face name changes.
    LOGFONTW other = font;
    lstrcpynW(other.lfFaceName, family, LF_FACESIZE);
    if (const std::optional<std::wstring> face = FaceWithCharacters(other, sample)) {
      lstrcpynW(other.lfFaceName, face->c_str(), LF_FACESIZE);
      return other;
    }
  }
  return font;
}

HFONT CreatePixelFont(std::string_view family) {
  return CreatePixelFont(family, msapprox::kFontHeight);
}

HFONT CreatePixelFont(std::string_view family, int pixelHeight, std::wstring_view sample) {
  LOGFONTW font{};
  // A negative height asks for the character height, as the design gives it.
  font.lfHeight = -pixelHeight;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = static_cast<BYTE>(msapprox::kCyrillicCharset);
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  const std::wstring face = WideText(family);
  // copy writes no null; stopping at 31 characters keeps the last of the 32 zero from the
  // initialisation above.
  face.copy(font.lfFaceName, LF_FACESIZE - 1);
  font = FontWithCharacters(font, sample);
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

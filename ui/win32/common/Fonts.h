#pragma once

#include <windows.h>

#include <string_view>

// The window's two fonts: Arial for the window and its captions, Comic Sans MS for the four input
// fields, both with a character height of 15 pixels (the em height, without internal leading),
// Cyrillic charset, regular. They are asked for by name and the font mapper substitutes what the
// system lacks (Wine 8 with Debian's fonts gives Liberation Sans for both, 17 pixels a line).
class TFonts {
 public:
  TFonts();
  ~TFonts();
  TFonts(const TFonts&) = delete;
  TFonts& operator=(const TFonts&) = delete;

  HFONT Window() const { return window_; }
  HFONT Input() const { return input_; }

 private:
  HFONT window_;
  HFONT input_;
};

// The font of that family at the window's height and charset, or at another character height
// and in a face that draws the characters of `sample` (FontWithCharacters).
HFONT CreatePixelFont(std::string_view family);
HFONT CreatePixelFont(std::string_view family, int pixelHeight, std::wstring_view sample = {});

// GDI and GDI+ draw a character that the face lacks as a box. Windows finds it in other fonts it
// links to the system's; Wine links none (seen under Wine 8: boxes for ‖, ₂ and superscript
// digits in its stand-ins for Tahoma and Arial). So: `font` when the face the font mapper gives
// for it has every character of `sample`, else `font` in the first of Segoe UI, DejaVu Sans and
// Arial Unicode MS whose face has them, named as the mapper's face (so that GDI+, which takes a
// font by its name, draws the same face); `font` itself when none has them.
LOGFONTW FontWithCharacters(const LOGFONTW& font, std::wstring_view sample);

// The height of one line of text in the font (tmHeight: ascent and descent).
int LineHeight(HWND window, HFONT font);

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

// The font of that family at the window's height and charset.
HFONT CreatePixelFont(std::string_view family);

// The height of one line of text in the font (tmHeight: ascent and descent).
int LineHeight(HWND window, HFONT font);

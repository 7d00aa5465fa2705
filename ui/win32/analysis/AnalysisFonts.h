#pragma once

#include <windows.h>

#include <string_view>

// The analysis windows' fonts: the system's font for messages and dialogs (as the user set it),
// that font in bold for the figures' titles, and a fixed-pitch font of its height for the
// coefficients, whose digits then line up.
//
// The figures' texts use ‖, ₂, superscript digits and ᴺ, which Wine's stand-in for Tahoma, its
// message font, lacks: the text fonts are in a face that has every character of `sample`
// (FontWithCharacters in common/Fonts.h), at the message font's height.
class TAnalysisFonts {
 public:
  explicit TAnalysisFonts(std::wstring_view sample = {});
  ~TAnalysisFonts();
  TAnalysisFonts(const TAnalysisFonts&) = delete;
  TAnalysisFonts& operator=(const TAnalysisFonts&) = delete;

  HFONT Text() const { return text_; }
  HFONT Bold() const { return bold_; }
  HFONT Fixed() const { return fixed_; }

 private:
  HFONT text_;
  HFONT bold_;
  HFONT fixed_;
};

struct TTextSize {
  int Width = 0;
  int Height = 0;
};

// The size of `text` in `font`: on one line, or broken at blanks to lines of at most `width`
// pixels (0: one line), as a static control or DrawText with DT_WORDBREAK shows it.
TTextSize TextExtent(HWND window, HFONT font, const wchar_t* text, int width = 0);

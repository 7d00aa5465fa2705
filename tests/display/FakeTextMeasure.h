#pragma once

#include <string_view>

#include "display/TextMeasure.h"

// A monospaced font for layout tests: every character (UTF-8 code point) 7 pixels wide, lines 15
// pixels high.
class TFakeTextMeasure : public msapprox::TTextMeasure {
 public:
  static constexpr double kCharWidth = 7;
  static constexpr double kLineHeight = 15;

  double TextWidth(std::string_view text) const override {
    int characters = 0;
    for (const char c : text)
      if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++characters;
    return characters * kCharWidth;
  }
  double LineHeight() const override { return kLineHeight; }
  double AverageCharWidth() const override { return kCharWidth; }
};

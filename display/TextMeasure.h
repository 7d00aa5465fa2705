#pragma once

#include <string_view>

namespace msapprox {

// Text measurements in the font a front end draws its labels with, in pixels; the front end
// supplies them (from its font metrics), the display layer lays the labels out by them.
class TTextMeasure {
 public:
  virtual ~TTextMeasure() = default;
  // The advance of a UTF-8 text drawn on one line.
  virtual double TextWidth(std::string_view text) const = 0;
  // The height of one line: the font's ascent and descent.
  virtual double LineHeight() const = 0;
  // The font's average character width.
  virtual double AverageCharWidth() const = 0;
};

}  // namespace msapprox

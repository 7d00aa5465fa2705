#pragma once

#include <array>
#include <string>
#include <string_view>

#include "analysis/PointValues.h"
#include "display/PixelRect.h"
#include "display/TextMeasure.h"

// The chart's pointer readout: a box of four lines, "x = …", "f(x) = …", "P(x) = …" and
// "f(x) − P(x) = …", at the plot's upper right corner. Each value is written as the error field
// writes its figure (15 significant digits, the given decimal separator), "—" for a value that is
// not there. The box keeps one size whatever its values, wide enough for the widest value text,
// so that it stays in place and repaints only itself.

namespace msapprox {

inline constexpr std::array<std::string_view, 4> kReadoutLabels = {"x", "f(x)", "P(x)",
                                                                   "f(x) − P(x)"};
inline constexpr std::string_view kReadoutEquals = " = ";
inline constexpr std::string_view kReadoutMissing = "—";

// The values' texts: x, f(x), P(x), f(x) − P(x).
std::array<std::string, 4> ReadoutValues(double x, const TPointValues& values,
                                         std::string_view decimalSeparator);

// The four lines as read: "label = value".
std::array<std::string, 4> ReadoutLines(const std::array<std::string, 4>& values);

// The widest value texts the error field's format makes: 15 digits in the fixed form with three
// leading zeros, and in the scientific form with the extended range's longest exponent.
std::array<std::string, 2> WidestReadoutValues(std::string_view decimalSeparator);

// Where the box's texts go inside it, in its own pixels: the labels right-aligned in a column of
// their own, then " = ", then the values left-aligned, so that the "=" signs and the values line
// up; a 1-pixel frame and kReadoutPadding inside it.
inline constexpr int kReadoutPadding = 4;
struct TReadoutLayout {
  int Width = 0;
  int Height = 0;
  // Where the first line starts: the frame and the padding.
  int TextTop = 0;
  int LabelLeft = 0;
  int LabelWidth = 0;
  int EqualsWidth = 0;
  int ValueLeft = 0;
  int LineHeight = 0;
  // The top of line 0 to 3.
  int LineTop(int line) const { return TextTop + line * LineHeight; }
};
// Measured in the box's font (whole pixels, as its texts are drawn).
TReadoutLayout LayOutReadout(const TTextMeasure& measure, std::string_view decimalSeparator);

// The box's place, its top left corner: kReadoutInset inside the upper right corner of the plot
// (in whole pixels, as the front end's plot covers them).
inline constexpr int kReadoutInset = 4;
TPixelPoint ReadoutPlace(const TPixelRect& plot, int boxWidth);

}  // namespace msapprox

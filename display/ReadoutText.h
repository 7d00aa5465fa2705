#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/PointValues.h"
#include "display/PixelRect.h"
#include "display/PlotView.h"
#include "display/TextMeasure.h"

// The chart's pointer readout: a box of four lines, "x = …", "f(x) = …", "P(x) = …" and
// "f(x) − P(x) = …", in an upper corner of the plot, away from the pointer, and a mark on each
// curve at the pointer's x. Each value is written as the error field writes its figure (15
// significant digits, the given decimal separator), "—" for a value that is not there. The box
// is as wide as its texts need, so that it hides as little of the curves as it can.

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
// The layout for the values' texts, measured in the box's font (whole pixels, as its texts are
// drawn): as wide as the widest value needs. `keptWidth`, the width the box has now, stays while
// it is wide enough and no more than kReadoutSlackDigits widths of "0" wider, so that a value
// gaining or losing a digit as the pointer moves does not move the box's edge every time.
inline constexpr int kReadoutSlackDigits = 3;
TReadoutLayout LayOutReadout(const TTextMeasure& measure, const std::array<std::string, 4>& values,
                             int keptWidth = 0);

// The box's place, its top left corner: kReadoutInset inside the upper right corner of the plot,
// or its upper left corner while the pointer (at pixel x `pointerX`) is in the plot's right half
// (in whole pixels, as the front end's plot covers them).
inline constexpr int kReadoutInset = 4;
TPixelPoint ReadoutPlace(const TPixelRect& plot, int boxWidth, double pointerX);

// The marks at the pointer's x: a ring of kReadoutMarkRadius pixels, in the curve's colour, around
// each curve's value there (f for curve 0, P for curve 1), where that value is there, is a
// finite double and lies within the plot's height. Centres in the pixels of `plot`, as the view
// maps values onto it.
inline constexpr int kReadoutMarkRadius = 4;
struct TReadoutMark {
  int Curve = 0;
  TPlotPoint Centre;
  bool operator==(const TReadoutMark&) const = default;
};
std::vector<TReadoutMark> ReadoutMarks(const TPlotView& view, const TPixelRect& plot, double x,
                                       const TPointValues& values);

}  // namespace msapprox

/*
 * Turns the values at the pointer's x into what the readout shows: four texts, the size and inner
 * columns of their box, the box's place and the marks on the curves. The texts from ReadoutValues
 * feed both ReadoutLines and LayOutReadout, and the laid-out width is what ReadoutPlace needs to
 * set the box against the right edge. Nothing is remembered between calls, so the caller passes
 * the box's present width back in as keptWidth.
 */
#include "display/ReadoutText.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "input/ErrorText.h"

namespace msapprox {

namespace {

std::string ValueText(const std::optional<Extended>& value, std::string_view separator) {
  return value ? ErrorText(*value, separator) : std::string(kReadoutMissing);
}

// Each text is rounded to whole pixels on its own, so the column positions and the box width add
// up exactly.
int Width(const TTextMeasure& measure, std::string_view text) {
  return int(std::lround(measure.TextWidth(text)));
}

}  // namespace

std::array<std::string, 4> ReadoutValues(double x, const TPointValues& values,
                                         std::string_view decimalSeparator) {
  return {ValueText(Extended(x), decimalSeparator), ValueText(values.F, decimalSeparator),
          ValueText(values.P, decimalSeparator), ValueText(values.Difference, decimalSeparator)};
}

std::array<std::string, 4> ReadoutLines(const std::array<std::string, 4>& values) {
  std::array<std::string, 4> lines;
  for (std::size_t i = 0; i < lines.size(); ++i)
    lines[i] = std::string(kReadoutLabels[i]) + std::string(kReadoutEquals) + values[i];
  return lines;
}

TReadoutLayout LayOutReadout(const TTextMeasure& measure, const std::array<std::string, 4>& values,
                             int keptWidth) {
  TReadoutLayout layout;
  for (const std::string_view label : kReadoutLabels)
    layout.LabelWidth = std::max(layout.LabelWidth, Width(measure, label));
  layout.EqualsWidth = Width(measure, kReadoutEquals);
  int widest = 0;
  for (const std::string& text : values) widest = std::max(widest, Width(measure, text));
  layout.LineHeight = int(std::lround(measure.LineHeight()));
  layout.TextTop = kReadoutPadding + 1;
  layout.LabelLeft = kReadoutPadding + 1;
  layout.ValueLeft = layout.LabelLeft + layout.LabelWidth + layout.EqualsWidth;
  layout.Width = layout.LabelWidth + layout.EqualsWidth + widest + 2 * (kReadoutPadding + 1);
  // With a "0" 8 pixels wide the slack is 24: a box of 200 stays when 180 is needed, but shrinks
  // to 170 when 170 is needed. The default keptWidth of 0 never passes the first test, as frame
  // and padding alone take 10.
  if (keptWidth >= layout.Width &&
      keptWidth - layout.Width <= kReadoutSlackDigits * Width(measure, "0"))
    layout.Width = keptWidth;
  layout.Height = 4 * layout.LineHeight + 2 * (kReadoutPadding + 1);
  return layout;
}

TPixelPoint ReadoutPlace(const TPixelRect& plot, int boxWidth, double pointerX) {
  const int top = int(plot.Top) + kReadoutInset;
  // For a plot with Left 50 and Width 600, a pointer at 400 puts a 180-pixel box at x = 54. At
  // exactly 350, the middle, the box goes right, to 650 - 4 - 180 = 466.
  if (pointerX > plot.Left + plot.Width / 2) return {int(plot.Left) + kReadoutInset, top};
  return {int(plot.Left + plot.Width) - kReadoutInset - boxWidth, top};
}

std::vector<TReadoutMark> ReadoutMarks(const TPlotView& view, const TPixelRect& plot, double x,
                                       const TPointValues& values) {
  std::vector<TReadoutMark> marks;
  const std::optional<Extended>* curves[2] = {&values.F, &values.P};
  for (int curve = 0; curve < 2; ++curve) {
    if (!*curves[curve]) continue;
    const double y = double(**curves[curve]);
    // A finite Extended can exceed the double range and become infinite here; it then gets no
    // mark.
    if (!std::isfinite(y)) continue;
    const TPlotPoint centre = view.PixelAt({x, y}, plot);
    if (centre.Y >= plot.Top && centre.Y <= plot.Bottom()) marks.push_back({curve, centre});
  }
  return marks;
}

}  // namespace msapprox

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

std::array<std::string, 2> WidestReadoutValues(std::string_view decimalSeparator) {
  const std::string point(decimalSeparator);
  return {"-0" + point + "000888888888888888", "-8" + point + "88888888888888E-4951"};
}

TReadoutLayout LayOutReadout(const TTextMeasure& measure, std::string_view decimalSeparator) {
  TReadoutLayout layout;
  for (const std::string_view label : kReadoutLabels)
    layout.LabelWidth = std::max(layout.LabelWidth, Width(measure, label));
  layout.EqualsWidth = Width(measure, kReadoutEquals);
  int values = Width(measure, kReadoutMissing);
  for (const std::string& text : WidestReadoutValues(decimalSeparator))
    values = std::max(values, Width(measure, text));
  layout.LineHeight = int(std::lround(measure.LineHeight()));
  layout.TextTop = kReadoutPadding + 1;
  layout.LabelLeft = kReadoutPadding + 1;
  layout.ValueLeft = layout.LabelLeft + layout.LabelWidth + layout.EqualsWidth;
  layout.Width = layout.LabelWidth + layout.EqualsWidth + values + 2 * (kReadoutPadding + 1);
  layout.Height = 4 * layout.LineHeight + 2 * (kReadoutPadding + 1);
  return layout;
}

TPixelPoint ReadoutPlace(const TPixelRect& plot, int boxWidth) {
  return {int(plot.Left + plot.Width) - kReadoutInset - boxWidth, int(plot.Top) + kReadoutInset};
}

}  // namespace msapprox

#pragma once

#include <string_view>

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLocale>

#include "display/AxisTicks.h"
#include "display/TextMeasure.h"

// The chart's Qt side as the display layer takes it: a font's metrics as its text measure, a
// locale's separators for the axis labels.

// In fractional pixels, as Qt Charts lays out and the axis labels are placed.
class TFontMeasure : public msapprox::TTextMeasure {
 public:
  explicit TFontMeasure(const QFont& font) : metrics_(font) {}
  double TextWidth(std::string_view text) const override;
  double LineHeight() const override { return metrics_.height(); }
  double AverageCharWidth() const override { return metrics_.averageCharWidth(); }

 private:
  QFontMetricsF metrics_;
};

// In whole pixels, as a widget draws its texts in rectangles of whole pixels.
class TWholePixelFontMeasure : public msapprox::TTextMeasure {
 public:
  explicit TWholePixelFontMeasure(const QFont& font) : metrics_(font) {}
  double TextWidth(std::string_view text) const override;
  double LineHeight() const override { return metrics_.height(); }
  double AverageCharWidth() const override { return metrics_.averageCharWidth(); }

 private:
  QFontMetrics metrics_;
};

// The locale's decimal separator ("." where it gives none) and group separator.
msapprox::TNumberSeparators LabelSeparators(const QLocale& locale);

inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

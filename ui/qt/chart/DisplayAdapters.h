#pragma once

#include <string_view>

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLocale>
#include <QString>

#include "display/AxisTicks.h"
#include "display/TextMeasure.h"

// The chart's Qt side as the display layer takes it: a font's metrics as its text measure, a
// locale's separators for the axis labels.

inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Metrics is QFontMetricsF (fractional pixels, as Qt Charts lays out and the axis labels are
// placed) or QFontMetrics (whole pixels, as a widget draws its texts in rectangles of whole
// pixels).
template <class Metrics>
class TFontMetricsMeasure : public msapprox::TTextMeasure {
 public:
  explicit TFontMetricsMeasure(const QFont& font) : metrics_(font) {}
  double TextWidth(std::string_view text) const override {
    return metrics_.horizontalAdvance(FromUtf8(text));
  }
  double LineHeight() const override { return metrics_.height(); }
  double AverageCharWidth() const override { return metrics_.averageCharWidth(); }

 private:
  Metrics metrics_;
};
using TFontMeasure = TFontMetricsMeasure<QFontMetricsF>;
using TWholePixelFontMeasure = TFontMetricsMeasure<QFontMetrics>;

// The locale's decimal separator ("." where it gives none) and group separator.
msapprox::TNumberSeparators LabelSeparators(const QLocale& locale);

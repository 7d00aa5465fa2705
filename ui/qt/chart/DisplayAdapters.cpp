#include "ui/qt/chart/DisplayAdapters.h"

double TFontMeasure::TextWidth(std::string_view text) const {
  return metrics_.horizontalAdvance(FromUtf8(text));
}

double TWholePixelFontMeasure::TextWidth(std::string_view text) const {
  return metrics_.horizontalAdvance(FromUtf8(text));
}

msapprox::TNumberSeparators LabelSeparators(const QLocale& locale) {
  return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

/*
 * Derives two text settings from a given locale, each with a fallback, and keeps no state.
 */
#include "ui/qt/common/LocaleSettings.h"

std::string DecimalSeparator(const QLocale& locale) {
  const QString separator = locale.decimalPoint();
  return separator.isEmpty() ? std::string(".") : separator.toStdString();
}

Qt::LayoutDirection ReadingOrder(const QLocale& locale) {
  return locale.textDirection() == Qt::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
}

/*
 * Hands the locale's separators to the display layer as UTF-8.
 */
#include "ui/qt/chart/DisplayAdapters.h"

msapprox::TNumberSeparators LabelSeparators(const QLocale& locale) {
  return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

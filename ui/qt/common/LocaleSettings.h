#pragma once

#include <string>

#include <QLocale>

// The decimal separator of a locale as UTF-8, "." when the locale gives none. The error field
// writes its figure with it; the input fields always take a point.
std::string DecimalSeparator(const QLocale& locale);

// Right to left where the locale writes right to left, left to right everywhere else. Only the
// reading order of texts follows it: positions and alignment stay as designed.
Qt::LayoutDirection ReadingOrder(const QLocale& locale);

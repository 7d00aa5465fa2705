#pragma once

#include <QString>

class QLocale;

namespace msapprox {

// An axis label in the "#,##0.###" style: the value rounded half away from zero to three
// decimals (from its shortest round-trip decimal form, so 0.0625 reads 0.063), the integer digits
// in groups of three joined by the locale's group separator, at least one integer digit, and the
// locale's decimal separator followed by the decimals that are not trailing zeros. A value that
// rounds to zero reads "0", without a sign. Digits are ASCII, the sign is "-" ("." stands in for
// a locale without a decimal separator). Examples under en_US: 0.25, 1, 1,234.5.
QString AxisLabelText(double value, const QLocale& locale);

// Where an axis over [lo, hi] (lo < hi) carries its labelled ticks: at the multiples of step
// within the range; the labels of such multiples need `decimals` decimals (0 to 3).
struct TAxisTicks {
  double step = 1;
  int decimals = 0;
  // The first multiple of step that is not below lo.
  double first = 0;
};

// The smallest step of the form 1, 2 or 5 times a power of ten that puts at most maxTicks ticks
// on [lo, hi], and never a step below 0.001 (the labels show three decimals, so a smaller step
// would repeat labels) or below 16 units in the last place of the range's largest magnitude (so
// that adding the step always moves to the next tick). maxTicks below 2 counts as 2.
TAxisTicks ChooseAxisTicks(double lo, double hi, int maxTicks);

}  // namespace msapprox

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

// A tick label in the style of the error field's scientific form, for axes the "#,##0.###"
// style cannot label: the mantissa with the digits from the value's first down to the last one
// of the tick step (trailing zeros dropped) and the locale's decimal separator, "E", then the
// exponent, "-" before a negative one and no sign before a positive one. Examples under en_US
// with a step of 5e299: -1E300, 5E299, 0 (a value within a billionth of the step of zero).
QString ScientificLabelText(double value, double step, const QLocale& locale);

// Where an axis over [lo, hi] (lo < hi) carries its labelled ticks: at the multiples of step
// within the range, labelled in one of two forms.
struct TAxisTicks {
  double step = 1;
  // The "#,##0.###" style: the labels of such multiples need `decimals` decimals (0 to 3).
  int decimals = 0;
  // The first multiple of step that is not below lo.
  double first = 0;
  // The scientific form instead (ScientificLabelText).
  bool scientific = false;
};

// The smallest step of the form 1, 2 or 5 times a power of ten that puts at most maxTicks ticks
// on [lo, hi], never below 16 units in the last place of the range's largest magnitude (so that
// adding the step always moves to the next tick). maxTicks below 2 counts as 2.
// The labels keep the "#,##0.###" style, with a step of at least 0.001 (three decimals tell the
// ticks apart), unless that leaves fewer than two ticks on the range where a finer step gives
// more (on [0, 1e-300] it would label 0 alone), or the range reaches 1e16 (where doubles stop
// holding every integer and the grouped digits pass 20 characters); then they take the
// scientific form with the finer step.
TAxisTicks ChooseAxisTicks(double lo, double hi, int maxTicks);

// The label of a tick value in the form the ticks take.
QString TickLabelText(double value, const TAxisTicks& ticks, const QLocale& locale);

}  // namespace msapprox

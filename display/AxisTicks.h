#pragma once

// The chart's axis labels are written here rather than by a toolkit's number format: the
// "#,##0.###" style (three decimals, grouped digits) and the scientific form of the error field
// exist in neither Qt's printf-style axis formats nor the Windows number formats.

#include <string>
#include <string_view>
#include <vector>

namespace msapprox {

// The separators of the user's regional settings that the labels use, in UTF-8. An empty decimal
// separator stands for "." (a locale without one); an empty group separator groups nothing.
struct TNumberSeparators {
  std::string Decimal = ".";
  std::string Group = ",";
  bool operator==(const TNumberSeparators&) const = default;
};

// An axis label in the "#,##0.###" style: the value rounded half away from zero to three
// decimals (from its shortest round-trip decimal form, so 0.0625 reads 0.063), the integer digits
// in groups of three joined by the group separator, at least one integer digit, and the decimal
// separator followed by the decimals that are not trailing zeros. A value that rounds to zero
// reads "0", without a sign. Digits are ASCII, the sign is "-". Examples with "." and ",": 0.25,
// 1, 1,234.5.
std::string AxisLabelText(double value, const TNumberSeparators& separators);

// A tick label in the style of the error field's scientific form, for axes the "#,##0.###"
// style cannot label: the mantissa with the digits from the value's first down to the last one
// of the tick step (trailing zeros dropped) and the decimal separator, "E", then the exponent,
// "-" before a negative one and no sign before a positive one. Examples with a step of 5e299:
// -1E300, 5E299, 0 (a value within a billionth of the step of zero).
std::string ScientificLabelText(double value, double step, const TNumberSeparators& separators);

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
  bool operator==(const TAxisTicks&) const = default;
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
std::string TickLabelText(double value, const TAxisTicks& ticks,
                          const TNumberSeparators& separators);

// The tick values within [lo, hi]: from `first` by repeated addition of the step, as a chart's
// grid steps (so that labels and grid lines fall on the same values), at most 1000 of them.
std::vector<double> TickValues(double lo, double hi, const TAxisTicks& ticks);

// A left-axis label broken into lines at every space character (U+0020; a locale that groups
// with a plain space has its grouped labels drawn one group a line).
std::vector<std::string> LabelLines(std::string_view text);

}  // namespace msapprox

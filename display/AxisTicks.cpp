#include "display/AxisTicks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace msapprox {

namespace {

// Adds one unit in the last place to a string of decimal digits; a carry out of the first digit
// makes the string one digit longer.
void IncrementDigits(std::string& digits) {
  auto i = digits.size();
  while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
  if (i == 0) {
    digits.insert(digits.begin(), '1');
  } else {
    ++digits[i - 1];
  }
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "nan";
  return value < 0 ? "-inf" : "inf";
}

const std::string& DecimalOf(const TNumberSeparators& separators) {
  static const std::string point = ".";
  return separators.Decimal.empty() ? point : separators.Decimal;
}

}  // namespace

std::string AxisLabelText(double value, const TNumberSeparators& separators) {
  if (!std::isfinite(value)) return NonFiniteText(value);

  // The shortest decimal form that reads back as the same double, in fixed notation: at most 309
  // integer digits (the largest double) or 324 decimals (the smallest subnormal).
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
  const std::string text(buffer, result.ptr);
  const auto point = text.find('.');
  std::string integer = text.substr(0, point);
  std::string decimals = point == std::string::npos ? std::string() : text.substr(point + 1);

  // Three decimals, half away from zero.
  if (decimals.size() > 3) {
    const bool roundUp = decimals[3] >= '5';
    decimals.resize(3);
    if (roundUp) {
      std::string digits = integer + decimals;
      IncrementDigits(digits);
      integer = digits.substr(0, digits.size() - 3);
      decimals = digits.substr(digits.size() - 3);
    }
  }
  while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
  const bool zero = decimals.empty() && integer.find_first_not_of('0') == std::string::npos;
  if (zero) return "0";

  std::string label;
  label.reserve(integer.size() * (1 + separators.Group.size()) + decimals.size() + 8);
  if (value < 0) label += '-';
  for (std::size_t i = 0; i < integer.size(); ++i) {
    if (i > 0 && (integer.size() - i) % 3 == 0) label += separators.Group;
    label += integer[i];
  }
  if (!decimals.empty()) {
    label += DecimalOf(separators);
    label += decimals;
  }
  return label;
}

namespace {

// The double nearest m x 10^k, read from its decimal form (infinity beyond the double range, 0
// below it): 5 * 1e-67 is not the double nearest 5e-67, and labels with the digits of such a step
// read 6.25005000000000001E-62.
double DecimalValue(int m, int k) {
  const std::string text = std::to_string(m) + "e" + std::to_string(k);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) return k > 0 ? HUGE_VAL : 0.0;
  return value;
}

// The step of the form 1, 2 or 5 times 10^k nearest above raw, with the decimals its multiples
// need in the "#,##0.###" style; raw itself where no such step is finite.
TAxisTicks NiceStep(double raw) {
  TAxisTicks ticks;
  ticks.step = raw;
  ticks.decimals = 0;
  // From the power just below raw upwards; each candidate the double nearest to it.
  const int k0 = int(std::floor(std::log10(raw))) - 1;
  for (int k = k0; k <= k0 + 2; ++k) {
    for (const int m : {1, 2, 5}) {
      const double candidate = DecimalValue(m, k);
      if (std::isfinite(candidate) && candidate >= raw) {
        ticks.step = candidate;
        ticks.decimals = std::clamp(-k, 0, 3);
        return ticks;
      }
    }
  }
  return ticks;
}

TAxisTicks TicksWithStep(double lo, double raw) {
  TAxisTicks ticks = NiceStep(raw);
  // The first multiple of the step not below lo. Quotient and product round, so the result may
  // be a step too high (lo = -1 and a step of 1e-9 give -0.999999999) or fall just below lo,
  // which is then the multiple itself.
  ticks.first = std::ceil(lo / ticks.step) * ticks.step;
  if (ticks.first - ticks.step >= lo) ticks.first -= ticks.step;
  if (ticks.first < lo)
    ticks.first = lo - ticks.first < ticks.step * 1e-6 ? lo : ticks.first + ticks.step;
  if (!std::isfinite(ticks.first)) ticks.first = lo;
  return ticks;
}

int TickCount(const TAxisTicks& ticks, double hi) {
  int count = 0;
  for (double v = ticks.first; v <= hi && count < 1000; v += ticks.step) ++count;
  return count;
}

// The decimal exponent and the number of significant digits of a value's shortest form.
struct TDecimal {
  int exponent = 0;
  int digits = 1;
};
TDecimal Decimal(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific);
  const std::string text(buffer, result.ptr);
  const auto e = text.find('e');
  TDecimal decimal;
  decimal.exponent = std::stoi(text.substr(e + 1));
  decimal.digits = int(
      std::count_if(text.begin(), text.begin() + e, [](char c) { return c >= '0' && c <= '9'; }));
  return decimal;
}

// The ticks in the "#,##0.###" style or the scientific form, as ChooseAxisTicks describes them;
// for offsets (short labels, where ticks matter more than the style) the scientific form wherever
// three decimals would make the step coarser than the budget asks.
TAxisTicks PlainTicks(double lo, double hi, int maxTicks, bool offsets = false) {
  const double magnitude = std::max(std::fabs(lo), std::fabs(hi));
  const double ulp = std::nextafter(magnitude, std::numeric_limits<double>::infinity()) - magnitude;
  // Among subnormals additions are exact, so one unit in the last place is step enough: [0,
  // 5e-324] gets its two ticks.
  const double finest = magnitude < std::numeric_limits<double>::min() ? ulp : 16 * ulp;
  const double span = hi - lo;
  const double wanted = std::isfinite(span) && span > 0 ? span / (maxTicks - 1) : finest;

  const TAxisTicks grouped = TicksWithStep(lo, std::max({wanted, finest, 0.001}));
  TAxisTicks scientific = TicksWithStep(lo, std::max(wanted, finest));
  scientific.scientific = true;
  if (magnitude >= 1e16 || (offsets && grouped.step > scientific.step)) return scientific;
  const int groupedTicks = TickCount(grouped, hi);
  return groupedTicks < 2 && TickCount(scientific, hi) > groupedTicks ? scientific : grouped;
}

// The value of [lo, hi] with the fewest significant digits (the one nearest the middle among
// them), and the exponent of its last digit. At 17 digits the middle itself is found.
struct TShortest {
  double value = 0;
  int exponent = 0;
};
TShortest ShortestBetween(double lo, double hi) {
  const double middle = lo + (hi - lo) / 2;
  TShortest shortest{middle, 0};
  for (int digits = 1; digits <= 17; ++digits) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, middle,
                                      std::chars_format::scientific, digits - 1);
    double value = 0;
    std::from_chars(buffer, result.ptr, value);
    if (value >= lo && value <= hi) {
      const std::string text(buffer, result.ptr);
      shortest = {value, std::stoi(text.substr(text.find('e') + 1)) - (digits - 1)};
      break;
    }
  }
  return shortest;
}

// The offset form's label of the tick at base.
std::string BaseLabelText(const TAxisTicks& ticks, const TNumberSeparators& separators) {
  if (std::fabs(ticks.base) < 1e16 && ticks.baseExponent >= -3)
    return AxisLabelText(ticks.base, separators);
  return ScientificLabelText(ticks.base, DecimalValue(1, ticks.baseExponent), separators);
}

// The offset form's label of the tick `offset` away from base.
std::string OffsetLabelText(double offset, const TAxisTicks& ticks,
                            const TNumberSeparators& separators) {
  if (std::fabs(offset) <= ticks.step * 1e-9) return BaseLabelText(ticks, separators);
  const double size = std::fabs(offset);
  return (offset < 0 ? "-" : "+") + (ticks.scientific
                                         ? ScientificLabelText(size, ticks.step, separators)
                                         : AxisLabelText(size, separators));
}

// Calls visit(distance from lo, value) for each tick within [lo, hi], at most 1000; in the offset
// form the value is the tick's offset from base, each offset a multiple of the step from the
// first rather than a sum, so that it keeps the step's digits.
template <class Visit>
void ForEachTick(double lo, double hi, const TAxisTicks& ticks, Visit visit) {
  if (!(ticks.step > 0)) return;
  int count = 0;
  if (!ticks.offset) {
    for (double v = ticks.first; v <= hi && count < 1000; v += ticks.step) {
      if (v >= lo) {
        visit(v - lo, v);
        ++count;
      }
    }
    return;
  }
  // Both exact: base lies in the range, and the range is narrow beside its magnitude.
  const double baseFromLo = ticks.base - lo, hiFromBase = hi - ticks.base;
  for (int i = 0; count < 1000; ++i) {
    const double offset = ticks.first + i * ticks.step;
    if (offset > hiFromBase) break;
    if (offset >= -baseFromLo) {
      visit(baseFromLo + offset, offset);
      ++count;
    }
  }
}

}  // namespace

TAxisTicks ChooseAxisTicks(double lo, double hi, int maxTicks) {
  maxTicks = std::max(maxTicks, 2);
  const TAxisTicks plain = PlainTicks(lo, hi, maxTicks);
  const double magnitude = std::max(std::fabs(lo), std::fabs(hi));
  if (!(magnitude > 0) || !std::isfinite(hi - lo)) return plain;
  // The digits from the largest magnitude down to the step the budget asks for.
  const double wanted = (hi - lo) / (maxTicks - 1);
  if (!(wanted > 0) ||
      Decimal(magnitude).exponent - Decimal(wanted).exponent + 1 <= kMaxLabelDigits)
    return plain;

  const TShortest base = ShortestBetween(lo, hi);
  TAxisTicks ticks = PlainTicks(lo - base.value, hi - base.value, maxTicks, true);
  ticks.offset = true;
  ticks.base = base.value;
  ticks.baseExponent = base.exponent;
  return ticks;
}

std::string ScientificLabelText(double value, double step, const TNumberSeparators& separators) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (std::fabs(value) <= std::fabs(step) * 1e-9) return "0";
  const TDecimal ofStep = Decimal(step);
  const int digits = std::clamp(Decimal(value).exponent - ofStep.exponent + ofStep.digits, 1, 17);

  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::scientific, digits - 1);
  const std::string text(buffer, result.ptr);
  const auto e = text.find('e');
  std::string mantissa = text.substr(0, e);
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  const int exponent = std::stoi(text.substr(e + 1));

  std::string label;
  const auto point = mantissa.find('.');
  if (point == std::string::npos) {
    label = mantissa;
  } else {
    label = mantissa.substr(0, point) + DecimalOf(separators) + mantissa.substr(point + 1);
  }
  return label + 'E' + std::to_string(exponent);
}

std::string TickLabelText(double value, const TAxisTicks& ticks,
                          const TNumberSeparators& separators) {
  if (ticks.offset) return OffsetLabelText(value - ticks.base, ticks, separators);
  return ticks.scientific ? ScientificLabelText(value, ticks.step, separators)
                          : AxisLabelText(value, separators);
}

std::vector<double> TickValues(double lo, double hi, const TAxisTicks& ticks) {
  std::vector<double> values;
  ForEachTick(lo, hi, ticks,
              [&](double, double v) { values.push_back(ticks.offset ? ticks.base + v : v); });
  return values;
}

std::vector<double> TickOffsets(double lo, double hi, const TAxisTicks& ticks) {
  std::vector<double> offsets;
  ForEachTick(lo, hi, ticks, [&](double fromLo, double) { offsets.push_back(fromLo); });
  return offsets;
}

std::vector<std::string> TickLabelTexts(double lo, double hi, const TAxisTicks& ticks,
                                        const TNumberSeparators& separators) {
  std::vector<std::string> labels;
  ForEachTick(lo, hi, ticks, [&](double, double v) {
    labels.push_back(ticks.offset ? OffsetLabelText(v, ticks, separators)
                                  : TickLabelText(v, ticks, separators));
  });
  return labels;
}

std::vector<std::string> LabelLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t space; (space = text.find(' ', start)) != std::string_view::npos;
       start = space + 1)
    lines.emplace_back(text.substr(start, space - start));
  lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace msapprox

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

// The double nearest 10^k (infinity beyond the double range, 0 below it).
double PowerOfTen(int k) {
  const std::string text = "1e" + std::to_string(k);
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
  // From the power just below raw upwards; each power the double nearest to it, read from its
  // decimal form (1 / 10^301 is not the double nearest 1e-301, and its multiples would be
  // labelled 4.99999999999999E-301).
  const int k0 = int(std::floor(std::log10(raw))) - 1;
  for (int k = k0; k <= k0 + 2; ++k) {
    const double power = PowerOfTen(k);
    for (const double m : {1.0, 2.0, 5.0}) {
      const double candidate = m * power;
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

}  // namespace

TAxisTicks ChooseAxisTicks(double lo, double hi, int maxTicks) {
  maxTicks = std::max(maxTicks, 2);
  const double magnitude = std::max(std::fabs(lo), std::fabs(hi));
  const double ulp = std::nextafter(magnitude, std::numeric_limits<double>::infinity()) - magnitude;
  const double finest = 16 * ulp;
  const double span = hi - lo;
  const double wanted = std::isfinite(span) && span > 0 ? span / (maxTicks - 1) : finest;

  const TAxisTicks grouped = TicksWithStep(lo, std::max({wanted, finest, 0.001}));
  TAxisTicks scientific = TicksWithStep(lo, std::max(wanted, finest));
  scientific.scientific = true;
  if (magnitude >= 1e16) return scientific;
  const int groupedTicks = TickCount(grouped, hi);
  return groupedTicks < 2 && TickCount(scientific, hi) > groupedTicks ? scientific : grouped;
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
  return ticks.scientific ? ScientificLabelText(value, ticks.step, separators)
                          : AxisLabelText(value, separators);
}

std::vector<double> TickValues(double lo, double hi, const TAxisTicks& ticks) {
  std::vector<double> values;
  if (!(ticks.step > 0)) return values;
  for (double v = ticks.first; v <= hi && values.size() < 1000; v += ticks.step) {
    if (v >= lo) values.push_back(v);
  }
  return values;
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

#include "AxisLabelFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include <QLocale>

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

}  // namespace

QString AxisLabelText(double value, const QLocale& locale) {
  if (!std::isfinite(value)) return locale.toString(value);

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
  if (zero) return QStringLiteral("0");

  const QString group = locale.groupSeparator();
  QString decimalPoint = locale.decimalPoint();
  if (decimalPoint.isEmpty()) decimalPoint = QStringLiteral(".");

  QString label;
  label.reserve(int(integer.size() * 2 + decimals.size() + 2));
  if (value < 0) label += QLatin1Char('-');
  for (std::size_t i = 0; i < integer.size(); ++i) {
    if (i > 0 && (integer.size() - i) % 3 == 0) label += group;
    label += QLatin1Char(integer[i]);
  }
  if (!decimals.empty()) {
    label += decimalPoint;
    label += QLatin1String(decimals.data(), qsizetype(decimals.size()));
  }
  return label;
}

TAxisTicks ChooseAxisTicks(double lo, double hi, int maxTicks) {
  maxTicks = std::max(maxTicks, 2);
  const double magnitude = std::max(std::fabs(lo), std::fabs(hi));
  const double ulp = std::nextafter(magnitude, std::numeric_limits<double>::infinity()) - magnitude;
  const double smallest = std::max(0.001, 16 * ulp);
  const double span = hi - lo;
  const double wanted = std::isfinite(span) && span > 0 ? span / (maxTicks - 1) : smallest;
  const double raw = std::max(wanted, smallest);

  TAxisTicks ticks;
  ticks.step = raw;
  ticks.decimals = 0;
  // 1, 2 or 5 times 10^k, from the power just below raw upwards; 10^k for negative k as 1/10^-k,
  // so that 0.001, 0.01, 0.1 are the doubles nearest to them.
  const int k0 = int(std::floor(std::log10(raw))) - 1;
  bool found = false;
  for (int k = k0; k <= k0 + 2 && !found; ++k) {
    const double power = k >= 0 ? std::pow(10.0, k) : 1.0 / std::pow(10.0, -k);
    for (const double m : {1.0, 2.0, 5.0}) {
      const double candidate = m * power;
      if (std::isfinite(candidate) && candidate >= raw) {
        ticks.step = candidate;
        ticks.decimals = std::clamp(-k, 0, 3);
        found = true;
        break;
      }
    }
  }

  ticks.first = std::ceil(lo / ticks.step) * ticks.step;
  if (ticks.first < lo) ticks.first += ticks.step;
  if (!std::isfinite(ticks.first)) ticks.first = lo;
  return ticks;
}

}  // namespace msapprox

/*
 * Settles NaN, infinity and zero first, then sets the separator after the first digit that
 * SignificantDigits returns and appends the exponent.
 */
#include "input/ScientificText.h"

#include <cmath>

#include "input/DecimalDigits.h"

namespace msapprox {

std::string ScientificText(Extended x, int digits, std::string_view separator) {
  if (std::isnan(x)) return "NAN";
  std::string text = std::signbit(x) ? "-" : "";
  const Extended magnitude = std::fabs(x);
  if (std::isinf(magnitude)) return text + "INF";
  if (magnitude == 0) return text + "0";

  const TDecimalDigits decimal = SignificantDigits(magnitude, digits);
  text += decimal.Digits[0];
  text += separator;
  text += decimal.Digits.substr(1);
  text += 'E';
  // Exponent belongs to the form 0.d1d2..., so d1.d2... needs one less: 1 has Exponent 1 and gives
  // E0.
  const int exponent = decimal.Exponent - 1;
  if (exponent < 0) text += '-';
  text += std::to_string(exponent < 0 ? -exponent : exponent);
  return text;
}

}  // namespace msapprox

/*
 * Formats an extended-precision figure as text with at most 15 significant digits and a separator
 * the caller chooses. The digits are rounded twice, exactly to 18 and then to 15, and the decimal
 * exponent decides between plain and E notation. NaN, infinities and magnitudes below the smallest
 * normal number return early, so the digit code sees only finite positive values.
 */
#include "input/ErrorText.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "input/DecimalDigits.h"

namespace msapprox {

namespace {

constexpr int kGeneralDigits = 15;
// The digits the conversion takes from the figure before rounding to 15.
constexpr int kConvertedDigits = 18;

// Rounds 18 digits half up to 15 and drops trailing zeros.
TDecimalDigits RoundToGeneralDigits(TDecimalDigits decimal) {
  std::string& digits = decimal.Digits;
  // Only the 16th digit decides, after the first rounding: a tail of 4999 has already become 500
  // and so rounds up.
  const bool roundUp = digits[kGeneralDigits] >= '5';
  digits.resize(kGeneralDigits);
  if (roundUp) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {  // all nines: 10^E becomes 0.1 * 10^(E + 1)
      digits[0] = '1';
      decimal.Exponent += 1;
    } else {
      digits[i - 1] += 1;
    }
  }
  const std::size_t last = digits.find_last_not_of('0');
  digits.resize(last + 1);
  return decimal;
}

}  // namespace

std::string ErrorText(Extended figure, char decimalSeparator) {
  return ErrorText(figure, std::string_view(&decimalSeparator, 1));
}

std::string ErrorText(Extended figure, std::string_view separator) {
  if (std::isnan(figure)) return "NAN";
  std::string text = std::signbit(figure) && figure != 0 ? "-" : "";
  const Extended magnitude = std::fabs(figure);
  if (std::isinf(magnitude)) return text + "INF";
  if (magnitude < LDBL_MIN) return "0";

  const TDecimalDigits decimal =
      RoundToGeneralDigits(SignificantDigits(magnitude, kConvertedDigits));
  const std::string& digits = decimal.Digits;
  const int e = decimal.Exponent;
  const auto count = static_cast<int>(digits.size());
  // The value is 0.digits * 10^e, so 0.0001 has e = -3 and stays plain, while 0.00001 gives 1E-5
  // and 10^15, with e = 16, gives 1E15.
  if (e >= -3 && e <= kGeneralDigits) {
    if (e > 0) {
      text += digits.substr(0, static_cast<std::size_t>(std::min(e, count)));
      // Restores dropped zeros: 1200 is held as "12" with e = 4.
      if (count < e) text.append(static_cast<std::size_t>(e - count), '0');
      if (count > e) {
        text += separator;
        text += digits.substr(static_cast<std::size_t>(e));
      }
    } else {
      text += '0';
      text += separator;
      text.append(static_cast<std::size_t>(-e), '0');
      text += digits;
    }
    return text;
  }
  text += digits[0];
  if (count > 1) {
    text += separator;
    text += digits.substr(1);
  }
  text += 'E';
  const int exponent = e - 1;
  if (exponent < 0) text += '-';
  text += std::to_string(exponent < 0 ? -exponent : exponent);
  return text;
}

}  // namespace msapprox

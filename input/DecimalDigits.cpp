#include "input/DecimalDigits.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace msapprox {

namespace {

// A non-negative integer in base 10^9, least significant limb first.
class TDecimalInteger {
 public:
  explicit TDecimalInteger(std::uint64_t value) {
    do {
      limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
      value /= kBase;
    } while (value != 0);
  }

  // Multiplies by base^count, in chunks of base^k below 2^33 so that a limb (below 2^30) times
  // the chunk plus the carry fits 64 bits.
  void MultiplyByPower(std::uint64_t base, int count) {
    while (count > 0) {
      std::uint64_t chunk = 1;
      for (; count > 0 && chunk * base < (std::uint64_t{1} << 33); --count) chunk *= base;
      Multiply(chunk);
    }
  }

  std::string ToString() const {
    std::string text = std::to_string(limbs_.back());
    for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
      std::string limb = std::to_string(limbs_[i]);
      text.append(9 - limb.size(), '0');
      text += limb;
    }
    return text;
  }

 private:
  static constexpr std::uint64_t kBase = 1000000000;

  void Multiply(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = limb * factor + carry;
      limb = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    while (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
      carry /= kBase;
    }
  }

  std::vector<std::uint32_t> limbs_;
};

// Exact decimal expansion of x = m * 2^e: the digits of m * 2^e (e >= 0) or of m * 5^-e
// (e < 0, the value being that integer times 10^e).
TDecimalDigits ExactDigits(Extended x) {
  int binaryExponent = 0;
  const Extended fraction = std::frexp(x, &binaryExponent);  // x = fraction * 2^binaryExponent
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  binaryExponent -= 64;
  TDecimalInteger integer(significand);
  int decimalShift = 0;
  if (binaryExponent >= 0) {
    integer.MultiplyByPower(2, binaryExponent);
  } else {
    integer.MultiplyByPower(5, -binaryExponent);
    decimalShift = binaryExponent;
  }
  TDecimalDigits result;
  result.Digits = integer.ToString();
  result.Exponent = static_cast<int>(result.Digits.size()) + decimalShift;
  return result;
}

}  // namespace

TDecimalDigits SignificantDigits(Extended x, int count) {
  TDecimalDigits exact = ExactDigits(x);
  std::string& digits = exact.Digits;
  const auto keep = static_cast<std::size_t>(count);
  if (digits.size() <= keep) {
    digits.append(keep - digits.size(), '0');
    return exact;
  }
  bool roundUp = digits[keep] > '5';
  if (digits[keep] == '5') {
    const bool beyondHalf = digits.find_first_not_of('0', keep + 1) != std::string::npos;
    roundUp = beyondHalf || (digits[keep - 1] - '0') % 2 == 1;
  }
  digits.resize(keep);
  if (roundUp) {
    std::size_t i = keep;
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {  // all nines: 10^E becomes 0.1 * 10^(E + 1)
      digits[0] = '1';
      exact.Exponent += 1;
    } else {
      digits[i - 1] += 1;
    }
  }
  return exact;
}

}  // namespace msapprox

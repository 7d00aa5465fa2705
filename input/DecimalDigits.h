#pragma once

#include <string>

#include "engine/Extended.h"

namespace msapprox {

// A positive number as 0.Digits * 10^Exponent, Digits[0] != '0'.
struct TDecimalDigits {
  std::string Digits;
  int Exponent = 0;
};

// The first `count` significant decimal digits of a finite x > 0, rounded to nearest with ties to
// even from its exact decimal expansion (an 80-bit value is m * 2^e with a 64-bit m, so the
// expansion is finite; it is formed with integers, not with the C library). Trailing zeros are
// kept, so Digits has exactly `count` characters.
TDecimalDigits SignificantDigits(Extended x, int count);

}  // namespace msapprox

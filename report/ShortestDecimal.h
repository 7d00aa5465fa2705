#pragma once

#include <string>

#include "engine/Extended.h"

namespace msapprox {

// An extended value as the shortest decimal text that reads back as the same 80-bit value:
// "0.1", "-0.33333333333333333334", "1e+20", "1.5e-300", "0", "-0" (std::to_chars, shortest
// round trip, whichever of the fixed and the scientific form is shorter). The decimal separator
// is a point in every locale; "inf", "-inf" and "nan" for those values. strtold reads it back
// exactly under the C locale; under a locale with a decimal comma, strtold stops at the point,
// so a reader there either replaces the point with localeconv()->decimal_point first or reads it
// with a locale-free reader (strtold_l with a C locale, std::from_chars where it reads 80 bits).
std::string ShortestDecimal(Extended x);

}  // namespace msapprox

#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Extended.h"

namespace msapprox {

struct TRealConversion {
  Extended Value;
  bool Ok;
};

struct TIntConversion {
  std::int32_t Value;
  bool Ok;
};

// Reads a real number: blanks (spaces only), an optional sign, digits, optionally "." and more
// digits, optionally "E"/"e" with an optional sign and at least one digit, and nothing after. The
// point is the only decimal separator. A text without any mantissa digit (".", "-.", "e5") reads
// as zero.
//
// The mantissa digits, those after the point included, are accumulated in extended precision as
// number * 10 + digit. With p = exponent - (digits after the point), the number is multiplied
// (p > 0) or divided (p < 0) by 10^(p mod 32), 10^(32 ((p div 32) mod 16)) and 10^(512 (p div 512))
// in that order; for |p| >= 5120 a non-zero number becomes infinity (p > 0) or zero (p < 0)
// without a fault. Up to 19 significant digits and |p| <= 27 this is the correctly rounded value.
//
// On failure Value is the number accumulated from the digits read before the failing character,
// without scaling or sign. Throws FloatingPointFault(Overflow) when the accumulated number or a
// scaled value leaves the extended range. Runs under its own FpuEnvironment.
TRealConversion TextToReal(std::string_view text);

// Reads a 32-bit whole number: blanks (spaces only), an optional sign, then either a hexadecimal
// number after "$", "x", "X", "0x" or "0X" (at most eight significant digits, the 32 bits read as
// a signed number, negated by a leading "-") or decimal digits whose signed value lies in the
// 32-bit range; nothing may follow.
//
// On failure Value is the number accumulated from the digits read before the failing character,
// without the sign (12a gives 12, -7x gives 7, an empty text 0). A decimal number too large for 32
// bits fails with a Value that is negative or above 214748364.
TIntConversion TextToInt(std::string_view text);

}  // namespace msapprox

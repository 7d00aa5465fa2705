#pragma once

#include <string>

#include "engine/Extended.h"

namespace msapprox {

// An extended value as a C99 hexadecimal floating string in the form glibc's printf("%La") gives
// for the x87 format: the leading hex digit holds the top four bits of the 64-bit significand,
// the other 60 bits follow as up to 15 hex digits without trailing zeros, and the exponent is
// binary ("0x8p-3" for 1, "0xc.ccccccccccccccdp-7" for 0.1, "0x0p+0" for zero, "inf", "nan").
// strtold reads it back as the same 80-bit value. Written here rather than by the C library so
// that every platform gives the same text.
std::string HexFloat(Extended x);

}  // namespace msapprox

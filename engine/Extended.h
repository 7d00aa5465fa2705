#pragma once

#include <cfloat>

namespace msapprox {

// All engine arithmetic is x87 80-bit extended precision: 64-bit significand, 15-bit exponent,
// every result rounded to nearest, ties to even. long double is that format with GCC and Clang on
// x86 (MinGW-w64 included); MSVC's long double is a plain double and cannot build this program.
using Extended = long double;

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "long double must be the x87 80-bit extended format (64-bit significand)");

}  // namespace msapprox

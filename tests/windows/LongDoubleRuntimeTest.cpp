// What the Windows C runtime gives code that runs outside the engine's FpuEnvironment: the x87
// mode at program start and the C library's long double text. The input code, the command line
// and the tests rely on both matching Linux.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include "engine/Extended.h"

namespace msapprox {
namespace {

std::uint16_t X87ControlWord() {
  std::uint16_t cw;
  asm volatile("fnstcw %0" : "=m"(cw));
  return cw;
}

// mingw-w64's start-up code resets the x87 unit with fninit (0x037F: 64-bit precision, round to
// nearest, all exceptions masked). The Windows default for a new thread, which the msvcrt reset
// would also give, is 0x027F: 53-bit precision, under which every long double result outside the
// engine would silently be rounded to a double's significand.
TEST(StartupFloatingPointMode, IsFullExtendedPrecision) {
  EXPECT_EQ(X87ControlWord(), 0x037F);
  EXPECT_EQ(_mm_getcsr() & 0xFFC0u, 0x1F80u);  // SSE: all masked, round to nearest, no flush

  volatile Extended one = 1;
  volatile Extended ulpHalf = 0x1p-63L;  // half an ulp of 1 at a 53-bit significand, one at 64
  const Extended sum = one + ulpHalf;
  EXPECT_NE(sum, one);
}

// printf's %La and %.21Lg must be MinGW's own, which know the 80-bit format; msvcrt's would read
// the argument as a 64-bit double. strtold must read both texts back to the same bits. The
// expected texts are glibc's.
TEST(LongDoubleText, MatchesGlibc) {
  struct Case {
    Extended value;
    const char* hex;
    const char* decimal;
  };
  const Case cases[] = {
      {1.0L / 3, "0xa.aaaaaaaaaaaaaabp-5", "0.333333333333333333342"},
      {-0.0L, "-0x0p+0", "-0"},
      {LDBL_MAX, "0xf.fffffffffffffffp+16380", "1.18973149535723176502e+4932"},
      {LDBL_MIN, "0x8p-16385", "3.36210314311209350626e-4932"},
      {LDBL_TRUE_MIN, "0x0.000000000000001p-16385", "3.64519953188247460253e-4951"},
      {0x1.8p-16400L, "0x0.0003p-16385", "1.92381085001683817268e-4937"},
      {1e4000L, "0xd.1ba8323fe558c61p+13284", "9.99999999999999999997e+3999"},
      {0.1L, "0xc.ccccccccccccccdp-7", "0.100000000000000000001"},
      {12345678901234567890.0L, "0xa.b54a98ceb1f0ad2p+60", "12345678901234567890"},
  };
  for (const Case& c : cases) {
    char hex[64];
    char decimal[64];
    std::snprintf(hex, sizeof hex, "%La", c.value);
    std::snprintf(decimal, sizeof decimal, "%.21Lg", c.value);
    EXPECT_EQ(std::string(hex), c.hex);
    EXPECT_EQ(std::string(decimal), c.decimal);
    const Extended fromHex = std::strtold(c.hex, nullptr);
    const Extended fromDecimal = std::strtold(c.decimal, nullptr);
    EXPECT_EQ(fromHex, c.value) << c.hex;
    EXPECT_EQ(fromDecimal, c.value) << c.decimal;
    EXPECT_EQ(std::signbit(fromHex), std::signbit(c.value)) << c.hex;
  }
}

}  // namespace
}  // namespace msapprox

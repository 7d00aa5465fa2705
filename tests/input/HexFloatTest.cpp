/*
 * Checks the hexadecimal text of x87 extended values, first on fixed examples and then, under
 * glibc, on random bit patterns compared with printf and read back through strtold.
 */
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "input/HexFloat.h"

namespace msapprox {
namespace {

TEST(HexFloat, Forms) {
  EXPECT_EQ(HexFloat(0.0L), "0x0p+0");
  EXPECT_EQ(HexFloat(-0.0L), "-0x0p+0");
  // The digit before the point holds the top four significand bits, so normal values start with 8
  // to f and the exponent is three below the usual one: 1.0 is 8 * 2^-3.
  EXPECT_EQ(HexFloat(1.0L), "0x8p-3");
  EXPECT_EQ(HexFloat(-3.0L), "-0xcp-2");
  EXPECT_EQ(HexFloat(0.1L), "0xc.ccccccccccccccdp-7");
  EXPECT_EQ(HexFloat(LDBL_MAX), "0xf.fffffffffffffffp+16380");
  EXPECT_EQ(HexFloat(LDBL_MIN), "0x8p-16385");
  // Subnormals keep LDBL_MIN's exponent: the 15th digit after the point weighs 2^-60, and 2^-60 *
  // 2^-16385 is 2^-16445.
  EXPECT_EQ(HexFloat(LDBL_TRUE_MIN), "0x0.000000000000001p-16385");
  EXPECT_EQ(HexFloat(std::numeric_limits<Extended>::infinity()), "inf");
  EXPECT_EQ(HexFloat(-std::numeric_limits<Extended>::infinity()), "-inf");
  EXPECT_EQ(HexFloat(std::numeric_limits<Extended>::quiet_NaN()), "nan");
}

#ifdef __GLIBC__
Extended FromBits(std::uint64_t significand, std::uint16_t signAndExponent) {
  Extended x = 0;
  unsigned char bytes[sizeof(Extended)] = {};
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signAndExponent, 2);
  std::memcpy(&x, bytes, sizeof x);
  return x;
}

// The text must be glibc's %La for every encoding that arithmetic produces, and strtold must read
// it back to the same bits.
TEST(HexFloat, MatchesGlibcAndReadsBack) {
  std::mt19937_64 random(42);
  auto check = [](Extended x) {
    char printed[64];
    std::snprintf(printed, sizeof printed, "%La", x);
    const std::string ours = HexFloat(x);
    ASSERT_EQ(ours, printed);
    const Extended back = std::strtold(ours.c_str(), nullptr);
    // The value fills ten bytes and the rest is padding; comparing bits also tells -0 from 0.
    ASSERT_EQ(std::memcmp(&back, &x, 10), 0) << ours;
  };
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t significand = random();
    const auto exponent = static_cast<std::uint16_t>(1 + random() % 0x7FFE);
    const auto sign = static_cast<std::uint16_t>(random() % 2 ? 0x8000 : 0);
    check(FromBits(significand | (std::uint64_t{1} << 63), sign | exponent));  // normal
    // Shifting by 1 to 63 clears the top bit, which a subnormal encoding must have as 0.
    check(FromBits(significand >> (1 + random() % 63), sign));                 // subnormal
    // Significands with few set bits: trailing zeros are dropped.
    check(FromBits((std::uint64_t{1} << 63) | (significand & 0xF000F00000000000u), exponent));
  }
  check(1.0L);
  check(-0.0L);
}
#endif

}  // namespace
}  // namespace msapprox

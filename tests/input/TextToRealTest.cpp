/*
 * Checks TextToReal for syntax, the value left after a failure, the ends of the extended range,
 * very long texts and the caller's rounding mode; under glibc it also compares the power tables
 * and random short numbers with strtold. Most values are compared through HexFloat, because ==
 * would take -0 for 0. Numbers too large end in one of two ways: an exponent far out of range
 * gives infinity as an ordinary result, a nearer one throws FloatingPointFault.
 */
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/FloatingPointFault.h"
#include "input/HexFloat.h"
#include "input/PowersOfTen.h"
#include "input/TextToNumber.h"

namespace msapprox {
namespace {

constexpr Extended kInf = std::numeric_limits<Extended>::infinity();

struct TRealCase {
  const char* text;
  bool ok;
  Extended value;  // compared bit for bit, the sign of zero included
};

TEST(TextToReal, SyntaxAndValues) {
  // Digits on both sides of the point form one integer, and the point only shifts the power p:
  // "25e-1" is 25 with p = -1, and "-1.25x" fails with 125 because neither the shift nor the sign
  // has been applied yet.
  const TRealCase cases[] = {
      {"0", true, 0},
      {"1", true, 1},
      {"-1", true, -1},
      {"+2.5", true, 2.5L},
      {".5", true, 0.5L},
      {"5.", true, 5},
      {"1e3", true, 1000},
      {"1E+3", true, 1000},
      {"1e-3", true, 0.001L},
      {"25e-1", true, 2.5L},
      {".", true, 0},  // no mantissa digit: zero
      {"-.", true, -0.0L},
      {"e5", true, 0},
      {"   7", true, 7},  // leading blanks are skipped
      {"0.1", true, 0.1L},
      {"-0", true, -0.0L},
      {"123456789012345678", true, 123456789012345678.0L},
      {"1e6000", true, kInf},  // |p| >= 5120: infinity without a fault
      {"-1e6000", true, -kInf},
      {"1e-6000", true, 0},
      {"0e6000", true, 0},  // a zero mantissa stays zero
      // Failures: the value is the accumulated digits, without point, exponent or sign.
      {"", false, 0},
      {"   ", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"0,5", false, 0},
      {"12,75", false, 12},
      {"5 ", false, 5},  // a trailing blank fails
      {"0.5 ", false, 5},
      {"\t5", false, 0},  // a tab is no blank
      {"12-", false, 12},
      {"12a", false, 12},
      {"-7x", false, 7},
      {"-1.25x", false, 125},
      {"1.2.3", false, 12},
      {"1e", false, 1},
      {"1e+", false, 1},
      {"2e5x", false, 2},
      {"- 5", false, 0},
      {"0x10", false, 0},  // no hexadecimal reals
      {"inf", false, 0},
      {"1\xff", false, 1},
  };
  for (const TRealCase& c : cases) {
    const TRealConversion result = TextToReal(c.text);
    EXPECT_EQ(result.Ok, c.ok) << '"' << c.text << '"';
    EXPECT_EQ(HexFloat(result.Value), HexFloat(c.value)) << '"' << c.text << '"';
  }
}

TEST(TextToReal, NearTheEndsOfTheRangeWithoutFault) {
  const TRealConversion largest = TextToReal("1e4932");
  EXPECT_TRUE(largest.Ok);
  EXPECT_TRUE(std::isfinite(largest.Value));
  // The ratio is near 1 and fits a double, which 1e4932 itself would not; the tolerance leaves
  // room for rounding in the last bits.
  EXPECT_NEAR(static_cast<double>(largest.Value / 1e4932L), 1.0, 1e-15);
  const TRealConversion subnormal = TextToReal("1e-4940");
  EXPECT_TRUE(subnormal.Ok);
  EXPECT_EQ(std::fpclassify(subnormal.Value), FP_SUBNORMAL);
}

TEST(TextToReal, OverflowIsAFloatingPointFault) {
  // Each number lies above the largest Extended, about 1.19e4932, while p stays below the 5120
  // that would give infinity: "1.2e4933" is 12 with p = 4932. The last text overflows on its
  // digits alone, so the fault comes before the x can make it a syntax failure.
  const std::string texts[] = {"1e4933",
                               "-1e4933",
                               "12e4932",
                               "1.2e4933",
                               "0.1e4934",
                               std::string(5000, '9'),
                               "1" + std::string(4933, '0') + "x"};
  for (const std::string& text : texts) {
    try {
      TextToReal(text);
      ADD_FAILURE() << text.substr(0, 20) << " converted without a fault";
    } catch (const FloatingPointFault& fault) {
      EXPECT_EQ(fault.Kind(), FaultKind::Overflow) << text.substr(0, 20);
    }
  }
}

// p is the written exponent less the count of digits after the point. For "0.", 2^20 zeros and
// "1e1048576" that is 1048576 - 1048577 = -1, hence 0.1; an error of one in either number would
// change the result tenfold.
TEST(TextToReal, HugeTextsNeitherHangNorMisreadTheExponent) {
  const std::string zeros(1 << 20, '0');
  EXPECT_EQ(TextToReal(zeros + "1").Value, 1);
  EXPECT_EQ(TextToReal("0." + zeros + "1").Value, 0);  // p = -(2^20 + 1)
  // Digits after the point are counted exactly even when the exponent is large.
  EXPECT_EQ(HexFloat(TextToReal("0." + zeros + "1e1048576").Value), HexFloat(0.1L));
  // These exponents have too many digits for a 64-bit integer, so reading them must not wrap round
  // to some small power.
  EXPECT_EQ(TextToReal("1e99999999999999999999999").Value, kInf);
  EXPECT_EQ(TextToReal("1e-99999999999999999999999").Value, 0);
  const TRealConversion failed = TextToReal(zeros + "x");
  EXPECT_FALSE(failed.Ok);
  EXPECT_EQ(failed.Value, 0);
}

TEST(TextToReal, LeavesTheCallersRoundingModeAlone) {
  const Extended nearest = TextToReal("0.1").Value;
  ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
  const Extended upward = TextToReal("0.1").Value;
  const int mode = std::fegetround();
  // Nearest returns before the comparisons so that neither they nor later tests run with upward
  // rounding; the mode had to be read first, since this call replaces it.
  std::fesetround(FE_TONEAREST);
  EXPECT_EQ(HexFloat(upward), HexFloat(nearest));
  EXPECT_EQ(mode, FE_UPWARD);
}

#ifdef __GLIBC__
// glibc's strtold rounds correctly: it is the reference for the exact cases.
TEST(TextToReal, PowerTablesAreTheCorrectlyRoundedPowers) {
  // The steps of 1, 32 and 512 together reach every exponent from 0 to 9 * 512 + 15 * 32 + 31 =
  // 5119, just under the limit for infinity; 4932, for example, is 9 * 512 + 10 * 32 + 4.
  for (int j = 0; j < 32; ++j)
    EXPECT_EQ(HexFloat(kPowersOfTen1[j]),
              HexFloat(std::strtold(("1e" + std::to_string(j)).c_str(), nullptr)));
  for (int j = 0; j < 16; ++j)
    EXPECT_EQ(HexFloat(kPowersOfTen32[j]),
              HexFloat(std::strtold(("1e" + std::to_string(32 * j)).c_str(), nullptr)));
  for (int j = 0; j < 10; ++j)
    EXPECT_EQ(HexFloat(kPowersOfTen512[j]),
              HexFloat(std::strtold(("1e" + std::to_string(512 * j)).c_str(), nullptr)));
}

// Up to 19 digits stay below 2^64, and 10^27 = 2^27 * 5^27 with 5^27 below 2^63, so mantissa and
// power are both exact in a 64-bit significand. A single product or quotient of them rounds once,
// which is why equality to the last bit can be demanded here.
TEST(TextToReal, CorrectlyRoundedUpTo19DigitsAndExponent27) {
  std::mt19937_64 random(20240601);
  for (int i = 0; i < 200000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 19);
    std::string mantissa;
    for (int k = 0; k < digits; ++k) mantissa += static_cast<char>('0' + random() % 10);
    // Ranges from 0 to digits inclusive, so texts with nothing before the point or nothing after
    // it occur too.
    const int point = static_cast<int>(random() % (digits + 1));
    const int fraction = digits - point;
    // p = exponent - fraction within -27..27
    const int p = static_cast<int>(random() % 55) - 27;
    // Makes up for the shift by the point: 12345 split after two digits has fraction 3, so p = -4
    // is written as 12.345e-1.
    const int exponent = p + fraction;
    std::string text = (random() % 2 ? "-" : "") + mantissa.substr(0, point) + "." +
                       mantissa.substr(point) + "e" + std::to_string(exponent);
    const TRealConversion result = TextToReal(text);
    ASSERT_TRUE(result.Ok) << text;
    ASSERT_EQ(HexFloat(result.Value), HexFloat(std::strtold(text.c_str(), nullptr))) << text;
  }
}
#endif

}  // namespace
}  // namespace msapprox

#include <cfloat>
#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "input/DecimalDigits.h"
#include "input/ErrorText.h"

namespace msapprox {
namespace {

struct TTextCase {
  Extended figure;
  const char* text;
};

TEST(ErrorText, ExamplesWithACommaSeparator) {
  const TTextCase cases[] = {
      {0, "0"},
      {0.5L, "0,5"},
      {1.0L / 3, "0,333333333333333"},
      {0.000123L, "0,000123"},
      {0.0000123L, "1,23E-5"},
      {1200, "1200"},
      {123456789012345.0L, "123456789012345"},
      {1e15L, "1E15"},
      {2.5e17L, "2,5E17"},
  };
  for (const TTextCase& c : cases) EXPECT_EQ(ErrorText(c.figure, ','), c.text) << c.text;
}

TEST(ErrorText, FormsAndRounding) {
  const TTextCase cases[] = {
      {0.5L, "0.5"},
      {0.0000123L, "1.23E-5"},
      {2.0L / 3, "0.666666666666667"},
      {0.1L, "0.1"},
      {1, "1"},
      {1 - 0x1p-64L, "1"},                  // rounds up to the next power of ten
      {999999999999999.5L, "1E15"},         // carry into scientific form
      {0.0001L, "0.0001"},                  // smallest fixed form, E = -3
      {0.00009999999999999999L, "0.0001"},  // rounds up into the fixed form
      {0.0000999999999999L, "9.99999999999E-5"},
      {1e20L, "1E20"},
      {12345678901234567.0L, "1.23456789012346E16"},
      {123456.789L, "123456.789"},
      {1e14L + 0.5L, "100000000000001"},  // half up at the 16th digit
      // The 18 digits round up to ...500, which then rounds up at the 16th digit: the exact value
      // 0.12345678901234549979... gives ...346, not ...345.
      {0xf.cd6e9ba37b291a3p-7L, "0.123456789012346"},
      {LDBL_MAX, "1.18973149535723E4932"},
      {LDBL_MIN, "3.36210314311209E-4932"},
      {LDBL_MIN / 2, "0"},  // subnormal
      {LDBL_TRUE_MIN, "0"},
  };
  for (const TTextCase& c : cases) EXPECT_EQ(ErrorText(c.figure, '.'), c.text) << c.text;
}

TEST(ErrorText, MultibyteSeparator) {
  EXPECT_EQ(ErrorText(0.25L, "\xD9\xAB"),
            "0\xD9\xAB"
            "25");
}

TEST(SignificantDigits, RoundsTiesToEven) {
  // Both are integers below 2^64, so exact; the 19th digit is a tie.
  EXPECT_EQ(SignificantDigits(1234567890123456785.0L, 18).Digits, "123456789012345678");
  EXPECT_EQ(SignificantDigits(1234567890123456775.0L, 18).Digits, "123456789012345678");
  EXPECT_EQ(SignificantDigits(1234567890123456785.0L, 18).Exponent, 19);
  EXPECT_EQ(SignificantDigits(0.5L, 18).Digits, "500000000000000000");
  EXPECT_EQ(SignificantDigits(0.5L, 18).Exponent, 0);
}

#ifdef __GLIBC__
// glibc's printf converts long doubles exactly: its 18 significant digits are the reference.
TEST(SignificantDigits, MatchGlibcPrintf) {
  std::mt19937_64 random(7);
  auto check = [](Extended x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", x);
    const std::string printed = buffer;  // d.ddddddddddddddddde[+-]x
    const std::string digits = printed.substr(0, 1) + printed.substr(2, 17);
    const int exponent = std::stoi(printed.substr(printed.find('e') + 1)) + 1;
    const TDecimalDigits ours = SignificantDigits(x, 18);
    ASSERT_EQ(ours.Digits, digits) << printed;
    ASSERT_EQ(ours.Exponent, exponent) << printed;
  };
  for (int i = 0; i < 20000; ++i) {
    // Normal values across the whole exponent range, and a band near the error figures' range.
    const auto significand = random() | (std::uint64_t{1} << 63);
    const int wide = static_cast<int>(random() % 32700) - 16350;
    const int narrow = static_cast<int>(random() % 120) - 100;
    check(std::ldexp(static_cast<Extended>(significand), wide - 63));
    check(std::ldexp(static_cast<Extended>(significand), narrow - 63));
  }
  check(LDBL_MAX);
  check(LDBL_MIN);
}
#endif

}  // namespace
}  // namespace msapprox

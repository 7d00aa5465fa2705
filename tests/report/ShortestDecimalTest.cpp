// The coefficients' decimal strings: each reads back through strtold as the same 80-bit value, in
// the locale the test runs under (CTest runs it under C, ru_RU.UTF-8 and de_DE.UTF-8), and no
// string with one significant digit fewer does. strtold, the C library's correctly rounded
// reader, is the independent side.
#include <cfloat>
#include <cmath>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Approximation.h"
#include "report/ShortestDecimal.h"
#include "tests/LocaleNumbers.h"

namespace msapprox {
namespace {

using test::InLocaleSeparator;
using test::ReadLongDouble;

bool SameBits(Extended a, Extended b) {
  return std::memcmp(&a, &b, 10) == 0;
}

// A decimal text split into its significant digits d1 d2 ... and E with value 0.d1d2... * 10^E.
struct TDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

TDigits Split(const std::string& text) {
  TDigits d;
  std::size_t i = 0;
  if (text[i] == '-') d.negative = true, ++i;
  int pointAt = -1;
  int count = 0;
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] == '.') {
      pointAt = count;
      continue;
    }
    ++count;
    d.digits += text[i];
  }
  if (pointAt < 0) pointAt = count;
  int exponent = i < text.size() ? std::atoi(text.c_str() + i + 1) : 0;
  const std::size_t first = d.digits.find_first_not_of('0');
  d.exponent = pointAt + exponent - static_cast<int>(first);
  d.digits = d.digits.substr(first);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  return d;
}

std::string Join(const TDigits& d) {
  return std::string(d.negative ? "-" : "") + "0." + d.digits + "e" + std::to_string(d.exponent);
}

// The two numbers of one significant digit fewer next to the text's value: cut off, and cut off
// and rounded up in its last digit.
std::vector<std::string> NeighboursWithFewerDigits(const std::string& text) {
  const TDigits d = Split(text);
  if (d.digits.size() < 2) return {};
  TDigits down = d;
  down.digits.pop_back();
  TDigits up = down;
  std::size_t i = up.digits.size();
  while (i > 0 && up.digits[i - 1] == '9') up.digits[--i] = '0';
  if (i == 0) {
    up.digits.insert(up.digits.begin(), '1');
    up.exponent += 1;
  } else {
    up.digits[i - 1] += 1;
  }
  return {Join(down), Join(up)};
}

std::vector<Extended> Values() {
  std::vector<Extended> values = {1.0L,
                                  -1.0L,
                                  0.1L,
                                  1.0L / 3,
                                  -2.0L / 3,
                                  1e20L,
                                  123456789.0L,
                                  1e-5L,
                                  LDBL_MAX,
                                  -LDBL_MAX,
                                  LDBL_MIN,
                                  std::numeric_limits<Extended>::denorm_min(),
                                  0x1.fffffffffffffffep-1L,
                                  0x1.0000000000000002p+0L};
  // The coefficients of a run: a = -1, b = 2, N = 30, m = 40, Simpson's rule.
  TNullCurveReceiver display;
  auto state = std::make_unique<TApproximation>([] { return kSimpsonRule; }, display);
  state->A = -1, state->B = 2, state->N = 30, state->M = 40;
  state->BuildGraphs();
  values.insert(values.end(), state->Coef.begin(), state->Coef.begin() + 31);
  return values;
}

TEST(ShortestDecimal, ReadsBackAsTheSameValueAndIsShortest) {
  for (const Extended x : Values()) {
    const std::string text = ShortestDecimal(x);
    SCOPED_TRACE(text);
    EXPECT_EQ(text.find(','), std::string::npos);
    EXPECT_TRUE(SameBits(ReadLongDouble(text), x));
    for (const std::string& fewer : NeighboursWithFewerDigits(text)) {
      const Extended back = ReadLongDouble(fewer);
      EXPECT_FALSE(std::isnan(back)) << fewer;
      EXPECT_FALSE(SameBits(back, x)) << fewer << " reads back as well";
    }
  }
}

TEST(ShortestDecimal, ZeroesAndSpecialValues) {
  EXPECT_EQ(ShortestDecimal(0.0L), "0");
  EXPECT_EQ(ShortestDecimal(-0.0L), "-0");
  EXPECT_EQ(ShortestDecimal(std::numeric_limits<Extended>::infinity()), "inf");
  EXPECT_EQ(ShortestDecimal(-std::numeric_limits<Extended>::infinity()), "-inf");
  EXPECT_TRUE(SameBits(ReadLongDouble(ShortestDecimal(-0.0L)), -0.0L));
}

// Under a locale with a decimal comma the strings still carry a point, which strtold does not
// take there: a reader replaces it (InLocaleSeparator) or reads them in the C locale.
TEST(ShortestDecimal, PointInEveryLocale) {
  const std::string text = ShortestDecimal(0.1L);
  EXPECT_EQ(text, "0.1");
  const char* separator = std::localeconv()->decimal_point;
  if (std::strcmp(separator, ".") == 0) GTEST_SKIP() << "the locale's decimal separator is a point";
  char* end = nullptr;
  EXPECT_EQ(std::strtold(text.c_str(), &end), 0.0L);
  EXPECT_EQ(end, text.c_str() + 1) << "strtold reads past the point under " << separator;
  EXPECT_EQ(InLocaleSeparator(text), std::string("0") + separator + "1");
}

}  // namespace
}  // namespace msapprox

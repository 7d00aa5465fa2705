#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "input/ScientificText.h"

namespace msapprox {
namespace {

// The coefficient table's form: 20 significant digits, scientific, the error field's exponent.
// References: glibc's printf("%.19Le"), which rounds the exact value correctly, rewritten to this
// exponent form by hand.
TEST(ScientificText, TwentyDigitsAgainstTheCLibrary) {
  const struct {
    Extended value;
    const char* text;
  } cases[] = {
      {1.0L / 3, "3,3333333333333333334E-1"},
      {-2.0L / 3, "-6,6666666666666666668E-1"},
      {0.1L, "1,0000000000000000000E-1"},
      {1e-5L, "9,9999999999999999999E-6"},
      {123456789.0L, "1,2345678900000000000E8"},
      {1, "1,0000000000000000000E0"},
      {1.0L - 0x1p-64L, "9,9999999999999999995E-1"},
      {-1e300L * 1e100L, "-9,9999999999999999996E399"},
      {LDBL_MAX, "1,1897314953572317650E4932"},
      {LDBL_TRUE_MIN, "3,6451995318824746025E-4951"},
  };
  for (const auto& c : cases) EXPECT_EQ(ScientificText(c.value, 20, ","), c.text) << c.text;
}

TEST(ScientificText, SpecialValuesAndSeparators) {
  EXPECT_EQ(ScientificText(0, 20, ","), "0");
  EXPECT_EQ(ScientificText(-0.0L, 20, ","), "-0");
  EXPECT_EQ(ScientificText(std::numeric_limits<Extended>::infinity(), 20, "."), "INF");
  EXPECT_EQ(ScientificText(-std::numeric_limits<Extended>::infinity(), 20, "."), "-INF");
  EXPECT_EQ(ScientificText(std::nanl(""), 20, "."), "NAN");
  EXPECT_EQ(ScientificText(0.5L, 3, "."), "5.00E-1");
  // A separator of more than one byte (the Arabic decimal separator).
  EXPECT_EQ(ScientificText(0.5L, 2, "\u066b"), "5\u066b0E-1");
}

}  // namespace
}  // namespace msapprox

/*
 * Runs TextToInt over a table of texts and over inputs of a megabyte, checking the success flag
 * and the value together. The value is compared after a failure as well, so what a stopped
 * conversion leaves behind is fixed here as firmly as the numbers it accepts.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "input/TextToNumber.h"

namespace msapprox {
namespace {

struct TIntCase {
  const char* text;
  bool ok;
  // After a failure 0 can also mean that no digit was read; only ok tells that from the number
  // zero.
  std::int32_t value;
};

TEST(TextToInt, SyntaxAndValues) {
  // The overflow rows at the end follow from 32-bit arithmetic: 214748364 * 10 + 8 wraps to
  // INT32_MIN, whereas the nine nines of 9999999999 already exceed 214748364, so the tenth digit
  // is refused and 999999999 stays.
  const TIntCase cases[] = {
      {"0", true, 0},
      {"12", true, 12},
      {"  12", true, 12},
      {"+12", true, 12},
      {"-12", true, -12},
      {"00012", true, 12},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},
      {"$FF", true, 255},
      {"x1f", true, 31},
      {"X1F", true, 31},
      {"0x1F", true, 31},
      {"0X1f", true, 31},
      {"-$10", true, -16},
      {"+0x10", true, 16},
      {"$7FFFFFFF", true, INT32_MAX},
      {"$FFFFFFFF", true, -1},  // the 32 bits as a signed number
      {"-$FFFFFFFF", true, 1},
      {"$80000000", true, INT32_MIN},
      {"-$80000000", true, INT32_MIN},
      {"$00000000FF", true, 255},  // leading zeros are no significant digits
      // Failures: the digits read before the failing character, without the sign.
      {"", false, 0},
      {"   ", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"12a", false, 12},
      {"-7x", false, 7},
      {"12-", false, 12},
      {"12 ", false, 12},
      {"1.5", false, 1},
      {"1e3", false, 1},
      {"1,0", false, 1},
      {"\t5", false, 0},
      {"- 5", false, 0},
      {"$", false, 0},
      {"0x", false, 0},
      {"$1G", false, 1},
      {"00x1", false, 0},
      {"$123456789", false, 0x12345678},  // a ninth significant digit
      // Beyond 32 bits: negative or above 214748364.
      {"2147483648", false, INT32_MIN},
      {"-2147483649", false, -2147483647},
      {"9999999999", false, 999999999},
      {"21474836470", false, INT32_MAX},
  };
  for (const TIntCase& c : cases) {
    const TIntConversion result = TextToInt(c.text);
    EXPECT_EQ(result.Ok, c.ok) << '"' << c.text << '"';
    EXPECT_EQ(result.Value, c.value) << '"' << c.text << '"';
  }
}

TEST(TextToInt, MegabyteOfDigitsFailsAtTheTenth) {
  const TIntConversion result = TextToInt(std::string(1 << 20, '9'));
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Value, 999999999);
  // Leading zeros keep the accumulated value at 0, so even a megabyte of them does not count as
  // overflow.
  EXPECT_EQ(TextToInt(std::string(1 << 20, '0') + "7").Value, 7);
}

}  // namespace
}  // namespace msapprox

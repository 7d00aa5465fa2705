// The spin edits' editing rules on their texts: which typed characters go in, what a step up or
// down writes, and what leaving the field corrects; GetN's range is 1..500, GetM's 1..2000.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "display/SpinText.h"

namespace {

using msapprox::kDegreeRange;
using msapprox::kSegmentRange;
using msapprox::TSpinRange;

TEST(SpinText, TypingTakesDigitsSignsTheSeparatorAndControlCharacters) {
  struct TCase {
    const char* Typed;
    const char* Separator;
    bool Taken;
  };
  const TCase cases[] = {
      {"0", ".", true},
      {"7", ".", true},
      {"9", ".", true},
      {"+", ".", true},
      {"-", ".", true},
      {".", ".", true},
      {",", ",", true},
      // The other locale's separator is a character like any other.
      {",", ".", false},
      {".", ",", false},
      // Typed together (an input method's text): taken only when every character is.
      {"+-5.", ".", true},
      {"1,2", ",", true},
      {"1a", ".", false},
      {"a", ".", false},
      {"e", ".", false},
      {"x", ".", false},
      {"$", ".", false},
      {" ", ".", false},
      {"ж", ".", false},
      {"５", ".", false},  // a full-width digit
      // Enter, as carriage return or line feed.
      {"\r", ".", false},
      {"\n", ".", false},
      // Backspace, the clipboard shortcuts' characters (Ctrl+V, Ctrl+C, Ctrl+X), Escape, Delete.
      {"\b", ".", true},
      {"\x16", ".", true},
      {"\x03", ".", true},
      {"\x18", ".", true},
      {"\x1b", ".", true},
      {"\x7f", ".", true},
      {"", ".", true},
      // A separator of two bytes in UTF-8 (Arabic decimal separator U+066B), and a byte of it.
      {"\u066b", "\u066b", true},
      {"1\u066b5", "\u066b", true},
      {"\xd9", "\u066b", false},
      {"\u066b", ".", false},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(msapprox::SpinTakesTypedText(c.Typed, c.Separator), c.Taken)
        << "\"" << c.Typed << "\" with separator \"" << c.Separator << "\"";
}

TEST(SpinText, SteppingConvertsLimitsAndWritesPlainDigits) {
  struct TCase {
    const char* Name;
    const char* Text;
    int Delta;
    TSpinRange Range;
    const char* Stepped;
  };
  const TCase cases[] = {
      // A text that does not convert counts as the minimum, 1.
      {"up from empty", "", +1, kDegreeRange, "2"},
      {"down from empty", "", -1, kDegreeRange, "1"},
      {"up from trailing characters", "12a", +1, kDegreeRange, "2"},
      {"up from a lone sign", "-", +1, kDegreeRange, "2"},
      {"up from digits and a minus after them", "12-", +1, kDegreeRange, "2"},
      {"up from too large for 32 bits", "99999999999", +1, kDegreeRange, "2"},
      // Any form TextToInt reads, written back as plain digits.
      {"up from blank and plus", " +7", +1, kDegreeRange, "8"},
      {"up from hexadecimal", "$10", +1, kDegreeRange, "17"},
      {"down from 0x hexadecimal", "0x1F", -1, kDegreeRange, "30"},
      {"up", "41", +1, kDegreeRange, "42"},
      {"down", "5", -1, kDegreeRange, "4"},
      // Limited to the range.
      {"up at the maximum", "500", +1, kDegreeRange, "500"},
      {"up from above the maximum", "600", +1, kDegreeRange, "500"},
      {"down from above the maximum", "600", -1, kDegreeRange, "500"},
      {"down from below the minimum", "0", -1, kDegreeRange, "1"},
      {"up from a negative number", "-5", +1, kDegreeRange, "1"},
      {"down at the minimum", "1", -1, kDegreeRange, "1"},
      // The sum of the 32-bit extremes and a step does not wrap around.
      {"up from the largest 32-bit number", "2147483647", +1, kDegreeRange, "500"},
      {"down from the smallest 32-bit number", "-2147483648", -1, kDegreeRange, "1"},
      // GetM.
      {"segments up", "1999", +1, kSegmentRange, "2000"},
      {"segments up at the maximum", "2000", +1, kSegmentRange, "2000"},
      {"segments up past the degree's maximum", "500", +1, kSegmentRange, "501"},
      {"segments up from empty", "", +1, kSegmentRange, "2"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(msapprox::SpinSteppedText(c.Text, c.Delta, c.Range), c.Stepped) << c.Name;
}

TEST(SpinText, SteppingTwiceStepsFromTheFirstStepsText) {
  const std::string once = msapprox::SpinSteppedText("10", -1, kDegreeRange);
  EXPECT_EQ(msapprox::SpinSteppedText(once, -1, kDegreeRange), "8");
  const std::string up = msapprox::SpinSteppedText("x", +1, kSegmentRange);
  EXPECT_EQ(msapprox::SpinSteppedText(up, +1, kSegmentRange), "3");
}

TEST(SpinText, LeavingCorrectsAConvertingTextOutsideTheRangeOnly) {
  struct TCase {
    const char* Name;
    const char* Text;
    TSpinRange Range;
    std::optional<std::string> Corrected;
  };
  const std::optional<std::string> stays;
  const TCase cases[] = {
      {"0", "0", kDegreeRange, "1"},
      {"-5", "-5", kDegreeRange, "1"},
      {"600", "600", kDegreeRange, "500"},
      {"700", "700", kDegreeRange, "500"},
      {"hexadecimal 501", "$1F5", kDegreeRange, "500"},
      {"blank and plus before 501", " +501", kDegreeRange, "500"},
      {"segments 3000", "3000", kSegmentRange, "2000"},
      {"segments 0", "0", kSegmentRange, "1"},
      // Within the range: as typed.
      {"segments 600", "600", kSegmentRange, stays},
      {"the minimum", "1", kDegreeRange, stays},
      {"the maximum", "500", kDegreeRange, stays},
      {"blank and plus", " +7", kDegreeRange, stays},
      {"hexadecimal 500", "$1F4", kDegreeRange, stays},
      {"a leading zero", "07", kDegreeRange, stays},
      // Not converting: as typed, even where its digits lie outside the range.
      {"12-", "12-", kDegreeRange, stays},
      {"600-", "600-", kDegreeRange, stays},
      {"empty", "", kDegreeRange, stays},
      {"a lone sign", "-", kDegreeRange, stays},
      {"the separator", ".", kDegreeRange, stays},
      {"the other separator", ",", kDegreeRange, stays},
      {"letters", "abc", kDegreeRange, stays},
      {"a trailing blank", "600 ", kDegreeRange, stays},
      {"too large for 32 bits", "99999999999", kDegreeRange, stays},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(msapprox::SpinCorrectedText(c.Text, c.Range), c.Corrected) << c.Name;
}

}  // namespace

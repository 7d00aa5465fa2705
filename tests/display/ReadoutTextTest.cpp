// The pointer readout's texts with a decimal point and a decimal comma, the widest texts its box
// holds, and where the box and its texts go.
#include <array>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "display/ReadoutText.h"
#include "tests/display/FakeTextMeasure.h"

namespace {

using msapprox::TPointValues;
using Lines = std::array<std::string, 4>;

TEST(ReadoutText, LinesAsTheErrorFieldWritesItsFigure) {
  struct TCase {
    const char* Name;
    double X;
    TPointValues Values;
    const char* Separator;
    Lines Expected;
  };
  const TCase cases[] = {
      {"middle",
       0.5,
       {0.5L, 0.25L, 0.25L},
       ".",
       {"x = 0.5", "f(x) = 0.5", "P(x) = 0.25", "f(x) − P(x) = 0.25"}},
      {"decimal comma",
       0.5,
       {0.5L, 0.25L, 0.25L},
       ",",
       {"x = 0,5", "f(x) = 0,5", "P(x) = 0,25", "f(x) − P(x) = 0,25"}},
      // x as a double: 0.1 is 0.1000000000000000055..., 15 digits of it.
      {"negative difference",
       0.1,
       {0.2L, 0.2000000001L, -1e-10L},
       ".",
       {"x = 0.1", "f(x) = 0.2", "P(x) = 0.2000000001", "f(x) − P(x) = -1E-10"}},
      {"scientific forms",
       -0.401036188695415,
       {1.25e-300L, -3.5e4000L, 3.5e4000L},
       ",",
       {"x = -0,401036188695415", "f(x) = 1,25E-300", "P(x) = -3,5E4000",
        "f(x) − P(x) = 3,5E4000"}},
      {"no polynomial",
       0.75,
       {0.75L, std::nullopt, std::nullopt},
       ".",
       {"x = 0.75", "f(x) = 0.75", "P(x) = —", "f(x) − P(x) = —"}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(msapprox::ReadoutLines(msapprox::ReadoutValues(c.X, c.Values, c.Separator)),
              c.Expected)
        << c.Name;
}

TEST(ReadoutText, WidestValuesAndTheBoxFitThem) {
  EXPECT_EQ(msapprox::WidestReadoutValues(","),
            (std::array<std::string, 2>{"-0,000888888888888888", "-8,88888888888888E-4951"}));

  // 7 pixels a character: labels 11 ("f(x) − P(x)"), " = " 3, values 23; a 1-pixel frame and 4
  // pixels of padding each side.
  const msapprox::TReadoutLayout box = msapprox::LayOutReadout(TFakeTextMeasure(), ".");
  EXPECT_EQ(box.LabelWidth, 77);
  EXPECT_EQ(box.EqualsWidth, 21);
  EXPECT_EQ(box.LabelLeft, 5);
  EXPECT_EQ(box.ValueLeft, 5 + 77 + 21);
  EXPECT_EQ(box.Width, 77 + 21 + 161 + 10);
  EXPECT_EQ(box.Height, 4 * 15 + 10);
  EXPECT_EQ(box.LineTop(0), 5);
  EXPECT_EQ(box.LineTop(3), 5 + 45);
}

TEST(ReadoutText, BoxFourPixelsInsideThePlotsUpperRightCorner) {
  EXPECT_EQ(msapprox::ReadoutPlace({100, 50, 400, 300}, 269), (msapprox::TPixelPoint{227, 54}));
}

}  // namespace

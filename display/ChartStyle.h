#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// How the chart looks where every window draws it the same: the curves' titles (the legend's
// entries) and colours, their pens, and the legend's font.

namespace msapprox {

struct TRgb {
  std::uint8_t Red = 0, Green = 0, Blue = 0;
  bool operator==(const TRgb&) const = default;
};

// By curve index: 0 the function curve, 1 the approximation curve.
inline constexpr std::array<std::string_view, 2> kCurveTitles = {"Функция",
                                                                 "Среднеквадратичное приближение"};
inline constexpr std::array<TRgb, 2> kCurveColours = {TRgb{255, 0, 0}, TRgb{0, 0, 255}};
// Both curves 2 pixels wide with square ends: a segment shorter than a pixel, as all of a dense
// curve's are, still covers its 2 x 2 pixels (with flat ends the approximation curve of m = 2000
// drew no pixel at all in the Qt window), and the 101 equal points of a = b show as a dot.
inline constexpr int kCurvePenWidth = 2;

// The legend's font: Comic Sans MS (Comic Neue where it is missing), 15 pixels, regular.
inline constexpr std::array<std::string_view, 2> kLegendFontFamilies = {"Comic Sans MS",
                                                                        "Comic Neue"};
inline constexpr int kLegendFontPixels = 15;

}  // namespace msapprox

#pragma once

#include <string>
#include <vector>

#include "display/ChartStyle.h"
#include "display/PixelRect.h"
#include "ui/win32/chart/ChartCanvas.h"

// What both charts draw alike: the white ground, the legend, the axes' lines, ticks and grid; and
// what a painted picture tells its window afterwards (where its plot and its labels went).

inline constexpr msapprox::TRgb kPictureWhite{255, 255, 255};
inline constexpr msapprox::TRgb kPictureBlack{0, 0, 0};

// An axis label as drawn: its axis ('x' the bottom one, 'y' the left one), its box and text.
struct TDrawnLabel {
  char Axis = 'x';
  msapprox::TPixelRect Box;
  std::string Text;
};

struct TChartPicture {
  msapprox::TPixelRect Plot;
  std::vector<TDrawnLabel> Labels;
};

struct TLegendItem {
  std::string Title;
  msapprox::TRgb Colour;
};

// The legend in its band: a frame drawn dash-dot-dot in small dots with a shadow in the system's
// window colour, white inside, each entry a mark of its colour and its title in black.
void PaintLegend(TChartCanvas& canvas, const TChartFonts& fonts,
                 const std::vector<TLegendItem>& items, const msapprox::TPixelRect& band);

// The grid (light grey) through the ticks at pixel xs and ys, the left axis line 1 pixel and the
// bottom one 2 pixels wide, and a short tick outwards at each.
void PaintAxes(TChartCanvas& canvas, const msapprox::TPixelRect& plot,
               const std::vector<double>& xs, const std::vector<double>& ys);

// A label's line drawn in the box and noted in the picture.
void PaintLabel(TChartCanvas& canvas, TChartPicture& picture, char axis,
                const msapprox::TPixelRect& box, const std::string& text, TTextAlign align,
                double width);

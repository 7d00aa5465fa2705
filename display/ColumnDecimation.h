#pragma once

#include <span>
#include <vector>

#include "display/PlotPoint.h"

// A toolkit strokes every point it is given; a curve of 200,001 points on a plot 600 pixels wide
// needs only a few per pixel column for the same picture. This is the M4 aggregation (Jugel et
// al., "M4: A Visualization-Oriented Time Series Data Aggregation", VLDB 2014).

namespace msapprox {

// How x values fall into the pixel columns of a plot. A point's device x is
// left + (x - xLo) * pixelsPerUnit, as the chart maps it; column k holds the device x values in
// [k - 0.5, k + 0.5), the points whose 2-pixel stroke covers the pixels k - 1 and k.
struct TPixelColumns {
  double xLo = 0;
  double pixelsPerUnit = 1;
  double left = 0;
  // The columns a stroke can reach: those of the plot and a pen's reach on either side.
  int first = 0;
  int last = 0;
};

// The points of `points` (ascending x, as the chart keeps them) that draw the same line: per
// column the first, the last, the lowest and the highest (the earliest of equal ones), in their
// order; before the first column only the last point and after the last column only the first,
// the ends of the segments that cross into the plot. Points of equal x stay in their order.
std::vector<TPlotPoint> DecimateByColumn(std::span<const TPlotPoint> points,
                                         const TPixelColumns& columns);

}  // namespace msapprox

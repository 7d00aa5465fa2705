#pragma once

#include <vector>

#include "display/PlotPoint.h"

// A toolkit's rasteriser may lose or misdraw segments that reach far beyond its device: Qt's
// raster engine loses a segment whose end Qt Charts maps beyond the double range, and fills the
// whole plot for one whose length in pixels squares beyond it (from about 1e154 pixels: spikes of
// 1e160 in a plot zoomed to [-2, 2] painted it solid blue, spikes of 1e152 drew as lines). So the
// curves are cut to a box a little larger than the view before they are stroked.

namespace msapprox {

// A rectangle of values, x0 < x1 and y0 < y1, with x1 - x0 and y1 - y0 finite.
struct TValueBox {
  double x0 = 0, x1 = 1, y0 = 0, y1 = 1;
};

// The polyline through `points` cut to `box`: inside the box it has the same segments, with the
// same points where they lie inside (a polyline wholly inside comes back unchanged); a stretch
// outside is replaced by a path along the box's edge, from where the line leaves the box to where
// it comes back. Every point returned lies in the box, up to rounding; the box must lie beyond
// the plot by more than the pen's reach, so that the path along its edge is not seen. A single
// point is kept when it lies in the box.
std::vector<TPlotPoint> ClipToBox(std::vector<TPlotPoint> points, const TValueBox& box);

}  // namespace msapprox

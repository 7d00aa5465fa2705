#pragma once

#include <string>
#include <vector>

#include "display/ChartLayout.h"
#include "display/DegreePlot.h"
#include "display/PixelRect.h"
#include "display/PlotPoint.h"
#include "display/TextMeasure.h"

// The chart of the degree window (display/DegreePlot) as a front end that draws it itself lays it
// out: inside the chart's margins the legend at the bottom, above it the degree axis' title and
// labels, at the left the error axis' title (turned a quarter anticlockwise) and its decade
// labels, and the plot; a linear degree axis and a logarithmic error axis.

namespace msapprox {

// A labelled tick: where it is along its axis (pixel x on the bottom axis, pixel y on the left
// one) and its label.
struct TDegreeTick {
  double At = 0;
  std::string Label;
  bool operator==(const TDegreeTick&) const = default;
};

struct TDegreeChartLayout {
  TPixelRect Plot;
  // The legend's band across the chart within the margins.
  TPixelRect Legend;
  // The degrees at the multiples of XStep within XMin..XMax ("50"), the decades every DecadeStep
  // from LowDecade to HighDecade that the y range holds (DecadeLabel).
  std::vector<TDegreeTick> XTicks;
  std::vector<TDegreeTick> YTicks;
  // The degree axis' title centred under the labels: its centre and its top. The error axis'
  // title, turned, centred on the plot's height: its centre.
  double XTitleCentre = 0;
  double XTitleTop = 0;
  double YTitleCentreX = 0;
  double YTitleCentreY = 0;
};

TDegreeChartLayout LayOutDegreeChart(const TDegreePlot& plot, const TChartFrame& frame,
                                     const TTextMeasure& measure);

// Where a point of the plot goes on the plot rectangle: the degree linearly over XMin..XMax, the
// error by its decimal logarithm over YMin..YMax (a value that is not positive at the bottom).
TPlotPoint DegreePixel(const TDegreePlot& plot, const TPixelRect& rect, const TDegreePoint& point);

}  // namespace msapprox

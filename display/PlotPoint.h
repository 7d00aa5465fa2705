#pragma once

namespace msapprox {

// A point of a curve in the chart's values: x and y as the curve receiver hands them over.
struct TPlotPoint {
  double X = 0;
  double Y = 0;
  bool operator==(const TPlotPoint&) const = default;
};

}  // namespace msapprox

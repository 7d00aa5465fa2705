/*
 * Turns the chart's points into the pairs that the shared CSV curve writer takes, so the row
 * format stays with that writer.
 */
#include "display/CurvePointsCsv.h"

#include <string>
#include <utility>
#include <vector>

#include "report/CurveText.h"

namespace msapprox {

namespace {

std::vector<std::pair<double, double>> Pairs(std::span<const TPlotPoint> points) {
  std::vector<std::pair<double, double>> pairs;
  pairs.reserve(points.size());
  for (const TPlotPoint& p : points) pairs.emplace_back(p.X, p.Y);
  return pairs;
}

}  // namespace

void WriteCurvePoints(std::ostream& out, std::span<const TPlotPoint> function,
                      std::span<const TPlotPoint> approximation) {
  TCsvCurveWriter csv(out);
  // One writer takes both curves, the function first; the index tells them apart. Each call gets a
  // temporary copy of its curve.
  csv.Curve(0, Pairs(function));
  csv.Curve(1, Pairs(approximation));
}

TSaveOffer CurvePointsSaveOffer() {
  return {std::string(kPointsDialogCaption),
          {{std::string(kPointsFileSuffix), std::string(kPointsFileFilter)}},
          std::string(kDefaultPointsName)};
}

}  // namespace msapprox

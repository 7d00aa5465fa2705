// The chart's points as CSV: nlohmann/json's dump of each number, the reading of the numbers
// that msapprox-cli --csv writes, in a row a point under the header.
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "display/CurvePointsCsv.h"

namespace {

using msapprox::TPlotPoint;

std::string Rows(const char* name, const std::vector<TPlotPoint>& points) {
  std::string rows;
  for (const TPlotPoint& p : points)
    rows += std::string(name) + "," + nlohmann::json(p.X).dump() + "," +
            nlohmann::json(p.Y).dump() + "\n";
  return rows;
}

TEST(CurvePointsCsv, BothCurvesUnderOneHeader) {
  const std::vector<TPlotPoint> function = {{-1, 0.058823529411764705}, {0, 1}, {0.1, 1.5e-300}};
  std::vector<TPlotPoint> approximation = {{-1, -0.0},
                                           {std::numeric_limits<double>::max(), 2.0 / 3}};
  for (int i = 0; i < 70000; ++i) approximation.push_back({i * 1e-5, i * 0.3});
  std::ostringstream out;
  msapprox::WriteCurvePoints(out, function, approximation);
  EXPECT_EQ(out.str(),
            "curve,x,y\n" + Rows("function", function) + Rows("approximation", approximation));

  std::ostringstream empty;
  msapprox::WriteCurvePoints(empty, {}, {});
  EXPECT_EQ(empty.str(), "curve,x,y\n");
}

}  // namespace

// The curves' text against nlohmann/json's own dump of the same numbers: the bytes the command
// line wrote when it built a JSON tree of its points, on as many threads as the system gives.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "report/CurveText.h"
#include "report/NumberText.h"
#include "tests/engine/ThreadStarts.h"

namespace msapprox {
namespace {

using test::SetThreadsVariable;
using test::TLimitedThreadStarts;

std::string Written(double value) {
  char text[kNumberTextSize];
  return {text, WriteNumber(text, value)};
}

TEST(NumberText, SameAsTheJsonDump) {
  constexpr double kMax = std::numeric_limits<double>::max();
  constexpr double kMin = std::numeric_limits<double>::min();
  constexpr double kTiny = std::numeric_limits<double>::denorm_min();
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                -1.0,
                                0.1,
                                0.01,
                                1e-4,
                                1e-5,
                                1e15,
                                1e16,
                                1e17,
                                1.5,
                                1e300,
                                -1e-300,
                                kMax,
                                -kMax,
                                kMin,
                                kTiny,
                                -kTiny,
                                0.3,
                                2.0 / 3,
                                123456789012345678.0,
                                9007199254740993.0,
                                5e-324,
                                0.9999998400000256};
  std::mt19937_64 random(20240613);
  for (int i = 0; i < 200000; ++i) {
    const double x = std::bit_cast<double>(random());
    if (std::isfinite(x)) values.push_back(x);
  }
  std::uniform_real_distribution<double> unit(-1, 1);
  for (int i = 0; i < 100000; ++i) values.push_back(unit(random));
  for (const double x : values)
    ASSERT_EQ(Written(x), nlohmann::json(x).dump()) << std::bit_cast<std::uint64_t>(x);

  for (const double x :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity()})
    EXPECT_EQ(Written(x), nlohmann::json(x).dump());
}

// Enough points that the writers' buffer is handed on many times, and that a machine with four
// cores or more formats them in pieces on several threads.
std::vector<std::pair<double, double>> ManyPoints() {
  std::vector<std::pair<double, double>> points;
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> any(-1e6, 1e6);
  for (int i = 0; i < 100000; ++i) points.emplace_back(any(random), i * 1e-3);
  points.emplace_back(-0.0, std::numeric_limits<double>::quiet_NaN());
  return points;
}

TEST(CurveText, JsonPointsAsTheTreeDumpsThem) {
  for (const auto& points : {std::vector<std::pair<double, double>>{}, ManyPoints()}) {
    nlohmann::ordered_json tree = nlohmann::ordered_json::array();
    for (const auto& [x, y] : points) tree.push_back({x, y});
    std::ostringstream out;
    WriteJsonPoints(out, points);
    EXPECT_EQ(out.str(), tree.dump()) << points.size() << " points";
  }
}

// Formatted in pieces on the threads the system gives, down to none, the text is the same; under
// MSAPPROX_THREADS=1 no thread is asked for at all.
TEST(CurveText, SameTextOnTheThreadsTheSystemGives) {
  const auto points = ManyPoints();
  std::ostringstream wanted;
  {
    SetThreadsVariable("1");
    const TLimitedThreadStarts starts(0);
    WriteJsonPoints(wanted, points);
    SetThreadsVariable(nullptr);
    EXPECT_EQ(starts.Asked(), 0);
  }
  for (const int started : {1, 0}) {
    SetThreadsVariable("8");
    const TLimitedThreadStarts starts(started);
    std::ostringstream out;
    WriteJsonPoints(out, points);
    SetThreadsVariable(nullptr);
    EXPECT_EQ(out.str(), wanted.str()) << started << " started";
    EXPECT_EQ(starts.Asked(), started + 1);
  }
}

TEST(CurveText, CsvRowsInTheGivenOrder) {
  // Point by point, and whole curves.
  const auto points = ManyPoints();
  const std::span<const std::pair<double, double>> all(points);
  auto row = [](int curve, const std::pair<double, double>& point) {
    return std::string(curve == 0 ? "function," : "approximation,") +
           nlohmann::json(point.first).dump() + "," + nlohmann::json(point.second).dump() + "\n";
  };
  std::string expected = "curve,x,y\n";
  std::ostringstream out;
  {
    TCsvCurveWriter csv(out);
    for (std::size_t i = 0; i < 100; ++i) {
      csv.Point(i % 3 == 0 ? 0 : 1, points[i].first, points[i].second);
      expected += row(i % 3 == 0 ? 0 : 1, points[i]);
    }
    csv.Curve(0, all.subspan(0, 101));
    csv.Curve(1, all);
    for (std::size_t i = 0; i < 101; ++i) expected += row(0, points[i]);
    for (const auto& point : points) expected += row(1, point);
  }
  EXPECT_EQ(out.str(), expected);
}

}  // namespace
}  // namespace msapprox

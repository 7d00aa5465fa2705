#include "display/DegreePlot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace msapprox {

namespace {

constexpr TDegreeColour kComputedColour{0, 0, 255};
constexpr TDegreeColour kBestColour{0, 150, 0};
constexpr TDegreeColour kMarkColour{90, 90, 90};
constexpr TDegreeColour kFaultColour{220, 0, 0};
// Best errors fall over thirty decades and more: a label every decade would overlap.
constexpr int kMaxYLabels = 12;

bool Drawable(std::optional<double> value) {
  return value && std::isfinite(*value) && *value > 0;
}

// A degree step for the bottom axis with at most about ten labels.
double DegreeStep(int top) {
  for (const double step : {1.0, 2.0, 5.0, 10.0, 20.0, 25.0, 50.0}) {
    if (top / step <= 10) return step;
  }
  return 100;
}

std::vector<std::vector<TDegreePoint>> Pieces(const std::vector<TSweepRow>& rows,
                                              std::optional<double> TSweepRow::*figure) {
  std::vector<std::vector<TDegreePoint>> pieces(1);
  for (const TSweepRow& row : rows) {
    const std::optional<double> value = row.*figure;
    if (Drawable(value)) {
      pieces.back().push_back({static_cast<double>(row.Degree), *value});
    } else if (!pieces.back().empty()) {
      pieces.emplace_back();
    }
  }
  if (pieces.back().empty()) pieces.pop_back();
  return pieces;
}

// The decade range around every figure drawn, widened to multiples of the smallest step that
// keeps the labels to kMaxYLabels.
void SetDecades(const std::vector<TSweepRow>& rows, TDegreePlot& plot) {
  double lo = std::numeric_limits<double>::infinity(), hi = 0;
  for (const TSweepRow& row : rows) {
    for (const std::optional<double> value : {row.L2Error, row.BestL2Error}) {
      if (!Drawable(value)) continue;
      lo = std::min(lo, *value);
      hi = std::max(hi, *value);
    }
  }
  int loDecade = -20, hiDecade = 0;
  if (hi > 0) {
    loDecade = static_cast<int>(std::floor(std::log10(lo)));
    hiDecade = std::max(static_cast<int>(std::ceil(std::log10(hi))), loDecade + 1);
  }
  int decades = 1;
  while ((hiDecade - loDecade) / decades + 1 > kMaxYLabels) ++decades;
  const auto floorTo = [decades](int d) {
    return d >= 0 ? d / decades * decades : -((-d + decades - 1) / decades * decades);
  };
  plot.LowDecade = floorTo(loDecade);
  plot.HighDecade = -floorTo(-hiDecade);
  plot.DecadeStep = decades;
  plot.YMin = std::max(std::pow(10.0, plot.LowDecade), std::numeric_limits<double>::denorm_min());
  plot.YMax = std::min(std::pow(10.0, plot.HighDecade), std::numeric_limits<double>::max());
}

}  // namespace

TDegreePlot DegreePlot(const std::vector<TSweepRow>& rows, int top, int markDegree) {
  TDegreePlot plot;
  SetDecades(rows, plot);
  top = std::max(top, 1);
  plot.XStep = DegreeStep(top);
  plot.XMin = top > 1 ? 1 : 0.5;
  plot.XMax = top > 1 ? top : 1.5;

  plot.Best = {"наилучшая ‖f − Q‖₂", kBestColour, 2, Pieces(rows, &TSweepRow::BestL2Error)};
  plot.Computed = {"‖f − P‖₂ вычисленного P", kComputedColour, 2,
                   Pieces(rows, &TSweepRow::L2Error)};

  plot.FaultName = "сбой до коэффициентов";
  plot.FaultColour = kFaultColour;
  for (const TSweepRow& row : rows) {
    if (row.Fault) plot.Faults.push_back({static_cast<double>(row.Degree), plot.YMin});
  }

  if (markDegree >= 1 && markDegree <= top) {
    const double x = markDegree;
    plot.Mark = TDegreeMark{markDegree,     "N = " + std::to_string(markDegree),
                            kMarkColour,    1.5,
                            {x, plot.YMin}, {x, plot.YMax}};
  }
  return plot;
}

std::vector<std::string> DegreeLegend(const TDegreePlot& plot) {
  std::vector<std::string> names;
  for (const TDegreeCurve* curve : {&plot.Best, &plot.Computed}) {
    if (!curve->Pieces.empty()) names.push_back(curve->Name);
  }
  if (!plot.Faults.empty()) names.push_back(plot.FaultName);
  if (plot.Mark) names.push_back(plot.Mark->Name);
  return names;
}

// Written here rather than by ScientificLabelText, which takes a double: the decades of the
// subnormal range have no double that is their power exactly.
std::string DecadeLabel(int decade) {
  return "1E" + std::to_string(decade);
}

}  // namespace msapprox

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/Sweep.h"

namespace msapprox {

// The chart of the window "Погрешность по степеням" as plain data that a front end draws:
// l2_error of the computed polynomial and best_l2_error on a logarithmic y axis over the degrees
// 1..top, a dashed vertical mark at the last run's degree and a mark on the bottom edge at every
// degree whose run faults before its coefficients are complete. A figure that does not exist (or
// is not positive and finite) leaves a gap in its curve.

struct TDegreePoint {
  double X = 0;
  double Y = 0;
  bool operator==(const TDegreePoint&) const = default;
};

struct TDegreeColour {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  bool operator==(const TDegreeColour&) const = default;
};

// A curve: its legend name, its pen (solid, `Width` pixels) and its pieces between gaps, in
// order; one legend entry for the curve whatever its gaps.
struct TDegreeCurve {
  std::string Name;
  TDegreeColour Colour;
  double Width = 2;
  std::vector<std::vector<TDegreePoint>> Pieces;
};

// The dashed vertical line at the run's degree, from the bottom of the y range to its top.
struct TDegreeMark {
  int Degree = 0;
  std::string Name;  // "N = 6"
  TDegreeColour Colour;
  double Width = 1.5;
  TDegreePoint Bottom, Top;
};

struct TDegreePlot {
  // The bottom axis: XMin..XMax, a label every XStep degrees counted from 0, each a whole number.
  double XMin = 0.5;
  double XMax = 1.5;
  double XStep = 1;
  // The left axis, logarithmic: from 10^LowDecade to 10^HighDecade, a label every DecadeStep
  // decades, written as DecadeLabel writes them. DecadeStep is the smallest that keeps the
  // figures' decades to at most 12 labels; the ends, moved out to its multiples, may add a label
  // at each end. YMin and YMax are those powers, kept within the double's range.
  int LowDecade = -20;
  int HighDecade = 0;
  int DecadeStep = 1;
  double YMin = 1e-20;
  double YMax = 1;
  // Drawn in this order, the best error under the computed one.
  TDegreeCurve Best;
  TDegreeCurve Computed;
  // The faulting degrees' marks, triangles of FaultSize pixels at the bottom of the y range.
  std::string FaultName;
  TDegreeColour FaultColour;
  double FaultSize = 9;
  std::vector<TDegreePoint> Faults;
  // None when the run's degree lies outside 1..top.
  std::optional<TDegreeMark> Mark;
};

// The axes' titles.
inline constexpr const char* kDegreeAxisTitle = "степень N";
inline constexpr const char* kErrorAxisTitle = "погрешность ‖·‖₂";

// The chart of `rows` (degrees in increasing order) over the degrees 1..top (top below 1 counts
// as 1), the mark at markDegree. The y range holds every figure drawn in whole decades; with none
// it is 1e-20..1. The bottom axis runs from 1 to top (0.5 to 1.5 for a single degree) with a
// step of 1, 2, 5, 10, 20, 25, 50 or 100 degrees, the smallest that keeps to about ten labels.
TDegreePlot DegreePlot(const std::vector<TSweepRow>& rows, int top, int markDegree);

// The legend's entries in order: each curve that has a piece, the faults' when there are any,
// the mark's when there is one.
std::vector<std::string> DegreeLegend(const TDegreePlot& plot);

// A label of the left axis: 10^decade in the main chart's scientific style
// (ScientificLabelText in display/AxisTicks.h): "1E-5", "1E0", "1E-300".
std::string DecadeLabel(int decade);

}  // namespace msapprox

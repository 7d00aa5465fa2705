#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "display/AxisTicks.h"
#include "display/PixelRect.h"
#include "display/TextMeasure.h"

// The chart's axes as a front end draws them: which ticks each axis gets for a plot of a given
// size, and where the labels go. Positions are in the pixels of the plot rectangle given.

namespace msapprox {

// A range of values along an axis, Lo < Hi.
struct TValueRange {
  double Lo = 0;
  double Hi = 1;
  double Span() const { return Hi - Lo; }
  bool operator==(const TValueRange&) const = default;
};

inline constexpr double kLeftLabelGap = 6;      // pixels between a left-axis label and its axis
inline constexpr double kBottomLabelGap = 4;    // pixels between the bottom axis and its labels
inline constexpr double kLeftLabelSpacing = 2;  // vertical room per left label line, in lines

// The horizontal extent of the chart in the plot rectangle's coordinates: the bottom axis' end
// labels may reach beyond the plot, but not beyond these.
struct TChartEdges {
  double Left = 0;
  double Right = 0;
};

struct TPlotTicks {
  TAxisTicks X;
  TAxisTicks Y;
};

// The ticks of both axes for a plot rectangle (one smaller than 10 pixels either way, as before a
// toolkit's first layout, counts as 600 x 400):
// - left axis: room for kLeftLabelSpacing lines per label; when labels break at spaces into more
//   lines (LabelLines), the budget is divided by the most lines a label takes;
// - bottom axis: the densest ticks, from one per 40 pixels down to two, whose labels (as
//   BottomLabels places them) keep two average character widths clear of each other.
TPlotTicks ChoosePlotTicks(TValueRange x, TValueRange y, const TPixelRect& plot,
                           const TChartEdges& edges, const TTextMeasure& measure,
                           const TNumberSeparators& separators);

// A bottom-axis label and where it starts.
struct TBottomLabel {
  std::string Text;
  double Left = 0;
  double Width = 0;
};

// The bottom axis' labels: centred under their ticks, but kept between the chart's edges (the
// labels of the plot's end ticks would stick out of a chart whose margin is narrower than half of
// them).
std::vector<TBottomLabel> BottomLabels(TValueRange x, const TAxisTicks& ticks,
                                       const TPixelRect& plot, const TChartEdges& edges,
                                       const TTextMeasure& measure,
                                       const TNumberSeparators& separators);

// How wide a bottom label may be drawn before it is cut with an ellipsis: the ticks' spacing less
// kLeftLabelGap where there are several labels, the chart's width for a single one.
double BottomLabelSlot(TValueRange x, const TAxisTicks& ticks, const TPixelRect& plot,
                       std::size_t labelCount, double chartWidth);

// A left-axis label: its lines, drawn right-aligned kLeftLabelGap left of the plot and centred
// as a block on the tick at height Centre.
struct TLeftLabel {
  std::vector<std::string> Lines;
  double Centre = 0;
};

std::vector<TLeftLabel> LeftLabels(TValueRange y, const TAxisTicks& ticks, const TPixelRect& plot,
                                   const TNumberSeparators& separators);

// The width the left labels need: their widest line.
double LeftLabelsWidth(const std::vector<TLeftLabel>& labels, const TTextMeasure& measure);

// The label texts of an axis' ticks, lowest value first.
std::vector<std::string> TickLabels(TValueRange range, const TAxisTicks& ticks,
                                    const TNumberSeparators& separators);

}  // namespace msapprox

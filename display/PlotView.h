#pragma once

#include <string>
#include <vector>

#include "display/AxisTicks.h"
#include "display/PixelRect.h"
#include "display/PlotPoint.h"
#include "display/PlotTicks.h"
#include "display/TextMeasure.h"

namespace msapprox {

// Everything about the chart that is not drawing: the points of the function curve (0) and the
// approximation curve (1), the ranges the axes show, zooming, the mapping between values and the
// pixels of a plot rectangle, the points a front end strokes and the axes' ticks and labels. A
// front end gives it the plot rectangle (from its toolkit's layout or its own) and draws what it
// says.
//
// Points arrive as the curve receiver hands them over and are taken on by Flush(), once a run has
// handed over everything: the ranges are set over all points then, not per point.
class TPlotView {
 public:
  // No points; the axes show the ranges of no points (Flush()).
  TPlotView();

  // Curve 0 or 1; other indices are ignored.
  void ClearCurve(int curve);
  // Appends when x is not below the last x; otherwise inserts after the last point whose x is not
  // greater, so equal x values keep the order in which they were added.
  void AddCurvePoint(int curve, double x, double y);
  // Whether points were cleared or added since the last Flush().
  bool HasChanges() const { return changed_[0] || changed_[1]; }
  // Takes the points received since the last Flush() as the curves' points, sets the full ranges
  // over all points of both curves and shows them (no zoom). False, and nothing changes, when
  // nothing was received.
  //
  // The full ranges, per axis, over the finite values of both curves:
  // - no values: 0 to 1;
  // - all values equal (a = b gives 101 equal x) or too close to resolve (a span up to 1e-11 of
  //   the largest magnitude): the middle value +/- 10 % of its magnitude, at least +/- 1;
  // - a span beyond the double range (lo near -max, hi near +max): cut to +/- max/2;
  // - the left axis: the highest value 2 % of the plot height below the top, so the range grows
  //   by 2/98 of its span above it;
  // - last, an end within a 64th of the span of the double range's limit moves inwards until a
  //   64th of the span beyond either end stays within the double range (the curves are clipped
  //   that far beyond the view).
  bool Flush();
  // Every point of a curve as of the last Flush(), in the order the chart keeps them; curve 1 is
  // the approximation curve, any other index the function curve.
  const std::vector<TPlotPoint>& Points(int curve) const { return points_[curve == 1 ? 1 : 0]; }

  // The ranges over all points, and those shown now.
  TValueRange FullX() const { return fullX_; }
  TValueRange FullY() const { return fullY_; }
  TValueRange ViewX() const { return viewX_; }
  TValueRange ViewY() const { return viewY_; }
  bool IsZoomed() const { return zoomed_; }

  // Shows the value rectangle [x0, x1] x [y0, y1] (ends in either order). Refused, returning
  // false, when it is not finite, too narrow to resolve (a span up to 1e-11 of the largest
  // magnitude) or so wide that a 64th of its span beyond it leaves the double range.
  bool ZoomTo(double x0, double x1, double y0, double y1);
  // Back to the full ranges; false when not zoomed.
  bool ResetZoom();

  // A drag of the mouse over the plot, from where the button went down to where it came up
  // (ClampToPlot): at least kMinZoomPixels towards the lower right both ways zooms into the
  // rectangle, as much towards the upper left shows all again; anything else is a click.
  enum class TDrag { Click, Zoom, ShowAll };
  static constexpr int kMinZoomPixels = 3;
  static TDrag DragKind(TPixelPoint from, TPixelPoint to);
  // Does what the drag asks for on a plot rectangle; true when the view changed.
  bool FinishDrag(TPixelPoint from, TPixelPoint to, const TPixelRect& plot);
  // A pixel moved onto the plot's pixels, those from Left to Left + Width - 1 and from Top to
  // Top + Height - 1 (plot in whole pixels).
  static TPixelPoint ClampToPlot(TPixelPoint p, const TPixelRect& plot);

  // The values shown at a pixel position of a plot rectangle, and the position of a value there
  // (the plot's bottom left corner is the views' lower ends).
  TPlotPoint ValueAt(double x, double y, const TPixelRect& plot) const;
  TPlotPoint PixelAt(const TPlotPoint& value, const TPixelRect& plot) const;

  // The points of a curve that a front end strokes on the plot rectangle: per pixel column those
  // that draw the same line (DecimateByColumn, with a pen's reach of 3 columns either side), cut
  // to a box a 64th of the view's span beyond it on every side (ClipToBox).
  std::vector<TPlotPoint> DrawnPoints(int curve, const TPixelRect& plot) const;

  // The separators the labels use (those of the user's regional settings).
  void SetSeparators(const TNumberSeparators& separators) { separators_ = separators; }
  const TNumberSeparators& Separators() const { return separators_; }
  // Chooses both axes' ticks for the view and a plot rectangle (ChoosePlotTicks); they stay until
  // chosen again, as the view, the plot's size, the font or the separators change.
  void ChooseTicks(const TPixelRect& plot, const TChartEdges& edges, const TTextMeasure& measure);
  const TPlotTicks& Ticks() const { return ticks_; }
  // The labels of the chosen ticks, lowest value first, and where they go on a plot rectangle.
  std::vector<std::string> XLabels() const;
  std::vector<std::string> YLabels() const;
  std::vector<TBottomLabel> BottomLabels(const TPixelRect& plot, const TChartEdges& edges,
                                         const TTextMeasure& measure) const;
  std::vector<TLeftLabel> LeftLabels(const TPixelRect& plot) const;
  // Where a self-drawn chart's grid lines run: the pixel x of each bottom tick and the pixel y of
  // each left tick, where the labels are placed.
  struct TGridLines {
    std::vector<double> X;
    std::vector<double> Y;
  };
  TGridLines GridLines(const TPixelRect& plot) const;

 private:
  std::vector<TPlotPoint>& Received(int curve);

  std::vector<TPlotPoint> points_[2];
  // The points received since the last Flush(), for each curve that changed.
  std::vector<TPlotPoint> received_[2];
  bool changed_[2] = {false, false};

  TValueRange fullX_, fullY_;
  TValueRange viewX_, viewY_;
  bool zoomed_ = false;

  TNumberSeparators separators_;
  TPlotTicks ticks_;
};

}  // namespace msapprox

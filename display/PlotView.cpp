#include "display/PlotView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "display/ColumnDecimation.h"
#include "display/PolylineClipping.h"

namespace msapprox {

namespace {

constexpr double kMax = std::numeric_limits<double>::max();

// A span the axes can resolve: a chart toolkit treats a range whose ends agree to 12 digits as
// empty (Qt Charts draws no axis for it).
bool Resolvable(double lo, double hi) {
  const double magnitude = std::max(std::fabs(lo), std::fabs(hi));
  return std::isfinite(lo) && std::isfinite(hi) && hi - lo > 1e-11 * magnitude;
}

// The curves reach a 64th of the view's span beyond it on every side (ClipToBox), 6 to 10 pixels
// at the window's size, beyond the 2-pixel pen's reach; a value is mapped through its distance
// from the axis minimum, so all of that must stay within the double range.
constexpr double kBeyond = 1.0 / 64;

bool Mappable(double lo, double hi) {
  const double span = hi - lo;
  return std::isfinite(span * (1 + kBeyond)) && std::isfinite(hi + span * kBeyond) &&
         std::isfinite(lo - span * kBeyond);
}

// The displayed range for values from lo to hi (any = whether there are values at all), as
// Flush() describes it; topOffset for the left axis.
TValueRange DisplayRange(double lo, double hi, bool any, bool topOffset) {
  if (!any) {
    lo = 0;
    hi = 1;
  } else if (!Resolvable(lo, hi)) {
    const double middle = lo / 2 + hi / 2;
    const double pad = std::max(std::fabs(middle) / 10, 1.0);
    lo = std::max(middle - pad, -kMax);
    hi = std::min(middle + pad, kMax);
  }
  if (!std::isfinite(hi - lo)) {
    lo = std::max(lo, -kMax / 2);
    hi = std::min(hi, kMax / 2);
  }
  if (topOffset) {
    const double top = hi + (hi - lo) * (2.0 / 98.0);
    if (Mappable(lo, top)) hi = top;
  }
  for (int i = 0; i < 100 && !Mappable(lo, hi); ++i) {
    const double step = (hi - lo) * kBeyond;
    if (std::fabs(hi) >= std::fabs(lo)) {
      hi -= step;
    } else {
      lo += step;
    }
  }
  return {lo, hi};
}

bool IsCurve(int curve) {
  return curve == 0 || curve == 1;
}

}  // namespace

TPlotView::TPlotView()
    : fullX_(DisplayRange(0, 0, false, false)),
      fullY_(DisplayRange(0, 0, false, true)),
      viewX_(fullX_),
      viewY_(fullY_) {}

std::vector<TPlotPoint>& TPlotView::Received(int curve) {
  // A curve added to without being cleared first goes on from its points.
  if (!changed_[curve]) {
    received_[curve] = points_[curve];
    changed_[curve] = true;
  }
  return received_[curve];
}

void TPlotView::ClearCurve(int curve) {
  if (!IsCurve(curve)) return;
  // Room for as many points as the curve holds: a new run mostly hands over as many again, and
  // 200,001 points appended to an empty vector would move them some 18 times as it grows.
  received_[curve].clear();
  received_[curve].reserve(points_[curve].capacity());
  changed_[curve] = true;
}

void TPlotView::AddCurvePoint(int curve, double x, double y) {
  if (!IsCurve(curve)) return;
  std::vector<TPlotPoint>& points = Received(curve);
  if (points.empty() || !(x < points.back().X)) {
    points.push_back({x, y});
  } else {
    // The points are sorted by x: the first point with a greater x follows the last one whose x
    // is not greater.
    const auto at = std::upper_bound(points.begin(), points.end(), x,
                                     [](double v, const TPlotPoint& p) { return v < p.X; });
    points.insert(at, {x, y});
  }
}

bool TPlotView::Flush() {
  if (!HasChanges()) return false;
  for (int i = 0; i < 2; ++i) {
    if (!changed_[i]) continue;
    points_[i] = std::move(received_[i]);
    received_[i].clear();
    changed_[i] = false;
  }

  // One pass over both curves; values beyond the double range never come from a run (it faults
  // first) but are skipped rather than turned into an unbounded axis.
  double xLo = std::numeric_limits<double>::infinity(), xHi = -xLo;
  double yLo = xLo, yHi = -xLo;
  bool anyX = false, anyY = false;
  for (const auto& points : points_) {
    for (const TPlotPoint& p : points) {
      if (std::isfinite(p.X)) {
        xLo = std::min(xLo, p.X);
        xHi = std::max(xHi, p.X);
        anyX = true;
      }
      if (std::isfinite(p.Y)) {
        yLo = std::min(yLo, p.Y);
        yHi = std::max(yHi, p.Y);
        anyY = true;
      }
    }
  }
  fullX_ = DisplayRange(xLo, xHi, anyX, false);
  fullY_ = DisplayRange(yLo, yHi, anyY, true);
  viewX_ = fullX_;
  viewY_ = fullY_;
  zoomed_ = false;
  return true;
}

bool TPlotView::ZoomTo(double x0, double x1, double y0, double y1) {
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  if (!Resolvable(x0, x1) || !Resolvable(y0, y1)) return false;
  if (!Mappable(x0, x1) || !Mappable(y0, y1)) return false;
  viewX_ = {x0, x1};
  viewY_ = {y0, y1};
  zoomed_ = true;
  return true;
}

bool TPlotView::ResetZoom() {
  if (!zoomed_) return false;
  viewX_ = fullX_;
  viewY_ = fullY_;
  zoomed_ = false;
  return true;
}

TPlotView::TDrag TPlotView::DragKind(TPixelPoint from, TPixelPoint to) {
  const int dx = to.X - from.X, dy = to.Y - from.Y;
  if (dx <= -kMinZoomPixels && dy <= -kMinZoomPixels) return TDrag::ShowAll;
  if (dx >= kMinZoomPixels && dy >= kMinZoomPixels) return TDrag::Zoom;
  return TDrag::Click;
}

bool TPlotView::FinishDrag(TPixelPoint from, TPixelPoint to, const TPixelRect& plot) {
  switch (DragKind(from, to)) {
    case TDrag::ShowAll:
      return ResetZoom();
    case TDrag::Zoom: {
      const TPlotPoint a = ValueAt(from.X, from.Y, plot);
      const TPlotPoint b = ValueAt(to.X, to.Y, plot);
      return ZoomTo(a.X, b.X, b.Y, a.Y);
    }
    case TDrag::Click:
      break;
  }
  return false;
}

TPixelPoint TPlotView::ClampToPlot(TPixelPoint p, const TPixelRect& plot) {
  const int left = int(plot.Left), top = int(plot.Top);
  const int right = left + int(plot.Width) - 1, bottom = top + int(plot.Height) - 1;
  return {std::clamp(p.X, left, std::max(left, right)),
          std::clamp(p.Y, top, std::max(top, bottom))};
}

// The mapping Qt Charts uses (its QValueAxis domain), operation by operation, so that a value
// read off the Qt window has the same bits as before.
TPlotPoint TPlotView::ValueAt(double x, double y, const TPixelRect& plot) const {
  const double perX = plot.Width / viewX_.Span(), perY = plot.Height / viewY_.Span();
  return {(x - plot.Left) / perX + viewX_.Lo, (plot.Height - (y - plot.Top)) / perY + viewY_.Lo};
}

TPlotPoint TPlotView::PixelAt(const TPlotPoint& value, const TPixelRect& plot) const {
  const double perX = plot.Width / viewX_.Span(), perY = plot.Height / viewY_.Span();
  return {plot.Left + (value.X - viewX_.Lo) * perX,
          plot.Top + (plot.Height - (value.Y - viewY_.Lo) * perY)};
}

std::vector<TPlotPoint> TPlotView::DrawnPoints(int curve, const TPixelRect& plot) const {
  TPixelColumns columns;
  columns.xLo = viewX_.Lo;
  columns.pixelsPerUnit = plot.Width / viewX_.Span();
  columns.left = plot.Left;
  // A 2-pixel pen with square ends reaches 1.5 pixels beyond a point (diagonally); 3 columns more
  // on either side keep every point whose stroke can touch the plot.
  constexpr int kReach = 3;
  columns.first = int(std::floor(plot.Left + 0.5)) - kReach;
  columns.last = int(std::floor(plot.Left + plot.Width + 0.5)) + kReach;
  const double beyondX = viewX_.Span() * kBeyond, beyondY = viewY_.Span() * kBeyond;
  const TValueBox box{viewX_.Lo - beyondX, viewX_.Hi + beyondX, viewY_.Lo - beyondY,
                      viewY_.Hi + beyondY};
  return ClipToBox(DecimateByColumn(Points(curve), columns), box);
}

void TPlotView::ChooseTicks(const TPixelRect& plot, const TChartEdges& edges,
                            const TTextMeasure& measure) {
  ticks_ = ChoosePlotTicks(viewX_, viewY_, plot, edges, measure, separators_);
}

std::vector<std::string> TPlotView::XLabels() const {
  return TickLabels(viewX_, ticks_.X, separators_);
}

std::vector<std::string> TPlotView::YLabels() const {
  return TickLabels(viewY_, ticks_.Y, separators_);
}

std::vector<TBottomLabel> TPlotView::BottomLabels(const TPixelRect& plot, const TChartEdges& edges,
                                                  const TTextMeasure& measure) const {
  return msapprox::BottomLabels(viewX_, ticks_.X, plot, edges, measure, separators_);
}

std::vector<TLeftLabel> TPlotView::LeftLabels(const TPixelRect& plot) const {
  return msapprox::LeftLabels(viewY_, ticks_.Y, plot, separators_);
}

TPlotView::TGridLines TPlotView::GridLines(const TPixelRect& plot) const {
  TGridLines lines;
  for (const double v : TickValues(viewX_.Lo, viewX_.Hi, ticks_.X))
    lines.X.push_back(plot.Left + (v - viewX_.Lo) / viewX_.Span() * plot.Width);
  for (const TLeftLabel& label : LeftLabels(plot)) lines.Y.push_back(label.Centre);
  return lines;
}

}  // namespace msapprox

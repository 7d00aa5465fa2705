// The pointer readout: after a run, x, f(x), P(x) and f(x) − P(x) at the pointer's x while the
// pointer is over the plot. Each mouse move maps the pointer to x and evaluates the run's values
// there once (analysis/PointValues); no point of the curves is searched. The box is drawn over the
// chart's kept picture when the window is painted, and a move repaints the box's rectangle alone.
#include "analysis/PointValues.h"
#include "display/ReadoutText.h"
#include "ui/win32/chart/ChartCanvas.h"
#include "ui/win32/chart/GrafChart.h"

void TGrafChart::SetPolynomial(std::vector<msapprox::Extended> coefficients) {
  polynomial_ = std::move(coefficients);
  hasRun_ = true;
  HideReadout();
}

std::string TGrafChart::ReadoutSeparator() const {
  const std::string& separator = plot_.Separators().Decimal;
  return separator.empty() ? "." : separator;
}

const msapprox::TReadoutLayout& TGrafChart::ReadoutLayout() {
  if (!readoutLayout_)
    readoutLayout_ =
        msapprox::LayOutReadout(fonts_->Measure(TChartFont::Labels), ReadoutSeparator());
  return *readoutLayout_;
}

RECT TGrafChart::ReadoutRect() {
  const msapprox::TReadoutLayout& box = ReadoutLayout();
  const msapprox::TPixelPoint at = msapprox::ReadoutPlace(PlotPixels(), box.Width);
  return {at.X, at.Y, at.X + box.Width, at.Y + box.Height};
}

void TGrafChart::UpdateReadout(POINT at) {
  if (kind_ != TGrafKind::Curves || !hasRun_ || dragging_ || !sceneValid_ ||
      !PlotPixels().Contains(at.x, at.y)) {
    HideReadout();
    return;
  }
  const double x = plot_.ValueAt(at.x, at.y, PlotInClient()).X;
  std::array<std::string, 4> values =
      msapprox::ReadoutValues(x, msapprox::PointValues(polynomial_, x), ReadoutSeparator());
  if (!readoutShown_ || values != readoutValues_) {
    readoutValues_ = std::move(values);
    readoutShown_ = true;
    const RECT box = ReadoutRect();
    InvalidateRect(window_, &box, FALSE);
  }
  if (!trackingLeave_) {
    // WM_MOUSELEAVE when the pointer leaves the chart.
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window_, 0};
    trackingLeave_ = TrackMouseEvent(&track) != FALSE;
  }
}

void TGrafChart::HideReadout() {
  if (!readoutShown_) return;
  readoutShown_ = false;
  const RECT box = ReadoutRect();
  InvalidateRect(window_, &box, FALSE);
}

std::string TGrafChart::ReadoutText() const {
  std::string text;
  if (!readoutShown_) return text;
  for (const std::string& line : msapprox::ReadoutLines(readoutValues_)) text += line + '\n';
  return text;
}

void TGrafChart::PaintReadout(HDC dc) {
  const msapprox::TReadoutLayout& box = ReadoutLayout();
  const RECT place = ReadoutRect();
  const double left = place.left, top = place.top;
  TChartCanvas canvas(dc, *fonts_);
  canvas.SetAntialias(false);
  canvas.Fill({left, top, double(box.Width), double(box.Height)}, {255, 255, 255});
  canvas.Frame({left, top, double(box.Width - 1), double(box.Height - 1)}, {128, 128, 128}, 1,
               TLineDash::Solid);
  const double line = box.LineHeight;
  for (int i = 0; i < 4; ++i) {
    const double lineTop = top + box.LineTop(i);
    canvas.Text(msapprox::kReadoutLabels[i],
                {left + box.LabelLeft, lineTop, double(box.LabelWidth), line}, TChartFont::Labels,
                {0, 0, 0}, TTextAlign::Right);
    canvas.Text(msapprox::kReadoutEquals,
                {left + box.LabelLeft + box.LabelWidth, lineTop, double(box.EqualsWidth) + 1, line},
                TChartFont::Labels, {0, 0, 0}, TTextAlign::Left);
    canvas.Text(
        readoutValues_[std::size_t(i)],
        {left + box.ValueLeft, lineTop, double(box.Width - box.ValueLeft - box.LabelLeft), line},
        TChartFont::Labels, {0, 0, 0}, TTextAlign::Left);
  }
}

// The pointer readout: after a run, x, f(x), P(x) and f(x) − P(x) at the pointer's x while the
// pointer is over the plot. Each mouse move maps the pointer to x and evaluates the run's values
// there once (analysis/PointValues); no point of the curves is searched. The box is drawn over the
// chart's kept picture when the window is painted, and a move repaints the box's rectangle alone.
#include "analysis/PointValues.h"
#include "display/ReadoutText.h"
#include "ui/win32/chart/ChartCanvas.h"
#include "ui/win32/chart/DibSurface.h"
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
  if (!readoutLayout_) {
    readoutFace_.reset();
    readoutLayout_ =
        msapprox::LayOutReadout(fonts_->Measure(TChartFont::Labels), ReadoutSeparator());
  }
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
  const double line = box.LineHeight;
  // What stays from move to move (the box, its frame, the labels and the "=" signs) is drawn once
  // for the layout; a move draws the four values over a copy of it. Wine 8's GDI+ takes a quarter
  // of a millisecond for each text it draws, so that twelve texts a move took 3.5 ms.
  if (!readoutFace_) {
    readoutFace_ = std::make_unique<TDibSurface>(box.Width, box.Height);
    TChartCanvas canvas(readoutFace_->Dc(), *fonts_);
    canvas.SetAntialias(false);
    canvas.Fill({0, 0, double(box.Width), double(box.Height)}, {255, 255, 255});
    canvas.Frame({0, 0, double(box.Width - 1), double(box.Height - 1)}, {128, 128, 128}, 1,
                 TLineDash::Solid);
    for (int i = 0; i < 4; ++i) {
      const double top = box.LineTop(i);
      canvas.Text(msapprox::kReadoutLabels[std::size_t(i)],
                  {double(box.LabelLeft), top, double(box.LabelWidth), line}, TChartFont::Labels,
                  {0, 0, 0}, TTextAlign::Right);
      canvas.Text(msapprox::kReadoutEquals,
                  {double(box.LabelLeft + box.LabelWidth), top, double(box.EqualsWidth) + 1, line},
                  TChartFont::Labels, {0, 0, 0}, TTextAlign::Left);
    }
  }
  BitBlt(dc, place.left, place.top, box.Width, box.Height, readoutFace_->Dc(), 0, 0, SRCCOPY);
  TChartCanvas canvas(dc, *fonts_);
  for (int i = 0; i < 4; ++i) {
    canvas.Text(readoutValues_[std::size_t(i)],
                {double(place.left + box.ValueLeft), double(place.top + box.LineTop(i)),
                 double(box.Width - box.ValueLeft - box.LabelLeft), line},
                TChartFont::Labels, {0, 0, 0}, TTextAlign::Left);
  }
}

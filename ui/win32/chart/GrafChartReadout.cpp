// The pointer readout: after a run, x, f(x), P(x) and f(x) − P(x) at the pointer's x while the
// pointer is over the plot, and a ring on each curve there. Each mouse move maps the pointer to x
// and evaluates the run's values there once (analysis/PointValues); no point of the curves is
// searched. The box, as wide as its texts, sits in the upper corner of the plot away from the
// pointer. Box and rings are drawn over the chart's kept picture when the window is painted, and
// a move repaints the rectangles they leave and take, nothing between them.
#include <cmath>

#include "analysis/PointValues.h"
#include "display/ChartStyle.h"
#include "display/ReadoutText.h"
#include "ui/win32/chart/ChartCanvas.h"
#include "ui/win32/chart/DibSurface.h"
#include "ui/win32/chart/GrafChart.h"

namespace {

constexpr msapprox::TRgb kReadoutFrame{128, 128, 128};

// The pixels a ring may cover around its centre, rounded to a pixel as the ring is drawn: its
// radius, half its pen, and a pixel of antialiasing.
constexpr int kRingReach = msapprox::kReadoutMarkRadius + msapprox::kCurvePenWidth;

POINT RingCentre(const msapprox::TReadoutMark& mark) {
  return {LONG(std::lround(mark.Centre.X)), LONG(std::lround(mark.Centre.Y))};
}

RECT RingPixels(const msapprox::TReadoutMark& mark) {
  const POINT centre = RingCentre(mark);
  return {centre.x - kRingReach, centre.y - kRingReach, centre.x + kRingReach + 1,
          centre.y + kRingReach + 1};
}

bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

void TGrafChart::SetPolynomial(std::vector<msapprox::Extended> coefficients) {
  polynomial_ = std::move(coefficients);
  hasRun_ = true;
  HideReadout();
}

std::string TGrafChart::ReadoutSeparator() const {
  const std::string& separator = plot_.Separators().Decimal;
  return separator.empty() ? "." : separator;
}

void TGrafChart::AddReadoutPixels(HRGN region) const {
  HRGN part = CreateRectRgnIndirect(&readoutBox_);
  CombineRgn(region, region, part, RGN_OR);
  for (const msapprox::TReadoutMark& mark : readoutMarks_) {
    const RECT ring = RingPixels(mark);
    SetRectRgn(part, ring.left, ring.top, ring.right, ring.bottom);
    CombineRgn(region, region, part, RGN_OR);
  }
  DeleteObject(part);
}

void TGrafChart::UpdateReadout(POINT at) {
  if (kind_ != TGrafKind::Curves || !hasRun_ || dragging_ || !sceneValid_ ||
      !PlotPixels().Contains(at.x, at.y)) {
    HideReadout();
    return;
  }
  const msapprox::TPixelRect plot = PlotInClient();
  const double x = plot_.ValueAt(at.x, at.y, plot).X;
  const msapprox::TPointValues values = msapprox::PointValues(polynomial_, x);
  std::array<std::string, 4> texts = msapprox::ReadoutValues(x, values, ReadoutSeparator());
  if (!readoutMeasure_) readoutMeasure_.emplace(fonts_->Measure(TChartFont::Labels));
  const msapprox::TReadoutLayout layout =
      msapprox::LayOutReadout(*readoutMeasure_, texts, readoutLayout_.Width);
  const msapprox::TPixelPoint place = msapprox::ReadoutPlace(PlotPixels(), layout.Width, at.x);
  const RECT box{place.X, place.Y, place.X + layout.Width, place.Y + layout.Height};
  std::vector<msapprox::TReadoutMark> marks = msapprox::ReadoutMarks(plot_, plot, x, values);
  if (!readoutShown_ || texts != readoutValues_ || !(box == readoutBox_) ||
      marks != readoutMarks_) {
    // Where the box and the rings were, and where they are now, in one invalidation: each is a
    // call to the window system, and under Wine a round trip to its server.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (readoutShown_) AddReadoutPixels(region);
    readoutShown_ = true;
    readoutValues_ = std::move(texts);
    readoutLayout_ = layout;
    readoutBox_ = box;
    readoutMarks_ = std::move(marks);
    AddReadoutPixels(region);
    InvalidateRgn(window_, region, FALSE);
    DeleteObject(region);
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
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  AddReadoutPixels(region);
  InvalidateRgn(window_, region, FALSE);
  DeleteObject(region);
  readoutMarks_.clear();
}

std::string TGrafChart::ReadoutText() const {
  std::string text;
  if (!readoutShown_) return text;
  for (const std::string& line : msapprox::ReadoutLines(readoutValues_)) text += line + '\n';
  return text;
}

void TGrafChart::PaintReadout(HDC dc) {
  const msapprox::TReadoutLayout& box = readoutLayout_;
  const double line = box.LineHeight;
  // The labels and the "=" signs stay from move to move (the font stays, and with it the
  // labels' column): drawn once, a move copies them and draws the four values. Wine 8's GDI+
  // takes a quarter of a millisecond for each text it draws, so that twelve texts a move took
  // 3.5 ms.
  const int labelsWidth = box.ValueLeft - box.LabelLeft, labelsHeight = 4 * box.LineHeight;
  if (!readoutLabels_ || readoutLabels_->Width() != labelsWidth ||
      readoutLabels_->Height() != labelsHeight) {
    readoutLabels_ = std::make_unique<TDibSurface>(labelsWidth, labelsHeight);
    TChartCanvas canvas(readoutLabels_->Dc(), *fonts_);
    canvas.Fill({0, 0, double(labelsWidth), double(labelsHeight)}, kPictureWhite);
    for (int i = 0; i < 4; ++i) {
      const double top = i * box.LineHeight;
      canvas.Text(msapprox::kReadoutLabels[std::size_t(i)], {0, top, double(box.LabelWidth), line},
                  TChartFont::Labels, kPictureBlack, TTextAlign::Right);
      canvas.Text(msapprox::kReadoutEquals,
                  {double(box.LabelWidth), top, double(box.EqualsWidth) + 1, line},
                  TChartFont::Labels, kPictureBlack, TTextAlign::Left);
    }
  }
  // The rings first, under the box where one would reach into it: each a picture of its own, drawn
  // once and laid over the chart. GDI+ took a tenth of a millisecond for each ring it drew
  // antialiased on the chart under Wine 8, AlphaBlend takes a hundredth.
  constexpr int side = 2 * kRingReach + 1;
  for (const msapprox::TReadoutMark& mark : readoutMarks_) {
    const int curve = mark.Curve == 1 ? 1 : 0;
    std::unique_ptr<TDibSurface>& ring = readoutRings_[curve];
    if (!ring) {
      ring = std::make_unique<TDibSurface>(side, side);
      // Round, antialiased as the curves are, in the curve's colour and pen, not filled.
      PaintPremultiplied(ring->Bits(), side, side, ring->Stride(), *fonts_,
                         [curve](TChartCanvas& canvas) {
                           canvas.SetAntialias(true);
                           canvas.Ring({kRingReach, kRingReach}, msapprox::kReadoutMarkRadius,
                                       msapprox::kCurveColours[curve], msapprox::kCurvePenWidth);
                         });
    }
    const POINT centre = RingCentre(mark);
    AlphaBlend(dc, centre.x - kRingReach, centre.y - kRingReach, side, side, ring->Dc(), 0, 0, side,
               side, BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
  }
  // The box: white inside its grey frame, the labels' column copied in; with GDI, which takes a
  // fraction of the time GDI+ takes for the same rectangles.
  const RECT& place = readoutBox_;
  FillRect(dc, &place, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HBRUSH frame = CreateSolidBrush(RGB(kReadoutFrame.Red, kReadoutFrame.Green, kReadoutFrame.Blue));
  FrameRect(dc, &place, frame);
  DeleteObject(frame);
  BitBlt(dc, place.left + box.LabelLeft, place.top + box.TextTop, labelsWidth, labelsHeight,
         readoutLabels_->Dc(), 0, 0, SRCCOPY);
  // Each value's box reaches to the frame: its width was measured in fractions of a pixel and
  // rounded, and a box a fraction too narrow would cut the text with an ellipsis.
  TChartCanvas canvas(dc, *fonts_);
  for (int i = 0; i < 4; ++i) {
    canvas.Text(readoutValues_[std::size_t(i)],
                {double(place.left + box.ValueLeft), double(place.top + box.LineTop(i)),
                 double(box.Width - box.ValueLeft - 1), line},
                TChartFont::Labels, kPictureBlack, TTextAlign::Left);
  }
}

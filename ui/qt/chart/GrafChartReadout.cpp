// The pointer readout: after a run, x, f(x), P(x) and f(x) − P(x) at the pointer's x while the
// pointer is over the plot, and a ring on each curve there. Each mouse move maps the pointer to x
// and evaluates the run's values there once (TValuesAt); no point of the curves is searched. The
// box is a child widget of the viewport that paints only itself; the rings are drawn over the
// chart (drawForeground), so a move repaints the box and the chart only where the rings were and
// are.
#include <QEvent>
#include <QGraphicsScene>
#include <QPaintEvent>
#include <QPainter>

#include "display/ChartStyle.h"
#include "display/ReadoutText.h"
#include "ui/qt/chart/GrafChart.h"
#include "ui/qt/chart/PointReadout.h"
#include "ui/qt/common/LocaleSettings.h"

void TGrafChart::CreateReadout() {
  // Whatever changes in the scene changes the backdrop the rings are drawn on.
  connect(scene(), &QGraphicsScene::changed, this, [this] { backdropValid_ = false; });
  readout_ = new TPointReadout(viewport());
  readout_->setObjectName(QStringLiteral("GrafReadout"));
  readout_->hide();
  // Moves without a button pressed.
  viewport()->setMouseTracking(true);
}

void TGrafChart::SetValuesAt(TValuesAt valuesAt) {
  valuesAt_ = std::move(valuesAt);
  HideReadout();
  UpdateMenuStates();
}

void TGrafChart::UpdateReadout(QPointF viewportPosition) {
  if (!valuesAt_ || dragging_ ||
      !PlotPixels().Contains(viewportPosition.x(), viewportPosition.y())) {
    HideReadout();
    return;
  }
  const msapprox::TPixelRect plot = PlotInViewport();
  const double x = plot_.ValueAt(viewportPosition.x(), viewportPosition.y(), plot).X;
  const msapprox::TPointValues values = valuesAt_(x);
  readout_->SetValues(x, values, ::DecimalSeparator(LabelLocale()));
  readoutX_ = x;
  PlaceReadout(viewportPosition.x());
  if (!readout_->isVisible()) readout_->show();
  SetMarks(msapprox::ReadoutMarks(plot_, plot, x, values));
}

void TGrafChart::HideReadout() {
  readoutX_.reset();
  if (readout_ && !readout_->isHidden()) readout_->hide();
  SetMarks({});
}

void TGrafChart::PlaceReadout(double pointerX) {
  const msapprox::TPixelPoint at =
      msapprox::ReadoutPlace(PlotPixels(), readout_->width(), pointerX);
  if (readout_->pos() != QPoint(at.X, at.Y)) readout_->move(at.X, at.Y);
}

namespace {

// The viewport's pixels a mark's ring may cover: its radius, half its pen and a pixel of rounding.
QRect MarkPixels(const msapprox::TReadoutMark& mark) {
  const int reach = msapprox::kReadoutMarkRadius + msapprox::kCurvePenWidth;
  const QPoint centre = QPointF(mark.Centre.X, mark.Centre.Y).toPoint();
  return QRect(centre - QPoint(reach, reach), QSize(2 * reach + 1, 2 * reach + 1));
}

}  // namespace

void TGrafChart::SetMarks(std::vector<msapprox::TReadoutMark> marks) {
  if (marks == marks_) return;
  for (const msapprox::TReadoutMark& mark : marks_) {
    viewport()->update(MarkPixels(mark));
    markUpdates_ += MarkPixels(mark);
  }
  marks_ = std::move(marks);
  for (const msapprox::TReadoutMark& mark : marks_) {
    viewport()->update(MarkPixels(mark));
    markUpdates_ += MarkPixels(mark);
  }
}

namespace {

// A ring in a curve's colour, drawn once: antialiased (round, though the curves are drawn without
// antialiasing), centred in a square of MarkPixels' size.
const QPixmap& RingPicture(int curve, qreal ratio) {
  static QPixmap rings[2];
  QPixmap& ring = rings[curve == 1 ? 1 : 0];
  const int side = 2 * (msapprox::kReadoutMarkRadius + msapprox::kCurvePenWidth) + 1;
  if (ring.isNull() || ring.devicePixelRatio() != ratio) {
    ring = QPixmap(QSize(side, side) * ratio);
    ring.setDevicePixelRatio(ratio);
    ring.fill(Qt::transparent);
    QPainter painter(&ring);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const msapprox::TRgb colour = msapprox::kCurveColours[curve == 1 ? 1 : 0];
    painter.setPen(QPen(QColor(colour.Red, colour.Green, colour.Blue), msapprox::kCurvePenWidth));
    painter.drawEllipse(QPointF(side / 2.0, side / 2.0), msapprox::kReadoutMarkRadius,
                        msapprox::kReadoutMarkRadius);
  }
  return ring;
}

}  // namespace

void TGrafChart::DrawMarks(QPainter& painter, const QTransform& toPainter) const {
  for (const msapprox::TReadoutMark& mark : marks_) {
    const QRect pixels = MarkPixels(mark);
    painter.drawPixmap(toPainter.map(QPointF(pixels.topLeft())),
                       RingPicture(mark.Curve, viewport()->devicePixelRatioF()));
  }
}

bool TGrafChart::PaintMarksOnly(const QPaintEvent& event) {
  const QRegion region = event.region();
  const bool marksOnly = !markUpdates_.isEmpty() && (region - markUpdates_).isEmpty();
  markUpdates_ = QRegion();
  if (!marksOnly) return false;
  const qreal ratio = viewport()->devicePixelRatioF();
  if (!backdropValid_ || backdrop_.size() != viewport()->size() * ratio) {
    backdrop_ = QPixmap(viewport()->size() * ratio);
    backdrop_.setDevicePixelRatio(ratio);
    backdrop_.fill(Qt::white);
    QPainter painter(&backdrop_);
    render(&painter, QRectF(QPointF(), viewport()->size()), viewport()->rect());
    backdropValid_ = true;
  }
  QPainter painter(viewport());
  painter.setClipRegion(region);
  for (const QRect& rect : region)
    painter.drawPixmap(rect, backdrop_,
                       QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio));
  DrawMarks(painter, QTransform());
  return true;
}

bool TGrafChart::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Leave) HideReadout();
  if (event->type() == QEvent::Paint && PaintMarksOnly(*static_cast<QPaintEvent*>(event)))
    return true;
  return QChartView::viewportEvent(event);
}

// The pointer readout: after a run, x, f(x), P(x) and f(x) − P(x) at the pointer's x while the
// pointer is over the plot. Each mouse move maps the pointer to x and evaluates the run's values
// there once (TValuesAt); no point of the curves is searched. The box is a child widget of the
// viewport that paints only itself, so a move repaints the box and nothing of the chart.
#include <QEvent>

#include "display/ReadoutText.h"
#include "ui/qt/chart/GrafChart.h"
#include "ui/qt/chart/PointReadout.h"
#include "ui/qt/common/LocaleSettings.h"

void TGrafChart::CreateReadout() {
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
  const double x = plot_.ValueAt(viewportPosition.x(), viewportPosition.y(), PlotInViewport()).X;
  readout_->SetValues(x, valuesAt_(x), ::DecimalSeparator(LabelLocale()));
  readoutX_ = x;
  if (!readout_->isVisible()) {
    PlaceReadout();
    readout_->show();
  }
}

void TGrafChart::HideReadout() {
  readoutX_.reset();
  if (readout_ && !readout_->isHidden()) readout_->hide();
}

void TGrafChart::PlaceReadout() {
  const msapprox::TPixelPoint at = msapprox::ReadoutPlace(PlotPixels(), readout_->width());
  readout_->move(at.X, at.Y);
}

bool TGrafChart::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Leave) HideReadout();
  return QChartView::viewportEvent(event);
}

#include "ui/qt/chart/GrafChart.h"

#include <cmath>
#include <vector>

#include <QEvent>
#include <QGraphicsLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QWheelEvent>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "display/AccessibleTexts.h"
#include "display/ChartLayout.h"
#include "display/ChartStyle.h"
#include "ui/qt/chart/DisplayAdapters.h"
#include "ui/qt/chart/PointReadout.h"

// The view is constructed with its chart: QChartView(QWidget*) would make a default chart of its
// own, which setChart() replaces without deleting.
TGrafChart::TGrafChart(QWidget* parent) : QChartView(new QChart(), parent) {
  QChart* chart = this->chart();
  chart->setAnimationOptions(QChart::NoAnimation);
  // The title "Графики" is hidden, so the chart keeps no title item; the text is the widget's
  // accessible name. Its description (what the run it shows was) is the window's to give.
  setAccessibleName(FromUtf8(msapprox::kAccessibleChart));

  // White background, no rounded corners or shadow, transparent plot area (no back wall).
  chart->setBackgroundBrush(Qt::white);
  chart->setBackgroundPen(Qt::NoPen);
  chart->setBackgroundRoundness(0);
  chart->setDropShadowEnabled(false);
  chart->setPlotAreaBackgroundVisible(false);
  if (chart->layout()) chart->layout()->setContentsMargins(0, 0, 0, 0);

  for (int i = 0; i < 2; ++i) {
    auto* series = new QLineSeries(chart);
    series->setName(FromUtf8(msapprox::kCurveTitles[i]));
    // Square ends on both curves (display/ChartStyle.h says why).
    const msapprox::TRgb colour = msapprox::kCurveColours[i];
    QPen pen(QColor(colour.Red, colour.Green, colour.Blue), msapprox::kCurvePenWidth, Qt::SolidLine,
             Qt::SquareCap);
    series->setPen(pen);
    series->setPointsVisible(false);
    series->setPointLabelsVisible(false);
    // Offscreen and software-rendered displays have no OpenGL; the raster path draws everywhere.
    series->setUseOpenGL(false);
    chart->addSeries(series);
    series_[i] = series;
  }

  // Axes: Qt Charts draws the grid and the ticks at the chosen multiples; the labels are drawn
  // by drawForeground() in the "#,##0.###" style, which Qt Charts' printf-style formats cannot
  // express. Qt's own labels stay laid out (so they reserve the space) but transparent, with a
  // format of the same decimals, which is at least as wide as ours.
  axisX_ = new QValueAxis(chart);
  axisY_ = new QValueAxis(chart);
  for (QValueAxis* axis : {axisX_, axisY_}) {
    axis->setRange(0, 1);
    axis->setTickAnchor(0);
    axis->setTickInterval(1);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setMinorTickCount(0);
    axis->setLabelsColor(Qt::transparent);
    axis->setTitleVisible(false);
  }
  // The left axis line is 1 pixel wide, the bottom one keeps 2.
  axisY_->setLinePen(QPen(Qt::black, 1));
  axisX_->setLinePen(QPen(Qt::black, 2));
  UseWidgetFontForLabels();
  chart->addAxis(axisX_, Qt::AlignBottom);
  chart->addAxis(axisY_, Qt::AlignLeft);
  for (QLineSeries* series : series_) {
    series->attachAxis(axisX_);
    series->attachAxis(axisY_);
  }

  // Legend at the bottom: one entry per curve (colour mark and title), Comic Sans MS 15 px (Comic
  // Neue where it is missing), black, framed dash-dot-dot.
  QLegend* legend = chart->legend();
  legend->setVisible(true);
  legend->setAlignment(Qt::AlignBottom);
  legend->setMarkerShape(QLegend::MarkerShapeRectangle);
  QFont font;
  font.setFamilies(
      {FromUtf8(msapprox::kLegendFontFamilies[0]), FromUtf8(msapprox::kLegendFontFamilies[1])});
  font.setPixelSize(msapprox::kLegendFontPixels);
  font.setWeight(QFont::Normal);
  font.setStyle(QFont::StyleNormal);
  legend->setFont(font);
  legend->setLabelColor(Qt::black);
  legend->setBackgroundVisible(true);
  legend->setBrush(Qt::white);
  legend->setPen(QPen(Qt::black, 1, Qt::DashDotDotLine));
  legend->setShowToolTips(false);
  if (legend->layout()) {
    qreal left, top, right, bottom;
    legend->layout()->getContentsMargins(&left, &top, &right, &bottom);
    legend->layout()->setContentsMargins(left, 3, right, 3);
  }

  // A raised 1-pixel bevel around the chart; no tab stop, no keyboard, no scene interaction (the
  // program handles no event of the chart or its series, and hit-testing a 200,001-point curve
  // on every mouse move would be slow; the readout maps the pointer's x instead).
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setFocusPolicy(Qt::NoFocus);
  setInteractive(false);
  setRubberBand(QChartView::NoRubberBand);
  setDragMode(QGraphicsView::NoDrag);
  setRenderHint(QPainter::Antialiasing, false);
  rubberBand_ = new QRubberBand(QRubberBand::Rectangle, viewport());
  rubberBand_->hide();
  CreateMenu();
  CreateReadout();
  ApplyView();
}

TGrafChart::~TGrafChart() = default;

void TGrafChart::ClearCurve(int curve) {
  plot_.ClearCurve(curve);
  if (plot_.HasChanges()) PostFlush();
}

void TGrafChart::AddCurvePoint(int curve, double x, double y) {
  plot_.AddCurvePoint(curve, x, y);
  if (plot_.HasChanges()) PostFlush();
}

void TGrafChart::PostFlush() {
  if (flushPosted_) return;
  flushPosted_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        flushPosted_ = false;
        Flush();
      },
      Qt::QueuedConnection);
}

void TGrafChart::Flush() {
  if (plot_.Flush()) ApplyView();
}

void TGrafChart::ApplyView() {
  // The pointer's x maps to another value now: the readout waits for the next move.
  HideReadout();
  UpdateMenuStates();
  for (QLineSeries* series : series_) series->clear();
  scaleX_ = QtScale(plot_.ViewX());
  scaleY_ = QtScale(plot_.ViewY());
  // The ticks depend on the plot area, and the plot area on the labels reserved for the ticks:
  // a few rounds settle it, synchronously, so that no later relayout (with the points attached)
  // follows. Ticks are chosen only here, when the ranges, the size or the locale change, never
  // in reaction to a relayout, so the two cannot chase each other.
  QGraphicsLayout* layout = chart()->layout();
  for (int round = 0; round < 4; ++round) {
    const QRectF before = chart()->plotArea();
    UpdateTicks();
    if (layout) layout->activate();
    if (chart()->plotArea() == before) break;
  }
  // The series get the points the view draws on the plot's pixel columns.
  const msapprox::TPixelRect plot = PlotInViewport();
  for (int i = 0; i < 2; ++i) {
    const std::vector<msapprox::TPlotPoint> drawn = plot_.DrawnPoints(i, plot);
    QList<QPointF> points;
    points.reserve(qsizetype(drawn.size()));
    if (scaleX_ != 0 || scaleY_ != 0) {
      for (const msapprox::TPlotPoint& p : drawn)
        points.append({std::ldexp(p.X, scaleX_), std::ldexp(p.Y, scaleY_)});
    } else {
      for (const msapprox::TPlotPoint& p : drawn) points.append({p.X, p.Y});
    }
    series_[i]->replace(points);
  }
  viewport()->update();
}

int TGrafChart::QtScale(msapprox::TValueRange range) {
  const double span = range.Span();
  if (!(span < 0x1p-20)) return 0;
  int exponent = 0;
  std::frexp(span, &exponent);
  return 1 - exponent;
}

msapprox::TPixelRect TGrafChart::PlotInViewport() const {
  const QRectF plot = chart()->plotArea();
  const QPointF topLeft = viewportTransform().map(chart()->mapToScene(plot.topLeft()));
  return {topLeft.x(), topLeft.y(), plot.width(), plot.height()};
}

void TGrafChart::ApplyMargins() {
  // 3 % of the chart's height at top and bottom, 3 % of its width at left and right.
  const QSize size = viewport()->size();
  const msapprox::TChartMargins chartMargins = msapprox::ChartMargins(size.width(), size.height());
  const QMargins margins(chartMargins.Horizontal, chartMargins.Vertical, chartMargins.Horizontal,
                         chartMargins.Vertical);
  if (chart()->margins() != margins) chart()->setMargins(margins);
}

void TGrafChart::resizeEvent(QResizeEvent* event) {
  QChartView::resizeEvent(event);
  ApplyMargins();
  ApplyView();
}

void TGrafChart::changeEvent(QEvent* event) {
  QChartView::changeEvent(event);
  // Other separators or another font make other label widths, so the layout is settled again.
  if (event->type() == QEvent::FontChange) UseWidgetFontForLabels();
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::FontChange) ApplyView();
}

QRectF TGrafChart::PlotAreaInViewport() const {
  return mapFromScene(chart()->mapRectToScene(chart()->plotArea())).boundingRect();
}

msapprox::TPixelRect TGrafChart::PlotPixels() const {
  const QRect plot = PlotAreaInViewport().toAlignedRect();
  return {double(plot.x()), double(plot.y()), double(plot.width()), double(plot.height())};
}

QPoint TGrafChart::ClampToPlot(QPoint p) const {
  const msapprox::TPixelPoint clamped =
      msapprox::TPlotView::ClampToPlot({p.x(), p.y()}, PlotPixels());
  return {clamped.X, clamped.Y};
}

void TGrafChart::mousePressEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  if (event->button() == Qt::LeftButton && PlotPixels().Contains(at.x(), at.y())) {
    dragOrigin_ = event->position().toPoint();
    dragging_ = true;
    HideReadout();
    rubberBand_->setGeometry(QRect(dragOrigin_, QSize()));
    rubberBand_->show();
  }
  event->accept();
}

void TGrafChart::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) {
    rubberBand_->setGeometry(
        QRect(dragOrigin_, ClampToPlot(event->position().toPoint())).normalized());
  } else {
    UpdateReadout(event->position());
  }
  event->accept();
}

// The right button opens the menu (contextMenuEvent); a release does nothing more.
void TGrafChart::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && dragging_) {
    dragging_ = false;
    rubberBand_->hide();
    const QPoint end = ClampToPlot(event->position().toPoint());
    if (plot_.FinishDrag({dragOrigin_.x(), dragOrigin_.y()}, {end.x(), end.y()}, PlotInViewport()))
      ApplyView();
    UpdateReadout(event->position());
  }
  event->accept();
}

void TGrafChart::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
}

void TGrafChart::wheelEvent(QWheelEvent* event) {
  // No scrolling or panning: the wheel goes to the parent.
  event->ignore();
}

void TGrafChart::ZoomTo(double x0, double x1, double y0, double y1) {
  if (plot_.ZoomTo(x0, x1, y0, y1)) ApplyView();
}

void TGrafChart::ResetZoom() {
  if (plot_.ResetZoom()) ApplyView();
}

#include "ui/qt/chart/GrafChart.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

#include "ui/qt/chart/ColumnDecimation.h"
#include "ui/qt/chart/PointReadout.h"
#include "ui/qt/chart/PolylineClipping.h"

namespace {

constexpr double kMax = std::numeric_limits<double>::max();

// A span the axes can resolve: Qt Charts treats a range whose ends agree to 12 digits as empty.
bool Resolvable(double lo, double hi) {
  const double magnitude = std::max(std::fabs(lo), std::fabs(hi));
  return std::isfinite(lo) && std::isfinite(hi) && hi - lo > 1e-11 * magnitude;
}

// The series' points reach a 64th of the view's span beyond it on every side (ClipToBox), 6 to 10
// pixels at the window's size, beyond the 2-pixel pen's reach; Qt Charts maps a value through
// its distance from the axis minimum, so all of that must stay within the double range.
constexpr double kBeyond = 1.0 / 64;

bool Mappable(double lo, double hi) {
  const double span = hi - lo;
  return std::isfinite(span * (1 + kBeyond)) && std::isfinite(hi + span * kBeyond) &&
         std::isfinite(lo - span * kBeyond);
}

// The displayed range for values from lo to hi (any = whether there are values at all).
// - No values: 0 to 1.
// - All values equal (a = b gives 101 equal x) or too close to resolve: the middle value +/- 10 %
//   of its magnitude, at least +/- 1, so the point lies inside the plot.
// - A span beyond the double range (lo near -max, hi near +max): cut to +/- max/2, since the
//   chart maps values through hi - lo.
// - topOffset: the highest value sits 2 % of the plot height below the top, so the range grows
//   by 2/98 of its span above hi.
// - Last, an end within a 64th of the span of the double range's limit moves inwards until the
//   range is Mappable (only values beyond about 1.7e308 leave the view that way).
struct TSpan {
  double lo, hi;
};
TSpan DisplayRange(double lo, double hi, bool any, bool topOffset) {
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

constexpr int kMinZoomPixels = 3;  // a smaller drag is a click, not a zoom
}  // namespace

// The view is constructed with its chart: QChartView(QWidget*) would make a default chart of its
// own, which setChart() replaces without deleting.
TGrafChart::TGrafChart(QWidget* parent) : QChartView(new QChart(), parent) {
  QChart* chart = this->chart();
  chart->setAnimationOptions(QChart::NoAnimation);
  // The title "Графики" is hidden, so the chart keeps no title item; the text is the widget's
  // accessible name.
  setAccessibleName(QStringLiteral("Графики"));

  // White background, no rounded corners or shadow, transparent plot area (no back wall).
  chart->setBackgroundBrush(Qt::white);
  chart->setBackgroundPen(Qt::NoPen);
  chart->setBackgroundRoundness(0);
  chart->setDropShadowEnabled(false);
  chart->setPlotAreaBackgroundVisible(false);
  if (chart->layout()) chart->layout()->setContentsMargins(0, 0, 0, 0);

  const QString names[2] = {QStringLiteral("Функция"),
                            QStringLiteral("Среднеквадратичное приближение")};
  const QColor colours[2] = {QColor(255, 0, 0), QColor(0, 0, 255)};
  for (int i = 0; i < 2; ++i) {
    auto* series = new QLineSeries(chart);
    series->setName(names[i]);
    // Square ends on both curves: a segment shorter than a pixel, as all of a dense curve's are,
    // still covers its 2 x 2 pixels (with flat ends the approximation curve of m = 2000 drew no
    // pixel at all), and the 101 equal points of a = b show as a dot.
    QPen pen(colours[i], 2, Qt::SolidLine, Qt::SquareCap);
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
  font.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")});
  font.setPixelSize(15);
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

  const auto x = DisplayRange(0, 0, false, false);
  const auto y = DisplayRange(0, 0, false, true);
  fullX_ = {x.lo, x.hi};
  fullY_ = {y.lo, y.hi};
  ApplyView(fullX_, fullY_);
}

TGrafChart::~TGrafChart() = default;

void TGrafChart::ClearCurve(int curve) {
  if (curve != 0 && curve != 1) return;
  buffer_[curve].clear();
  dirty_[curve] = true;
  PostFlush();
}

void TGrafChart::AddCurvePoint(int curve, double x, double y) {
  if (curve != 0 && curve != 1) return;
  auto& points = buffer_[curve];
  if (points.isEmpty() || !(x < points.back().x())) {
    points.append(QPointF(x, y));
  } else {
    // The points are sorted by x: the first point with a greater x follows the last one whose x
    // is not greater.
    auto it = std::upper_bound(points.begin(), points.end(), x,
                               [](double v, const QPointF& p) { return v < p.x(); });
    points.insert(it, QPointF(x, y));
  }
  dirty_[curve] = true;
  PostFlush();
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
  if (!dirty_[0] && !dirty_[1]) return;
  for (int i = 0; i < 2; ++i) {
    if (dirty_[i]) shown_[i] = buffer_[i];
    dirty_[i] = false;
  }

  // One pass over both curves for the ranges; values beyond the double range never reach here
  // (the run faults first) but are skipped rather than turned into an unbounded axis.
  double xLo = std::numeric_limits<double>::infinity(), xHi = -xLo;
  double yLo = xLo, yHi = -xLo;
  bool anyX = false, anyY = false;
  for (const auto& points : shown_) {
    for (const QPointF& p : points) {
      const double x = p.x(), y = p.y();
      if (std::isfinite(x)) {
        xLo = std::min(xLo, x);
        xHi = std::max(xHi, x);
        anyX = true;
      }
      if (std::isfinite(y)) {
        yLo = std::min(yLo, y);
        yHi = std::max(yHi, y);
        anyY = true;
      }
    }
  }
  const auto x = DisplayRange(xLo, xHi, anyX, false);
  const auto y = DisplayRange(yLo, yHi, anyY, true);
  fullX_ = {x.lo, x.hi};
  fullY_ = {y.lo, y.hi};
  zoomed_ = false;
  ApplyView(fullX_, fullY_);
}

void TGrafChart::ApplyView(TRange x, TRange y) {
  // The pointer's x maps to another value now: the readout waits for the next move.
  HideReadout();
  UpdateMenuStates();
  for (QLineSeries* series : series_) series->clear();
  viewX_ = x;
  viewY_ = y;
  scaleX_ = QtScale(x);
  scaleY_ = QtScale(y);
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
  // The series get per pixel column the points that draw the line there, cut to a box a 64th of
  // the span beyond the view.
  const TPixelColumns columns = PlotColumns();
  const double beyondX = (x.hi - x.lo) * kBeyond, beyondY = (y.hi - y.lo) * kBeyond;
  const TValueBox box{x.lo - beyondX, x.hi + beyondX, y.lo - beyondY, y.hi + beyondY};
  for (int i = 0; i < 2; ++i) {
    QList<QPointF> points = ClipToBox(DecimateByColumn(shown_[i], columns), box);
    if (scaleX_ != 0 || scaleY_ != 0) {
      for (QPointF& p : points) p = {std::ldexp(p.x(), scaleX_), std::ldexp(p.y(), scaleY_)};
    }
    series_[i]->replace(points);
  }
  viewport()->update();
}

int TGrafChart::QtScale(TRange range) {
  const double span = range.hi - range.lo;
  if (!(span < 0x1p-20)) return 0;
  int exponent = 0;
  std::frexp(span, &exponent);
  return 1 - exponent;
}

TPixelColumns TGrafChart::PlotColumns() const {
  // The plot's left edge in device pixels, and the scale Qt Charts maps x values with.
  const QRectF plot = chart()->plotArea();
  const QPointF topLeft = viewportTransform().map(chart()->mapToScene(plot.topLeft()));
  TPixelColumns columns;
  columns.xLo = viewX_.lo;
  columns.pixelsPerUnit = plot.width() / (viewX_.hi - viewX_.lo);
  columns.left = topLeft.x();
  // A 2-pixel pen with square ends reaches 1.5 pixels beyond a point (diagonally); 3 columns more
  // on either side keep every point whose stroke can touch the plot.
  constexpr int kReach = 3;
  columns.first = int(std::floor(topLeft.x() + 0.5)) - kReach;
  columns.last = int(std::floor(topLeft.x() + plot.width() + 0.5)) + kReach;
  return columns;
}

void TGrafChart::ApplyMargins() {
  // 3 % of the chart's height at top and bottom, 3 % of its width at left and right.
  const QSize size = viewport()->size();
  const int horizontal = qRound(size.width() * 0.03);
  const int vertical = qRound(size.height() * 0.03);
  const QMargins margins(horizontal, vertical, horizontal, vertical);
  if (chart()->margins() != margins) chart()->setMargins(margins);
}

void TGrafChart::resizeEvent(QResizeEvent* event) {
  QChartView::resizeEvent(event);
  ApplyMargins();
  ApplyView(viewX_, viewY_);
}

void TGrafChart::changeEvent(QEvent* event) {
  QChartView::changeEvent(event);
  // Other separators or another font make other label widths, so the layout is settled again.
  if (event->type() == QEvent::FontChange) UseWidgetFontForLabels();
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::FontChange)
    ApplyView(viewX_, viewY_);
}

QRectF TGrafChart::PlotAreaInViewport() const {
  return mapFromScene(chart()->mapRectToScene(chart()->plotArea())).boundingRect();
}

QPoint TGrafChart::ClampToPlot(QPoint p) const {
  const QRect plot = PlotAreaInViewport().toAlignedRect();
  return QPoint(std::clamp(p.x(), plot.left(), plot.right()),
                std::clamp(p.y(), plot.top(), plot.bottom()));
}

void TGrafChart::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && PlotAreaInViewport().contains(event->position())) {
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
    const QPoint delta = end - dragOrigin_;
    if (delta.x() <= -kMinZoomPixels && delta.y() <= -kMinZoomPixels) {
      ResetZoom();
    } else if (delta.x() >= kMinZoomPixels && delta.y() >= kMinZoomPixels) {
      ZoomToViewportRect(QRect(dragOrigin_, end));
    }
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

QPointF TGrafChart::ValueAtViewport(QPointF p) const {
  const QPointF scene = viewportTransform().inverted().map(p);
  const QPointF value = chart()->mapToValue(chart()->mapFromScene(scene), series_[0]);
  return QPointF(std::ldexp(value.x(), -scaleX_), std::ldexp(value.y(), -scaleY_));
}

void TGrafChart::ZoomToViewportRect(const QRect& rect) {
  const QPointF a = ValueAtViewport(rect.topLeft());
  const QPointF b = ValueAtViewport(rect.bottomRight());
  ZoomTo(a.x(), b.x(), b.y(), a.y());
}

void TGrafChart::ZoomTo(double x0, double x1, double y0, double y1) {
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  if (!Resolvable(x0, x1) || !Resolvable(y0, y1)) return;
  if (!Mappable(x0, x1) || !Mappable(y0, y1)) return;
  zoomed_ = true;
  ApplyView({x0, x1}, {y0, y1});
}

void TGrafChart::ResetZoom() {
  if (!zoomed_) return;
  zoomed_ = false;
  ApplyView(fullX_, fullY_);
}

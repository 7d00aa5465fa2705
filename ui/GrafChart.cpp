#include "GrafChart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QWheelEvent>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "ColumnDecimation.h"
#include "PolylineClipping.h"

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

// Sets an axis to a range with its ticks. Qt Charts lays out ticks by stepping from the anchor
// in tick intervals, on every change, so no intermediate state may combine a small interval with
// a large range: the interval first becomes at least both spans (at most two ticks), then the
// range, the anchor and the final interval follow.
//
// Qt's own labels are transparent and only reserve room. On the left axis they reserve the
// labels' width, with a format at least as wide as ours. On the bottom axis only a line's height
// matters: Qt narrows the plot for end labels wider than the chart's margin and then leaves the
// left axis and the grid at the old plot (seen with [9e14, 1.1e15] in grouped digits, the axis
// line 80 pixels off the plot's edge), so its labels there take a short format, and the labels
// drawn over them keep inside the chart themselves.
//
// `scale` is the binary exponent of the axis' unit in Qt's coordinates (QtScale()).
void SetAxis(QValueAxis* axis, double lo, double hi, const msapprox::TAxisTicks& ticks,
             bool reserveWidth, int scale) {
  const double magnitude = std::max(std::fabs(lo), std::fabs(hi));
  lo = std::ldexp(lo, scale);
  hi = std::ldexp(hi, scale);
  if (axis->min() != lo || axis->max() != hi) {
    const double safe = std::max(axis->max() - axis->min(), hi - lo);
    if (axis->tickInterval() < safe) axis->setTickInterval(safe);
    axis->setRange(lo, hi);
  }
  axis->setTickAnchor(std::ldexp(ticks.first, scale));
  axis->setTickInterval(std::ldexp(ticks.step, scale));
  if (!reserveWidth) {
    axis->setLabelFormat(QStringLiteral("%.0e"));
  } else if (ticks.scientific) {
    // As many mantissa decimals as the widest label has digits after its first, and one more
    // for an exponent of three digits, which Qt's labels of scaled values may not have.
    const int decimals =
        int(std::floor(std::log10(magnitude)) - std::floor(std::log10(ticks.step))) + 1;
    axis->setLabelFormat(QStringLiteral("%.%1e").arg(std::clamp(decimals, 0, 17)));
  } else {
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(ticks.decimals));
  }
}

// The text of a left-axis label broken into lines at every space character.
QStringList LabelLines(const QString& text) {
  return text.split(QLatin1Char(' '));
}

constexpr double kLabelGap = 6;       // pixels between a left-axis label and its axis
constexpr double kXLabelGap = 4;      // pixels between the bottom axis and its labels
constexpr int kMinZoomPixels = 3;     // a smaller drag is a click, not a zoom
constexpr double kYLabelSpacing = 2;  // vertical room per label line, in line heights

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
  // on every mouse move would be slow).
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setFocusPolicy(Qt::NoFocus);
  setInteractive(false);
  setRubberBand(QChartView::NoRubberBand);
  setDragMode(QGraphicsView::NoDrag);
  setRenderHint(QPainter::Antialiasing, false);
  rubberBand_ = new QRubberBand(QRubberBand::Rectangle, viewport());
  rubberBand_->hide();

  const auto x = DisplayRange(0, 0, false, false);
  const auto y = DisplayRange(0, 0, false, true);
  fullX_ = {x.lo, x.hi};
  fullY_ = {y.lo, y.hi};
  ApplyView(fullX_, fullY_);
}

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

void TGrafChart::UpdateTicks() {
  QRectF plot = chart()->plotArea();
  if (plot.width() < 10 || plot.height() < 10) plot = QRectF(0, 0, 600, 400);
  const QFontMetricsF metrics(axisY_->labelsFont());
  const QLocale locale = LabelLocale();

  // Left axis: room for kYLabelSpacing lines per label; labels broken at spaces take more lines.
  int maxY = std::max(2, int(plot.height() / (kYLabelSpacing * metrics.height())));
  ticksY_ = msapprox::ChooseAxisTicks(viewY_.lo, viewY_.hi, maxY);
  int lines = 1;
  for (double v : TickValues(viewY_, ticksY_))
    lines = std::max<int>(lines, LabelLines(msapprox::TickLabelText(v, ticksY_, locale)).size());
  if (lines > 1) ticksY_ = msapprox::ChooseAxisTicks(viewY_.lo, viewY_.hi, maxY / lines);

  // Bottom axis: the densest ticks whose labels keep clear of each other where they are drawn.
  const double gap = 2 * metrics.averageCharWidth();
  const QRectF visible = VisibleScene();
  for (int n = std::max(2, int(plot.width() / 40)); n >= 2; --n) {
    ticksX_ = msapprox::ChooseAxisTicks(viewX_.lo, viewX_.hi, n);
    const QList<TBottomLabel> labels = BottomLabels(plot, visible.left(), visible.right());
    bool clear = true;
    for (qsizetype i = 1; i < labels.size() && clear; ++i)
      clear = labels[i].left >= labels[i - 1].left + labels[i - 1].width + gap;
    if (clear) break;
  }

  // Qt's transparent labels: the same locale with group separators, so they are never narrower
  // than the labels drawn over them.
  QLocale qtLocale = locale;
  qtLocale.setNumberOptions(QLocale::DefaultNumberOptions);
  chart()->setLocalizeNumbers(true);
  if (chart()->locale() != qtLocale) chart()->setLocale(qtLocale);
  SetAxis(axisX_, viewX_.lo, viewX_.hi, ticksX_, false, scaleX_);
  SetAxis(axisY_, viewY_.lo, viewY_.hi, ticksY_, true, scaleY_);

  viewport()->update();
}

QList<double> TGrafChart::TickValues(TRange range, const msapprox::TAxisTicks& ticks) {
  // The same stepping as Qt Charts' grid: from the first multiple, by repeated addition.
  QList<double> values;
  if (!(ticks.step > 0)) return values;
  for (double v = ticks.first; v <= range.hi && values.size() < 1000; v += ticks.step) {
    if (v >= range.lo) values.append(v);
  }
  return values;
}

QStringList TGrafChart::XLabels() const {
  QStringList labels;
  const QLocale locale = LabelLocale();
  for (double v : TickValues(viewX_, ticksX_))
    labels << msapprox::TickLabelText(v, ticksX_, locale);
  return labels;
}

QStringList TGrafChart::YLabels() const {
  QStringList labels;
  const QLocale locale = LabelLocale();
  for (double v : TickValues(viewY_, ticksY_))
    labels << msapprox::TickLabelText(v, ticksY_, locale);
  return labels;
}

QList<QRectF> TGrafChart::XLabelRects() const {
  const QRectF plot = chart()->mapRectToScene(chart()->plotArea());
  const QRectF visible = VisibleScene();
  const double height = QFontMetricsF(axisX_->labelsFont()).height();
  QList<QRectF> rects;
  for (const TBottomLabel& label : BottomLabels(plot, visible.left(), visible.right()))
    rects << viewportTransform().mapRect(
        QRectF(label.left, plot.bottom() + kXLabelGap, label.width, height));
  return rects;
}

QLocale TGrafChart::LabelLocale() const {
  return testAttribute(Qt::WA_SetLocale) ? locale() : QLocale::system();
}

void TGrafChart::drawForeground(QPainter* painter, const QRectF& rect) {
  QChartView::drawForeground(painter, rect);
  const QRectF plot = chart()->mapRectToScene(chart()->plotArea());
  if (plot.width() <= 0 || plot.height() <= 0) return;
  const QRectF chartRect = chart()->mapRectToScene(chart()->rect());
  const QLocale locale = LabelLocale();

  painter->save();
  const QFont font = axisY_->labelsFont();
  painter->setFont(font);
  painter->setPen(Qt::black);
  const QFontMetricsF metrics(font);

  // Left axis: right-aligned beside the axis, centred on the tick, one line per space-separated
  // part, cut with an ellipsis where the chart is too narrow for it.
  const double right = plot.left() - kLabelGap;
  const double room = std::max(0.0, right - chartRect.left() - chart()->margins().left());
  // Positions from the ranges shown, which Qt's grid lines use too (scaled by powers of two, which
  // leaves the fractions of the plot the same to the bit).
  const double xSpan = viewX_.hi - viewX_.lo;
  const double yLo = viewY_.lo, ySpan = viewY_.hi - yLo;
  for (double v : TickValues(viewY_, ticksY_)) {
    const double y = plot.bottom() - (v - yLo) / ySpan * plot.height();
    const QStringList lines = LabelLines(msapprox::TickLabelText(v, ticksY_, locale));
    double top = y - lines.size() * metrics.height() / 2;
    for (const QString& line : lines) {
      const QString shown = metrics.elidedText(line, Qt::ElideRight, room);
      painter->drawText(QRectF(right - room, top, room, metrics.height()),
                        Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, shown);
      top += metrics.height();
    }
  }

  // Bottom axis: under the ticks, inside the chart; cut with an ellipsis where two ticks are too
  // close for even one pair of labels.
  const QRectF visible = VisibleScene();
  const QList<TBottomLabel> labels = BottomLabels(plot, visible.left(), visible.right());
  const double slot =
      labels.size() > 1 ? ticksX_.step / xSpan * plot.width() - kLabelGap : chartRect.width();
  for (const TBottomLabel& label : labels) {
    const QString shown = metrics.elidedText(label.text, Qt::ElideRight, slot);
    const double width = std::min(label.width, slot);
    painter->drawText(QRectF(label.left, plot.bottom() + kXLabelGap, width, metrics.height()),
                      Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, shown);
  }
  painter->restore();
}

QRectF TGrafChart::VisibleScene() const {
  // The chart is as large as the view, frame included, and starts at the scene's origin; the
  // viewport shows it without the frame.
  return mapToScene(viewport()->rect()).boundingRect();
}

QList<TGrafChart::TBottomLabel> TGrafChart::BottomLabels(const QRectF& plot, double chartLeft,
                                                         double chartRight) const {
  const QFontMetricsF metrics(axisX_->labelsFont());
  const QLocale locale = LabelLocale();
  const double xLo = viewX_.lo, xSpan = viewX_.hi - viewX_.lo;
  QList<TBottomLabel> labels;
  for (double v : TickValues(viewX_, ticksX_)) {
    TBottomLabel label;
    label.text = msapprox::TickLabelText(v, ticksX_, locale);
    label.width = metrics.horizontalAdvance(label.text);
    // Centred under the tick, but not beyond the chart's edges: the labels of the plot's end
    // ticks would stick out of a chart whose margin is narrower than half of them.
    const double centred = plot.left() + (v - xLo) / xSpan * plot.width() - label.width / 2;
    label.left = std::max(chartLeft, std::min(centred, chartRight - label.width));
    labels.append(label);
  }
  return labels;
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

void TGrafChart::UseWidgetFontForLabels() {
  // The labels drawn over the axes are painted on the viewport, whose painter completes a font
  // from the widget's (in the window, Arial 15 px); measured with Qt Charts' own label font (Sans
  // Serif 9 pt) they came out 10 % narrower than drawn, and the right-hand label of
  // [1e15, 1e15 + 1] ran off the chart. So the axes take the widget's font, for Qt's transparent
  // labels, the measurements and the drawing alike.
  for (QValueAxis* axis : {axisX_, axisY_}) axis->setLabelsFont(font());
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
    rubberBand_->setGeometry(QRect(dragOrigin_, QSize()));
    rubberBand_->show();
  }
  event->accept();
}

void TGrafChart::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) {
    rubberBand_->setGeometry(
        QRect(dragOrigin_, ClampToPlot(event->position().toPoint())).normalized());
  }
  event->accept();
}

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
  } else if (event->button() == Qt::RightButton) {
    ResetZoom();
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

void TGrafChart::ZoomToViewportRect(const QRect& rect) {
  const auto toValue = [this](QPoint p) {
    const QPointF value = chart()->mapToValue(chart()->mapFromScene(mapToScene(p)), series_[0]);
    return QPointF(std::ldexp(value.x(), -scaleX_), std::ldexp(value.y(), -scaleY_));
  };
  const QPointF a = toValue(rect.topLeft());
  const QPointF b = toValue(rect.bottomRight());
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

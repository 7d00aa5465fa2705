// The chart's axes: the ticks chosen for the ranges and the plot, Qt's axes set to them, and the
// labels drawn over Qt's transparent ones (the "#,##0.###" style and the scientific form, which Qt
// Charts' printf-style formats cannot express).
#include "ui/qt/chart/GrafChart.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>

namespace {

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
constexpr double kYLabelSpacing = 2;  // vertical room per label line, in line heights

}  // namespace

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

QStringList TGrafChart::TickLabels(TRange range, const msapprox::TAxisTicks& ticks) const {
  QStringList labels;
  const QLocale locale = LabelLocale();
  for (double v : TickValues(range, ticks)) labels << msapprox::TickLabelText(v, ticks, locale);
  return labels;
}

QStringList TGrafChart::XLabels() const {
  return TickLabels(viewX_, ticksX_);
}

QStringList TGrafChart::YLabels() const {
  return TickLabels(viewY_, ticksY_);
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
void TGrafChart::UseWidgetFontForLabels() {
  // The labels drawn over the axes are painted on the viewport, whose painter completes a font
  // from the widget's (in the window, Arial 15 px); measured with Qt Charts' own label font (Sans
  // Serif 9 pt) they came out about 8 % narrower than drawn, and the right-hand label of
  // [1e15, 1e15 + 1] ran off the chart. So the axes take the widget's font, for Qt's transparent
  // labels, the measurements and the drawing alike.
  for (QValueAxis* axis : {axisX_, axisY_}) axis->setLabelsFont(font());
}

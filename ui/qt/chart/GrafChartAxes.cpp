// The chart's axes: the ticks the view chooses for the ranges and the plot, Qt's axes set to
// them, and the labels drawn over Qt's transparent ones (the "#,##0.###" style and the scientific
// form, which Qt Charts' printf-style formats cannot express).
#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>

#include "ui/qt/chart/DisplayAdapters.h"
#include "ui/qt/chart/GrafChart.h"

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

msapprox::TPixelRect ToPixelRect(const QRectF& rect) {
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QStringList ToQt(const std::vector<std::string>& texts) {
  QStringList list;
  for (const std::string& text : texts) list << QString::fromStdString(text);
  return list;
}

}  // namespace

void TGrafChart::UpdateTicks() {
  plot_.SetSeparators(LabelSeparators(LabelLocale()));
  plot_.ChooseTicks(ToPixelRect(chart()->plotArea()), ChartEdges(),
                    TFontMeasure(axisY_->labelsFont()));

  // Qt's transparent labels: the same locale with group separators, so they are never narrower
  // than the labels drawn over them.
  QLocale qtLocale = LabelLocale();
  qtLocale.setNumberOptions(QLocale::DefaultNumberOptions);
  chart()->setLocalizeNumbers(true);
  if (chart()->locale() != qtLocale) chart()->setLocale(qtLocale);
  const msapprox::TValueRange x = plot_.ViewX(), y = plot_.ViewY();
  SetAxis(axisX_, x.Lo, x.Hi, plot_.Ticks().X, false, scaleX_);
  SetAxis(axisY_, y.Lo, y.Hi, plot_.Ticks().Y, true, scaleY_);

  viewport()->update();
}

QStringList TGrafChart::XLabels() const {
  return ToQt(plot_.XLabels());
}

QStringList TGrafChart::YLabels() const {
  return ToQt(plot_.YLabels());
}

QList<QRectF> TGrafChart::XLabelRects() const {
  const QRectF plot = chart()->mapRectToScene(chart()->plotArea());
  const double height = QFontMetricsF(axisX_->labelsFont()).height();
  QList<QRectF> rects;
  for (const msapprox::TBottomLabel& label :
       plot_.BottomLabels(ToPixelRect(plot), ChartEdges(), TFontMeasure(axisX_->labelsFont())))
    rects << viewportTransform().mapRect(
        QRectF(label.Left, plot.bottom() + msapprox::kBottomLabelGap, label.Width, height));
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

  painter->save();
  const QFont font = axisY_->labelsFont();
  painter->setFont(font);
  painter->setPen(Qt::black);
  const QFontMetricsF metrics(font);

  // Left axis: right-aligned beside the axis, centred on the tick, one line per space-separated
  // part, cut with an ellipsis where the chart is too narrow for it. Positions from the ranges
  // shown, which Qt's grid lines use too (scaled by powers of two, which leaves the fractions of
  // the plot the same to the bit).
  const double right = plot.left() - msapprox::kLeftLabelGap;
  const double room = std::max(0.0, right - chartRect.left() - chart()->margins().left());
  for (const msapprox::TLeftLabel& label : plot_.LeftLabels(ToPixelRect(plot))) {
    double top = label.Centre - label.Lines.size() * metrics.height() / 2;
    for (const std::string& line : label.Lines) {
      const QString shown = metrics.elidedText(QString::fromStdString(line), Qt::ElideRight, room);
      painter->drawText(QRectF(right - room, top, room, metrics.height()),
                        Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, shown);
      top += metrics.height();
    }
  }

  // Bottom axis: under the ticks, inside the chart; cut with an ellipsis where two ticks are too
  // close for even one pair of labels.
  const std::vector<msapprox::TBottomLabel> labels =
      plot_.BottomLabels(ToPixelRect(plot), ChartEdges(), TFontMeasure(axisX_->labelsFont()));
  const double slot = msapprox::BottomLabelSlot(plot_.ViewX(), plot_.Ticks().X, ToPixelRect(plot),
                                                labels.size(), chartRect.width());
  for (const msapprox::TBottomLabel& label : labels) {
    const QString shown =
        metrics.elidedText(QString::fromStdString(label.Text), Qt::ElideRight, slot);
    const double width = std::min(label.Width, slot);
    painter->drawText(
        QRectF(label.Left, plot.bottom() + msapprox::kBottomLabelGap, width, metrics.height()),
        Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, shown);
  }
  painter->restore();
}

QRectF TGrafChart::VisibleScene() const {
  // The chart is as large as the view, frame included, and starts at the scene's origin; the
  // viewport shows it without the frame.
  return mapToScene(viewport()->rect()).boundingRect();
}

msapprox::TChartEdges TGrafChart::ChartEdges() const {
  const QRectF visible = VisibleScene();
  return {visible.left(), visible.right()};
}

void TGrafChart::UseWidgetFontForLabels() {
  // The labels drawn over the axes are painted on the viewport, whose painter completes a font
  // from the widget's (in the window, Arial 15 px); measured with Qt Charts' own label font (Sans
  // Serif 9 pt) they came out about 8 % narrower than drawn, and the right-hand label of
  // [1e15, 1e15 + 1] ran off the chart. So the axes take the widget's font, for Qt's transparent
  // labels, the measurements and the drawing alike.
  for (QValueAxis* axis : {axisX_, axisY_}) axis->setLabelsFont(font());
}

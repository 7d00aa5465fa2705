// The chart's axes: the ticks the view chooses for the ranges and the plot, Qt's axes set to
// them, and the labels drawn over Qt's transparent ones (the "#,##0.###" style and the scientific
// form, which Qt Charts' printf-style formats cannot express).
#include <algorithm>
#include <cmath>
#include <vector>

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
// labels' width, with a format at least as wide as ours: for values that go to Qt as they are,
// Qt's number of as many decimals or mantissa digits; for distances from the range's low end (0
// to 2) and for the offset form, a number of one digit after as many zeros as our widest label
// (`widest`, in the width of a zero, `zero`) takes. On the bottom axis only a line's height
// matters: Qt narrows the plot for end labels wider than the chart's margin and then leaves the
// left axis and the grid at the old plot (seen with [9e14, 1.1e15] in grouped digits, the axis
// line 80 pixels off the plot's edge), so its labels there take a short format, and the labels
// drawn over them keep inside the chart themselves.
void SetAxis(QValueAxis* axis, msapprox::TValueRange range, const msapprox::TAxisTicks& ticks,
             const TGrafChart::TQtAxisMap& map, bool reserveWidth, double widest, double zero) {
  const double magnitude = std::max(std::fabs(range.Lo), std::fabs(range.Hi));
  const double lo = map.ToQt(range.Lo), hi = map.ToQt(range.Hi);
  if (axis->min() != lo || axis->max() != hi) {
    const double safe = std::max(axis->max() - axis->min(), hi - lo);
    if (axis->tickInterval() < safe) axis->setTickInterval(safe);
    axis->setRange(lo, hi);
  }
  if (map.Origin == 0 && !ticks.offset) {
    axis->setTickAnchor(std::ldexp(ticks.first, map.Scale));
  } else {
    // The first tick's distance from the low end, which the offset form keeps apart from the
    // doubles near its values.
    const std::vector<double> offsets = msapprox::TickOffsets(range.Lo, range.Hi, ticks);
    axis->setTickAnchor(lo + std::ldexp(offsets.empty() ? 0.0 : offsets.front(), map.Scale));
  }
  axis->setTickInterval(std::ldexp(ticks.step, map.Scale));
  if (!reserveWidth) {
    axis->setLabelFormat(QStringLiteral("%.0e"));
  } else if (map.Origin != 0 || ticks.offset) {
    const int zeros = zero > 0 ? std::max(0, int(std::ceil(widest / zero)) - 1) : 0;
    axis->setLabelFormat(QString(zeros, QLatin1Char('0')) + QStringLiteral("%.0f"));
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
  // The width the left labels need, where Qt's labels cannot be given a format as wide.
  double widest = 0, zero = 0;
  if (mapY_.Origin != 0 || plot_.Ticks().Y.offset) {
    const TFontMeasure measure(axisY_->labelsFont());
    widest = msapprox::LeftLabelsWidth(plot_.LeftLabels(ToPixelRect(chart()->plotArea())), measure);
    zero = measure.TextWidth("0");
  }
  SetAxis(axisX_, plot_.ViewX(), plot_.Ticks().X, mapX_, false, 0, 0);
  SetAxis(axisY_, plot_.ViewY(), plot_.Ticks().Y, mapY_, true, widest, zero);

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
  // Only what the repainted part reaches: a ring's move repaints a few pixels.
  for (const TLabelLine& line : LeftLabelLines()) {
    if (!line.Rect.intersects(rect)) continue;
    const QString shown =
        line.Cut ? metrics.elidedText(line.Text, Qt::ElideRight, line.Rect.width()) : line.Text;
    painter->drawText(line.Rect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, shown);
  }

  // Bottom axis: under the ticks, inside the chart; cut with an ellipsis where two ticks are too
  // close for even one pair of labels.
  const std::vector<msapprox::TBottomLabel> labels =
      plot_.BottomLabels(ToPixelRect(plot), ChartEdges(), TFontMeasure(axisX_->labelsFont()));
  const double slot = msapprox::BottomLabelSlot(plot_.ViewX(), plot_.Ticks().X, ToPixelRect(plot),
                                                labels.size(), chartRect.width());
  for (const msapprox::TBottomLabel& label : labels) {
    const double width = std::min(label.Width, slot);
    const QRectF at(label.Left, plot.bottom() + msapprox::kBottomLabelGap, width, metrics.height());
    if (!at.intersects(rect)) continue;
    const QString shown =
        metrics.elidedText(QString::fromStdString(label.Text), Qt::ElideRight, slot);
    painter->drawText(at, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, shown);
  }
  painter->restore();
  // The rings on the viewport only, never in a picture of the chart.
  if (painter->device() == viewport()) DrawMarks(*painter, viewportTransform().inverted());
}

QList<TGrafChart::TLabelLine> TGrafChart::LeftLabelLines() const {
  QList<TLabelLine> lines;
  const QRectF plot = chart()->mapRectToScene(chart()->plotArea());
  if (plot.width() <= 0 || plot.height() <= 0) return lines;
  const QRectF chartRect = chart()->mapRectToScene(chart()->rect());
  const QFontMetricsF metrics(axisY_->labelsFont());
  const double right = plot.left() - msapprox::kLeftLabelGap;
  const double room = std::max(0.0, right - chartRect.left() - chart()->margins().left());
  for (const msapprox::TLeftLabel& label : plot_.LeftLabels(ToPixelRect(plot))) {
    double top = label.Centre - label.Lines.size() * metrics.height() / 2;
    for (const std::string& text : label.Lines) {
      TLabelLine line;
      line.Text = QString::fromStdString(text);
      const double width = metrics.horizontalAdvance(line.Text);
      line.Cut = width > room;
      const double shown = std::min(width, room);
      line.Rect = QRectF(right - shown, top, shown, metrics.height());
      lines.append(line);
      top += metrics.height();
    }
  }
  return lines;
}

QList<QRectF> TGrafChart::YLabelLineRects() const {
  QList<QRectF> rects;
  for (const TLabelLine& line : LeftLabelLines()) rects << viewportTransform().mapRect(line.Rect);
  return rects;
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

// The chart at the edges of what the input check lets through: intervals so small that a pixel
// spans less than the smallest double's reciprocal, or so narrow beside their magnitude that
// their ends share 15 digits. Both curves are drawn across the plot, and both axes carry
// readable labels: several, all different, drawn whole inside the chart and clear of each other.
// The ticks and labels on their own: tests/display/AxisTicksTest.cpp.
#include <algorithm>

#include <QFontMetricsF>
#include <QSet>
#include <QTest>
#include <QtCharts/QValueAxis>

#include "display/AxisTicks.h"
#include "tests/ui/qt/chart/ChartFixture.h"
#include "ui/qt/common/Fonts.h"

namespace {

// The labels of both axes as they are drawn: at least two on each, all different; the bottom
// ones whole, inside the drawing area, apart and inked; the left ones whole (not cut with an
// ellipsis for want of room) and inside the drawing area.
void VerifyReadableAxes(const TGrafChart& chart, const QImage& picture) {
  const QStringList xs = chart.XLabels(), ys = chart.YLabels();
  for (const QStringList& labels : {xs, ys}) {
    QVERIFY2(labels.size() >= 2, qPrintable(labels.join(' ')));
    QCOMPARE(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
  }

  const QRectF area(chart.viewport()->rect());
  const QList<QRectF> rects = chart.XLabelRects();
  QCOMPARE(rects.size(), xs.size());
  const QFontMetricsF metrics(chart.AxisX()->labelsFont());
  const QPoint viewport = chart.viewport()->pos();
  for (int i = 0; i < rects.size(); ++i) {
    QVERIFY2(area.contains(rects[i]), qPrintable(xs[i]));
    QVERIFY2(rects[i].width() >= metrics.horizontalAdvance(xs[i]), qPrintable(xs[i]));
    if (i > 0) QVERIFY2(rects[i].left() > rects[i - 1].right(), qPrintable(xs[i]));
    int ink = 0;
    const QRect inWidget = rects[i].toAlignedRect().translated(viewport);
    for (int y = inWidget.top(); y <= inWidget.bottom(); ++y)
      for (int x = inWidget.left(); x <= inWidget.right(); ++x)
        if (qGray(picture.pixel(x, y)) < 100) ++ink;
    QVERIFY2(ink > 10, qPrintable(xs[i]));
  }

  QStringList lines;
  for (const QString& label : ys)
    for (const std::string& line : msapprox::LabelLines(label.toStdString()))
      lines << QString::fromStdString(line);
  const QList<QRectF> lineRects = chart.YLabelLineRects();
  QCOMPARE(lineRects.size(), lines.size());
  for (int i = 0; i < lineRects.size(); ++i) {
    QVERIFY2(area.contains(lineRects[i]), qPrintable(lines[i]));
    QVERIFY2(lineRects[i].width() >= metrics.horizontalAdvance(lines[i]) - 1e-9,
             qPrintable(lines[i]));
  }
}

// The plot's columns in which a colour is drawn, as a fraction of its width.
double ColumnsWith(const QImage& picture, const QRect& plot, QRgb colour) {
  int columns = 0;
  for (int x = plot.left(); x <= plot.right(); ++x)
    if (CountColour(picture, QRect(x, plot.top(), 1, plot.height()), colour) > 0) ++columns;
  return double(columns) / plot.width();
}

}  // namespace

class ExtremeIntervalsTest : public QObject {
  Q_OBJECT

 private slots:
  void runsDrawAcrossThePlot_data();
  void runsDrawAcrossThePlot();
  void extremeRangesGetReadableAxes_data();
  void extremeRangesGetReadableAxes();
};

void ExtremeIntervalsTest::runsDrawAcrossThePlot_data() {
  QTest::addColumn<double>("a");
  QTest::addColumn<double>("b");
  QTest::addColumn<bool>("completes");
  // Where f and P agree to the pixel all along, the approximation curve covers the function's.
  QTest::addColumn<bool>("redSeen");
  // 600 pixels over 1e-306 are 6e308 a unit, beyond the double range.
  QTest::newRow("[0, 1e-305]") << 0.0 << 1e-305 << true << true;
  QTest::newRow("[0, 1e-306]") << 0.0 << 1e-306 << true << true;
  QTest::newRow("[0, 1e-307]") << 0.0 << 1e-307 << true << true;
  QTest::newRow("[0, 1e-310]") << 0.0 << 1e-310 << true << true;
  QTest::newRow("[-1e-310, 1e-310]") << -1e-310 << 1e-310 << true << true;
  // Nine doubles from a to b; f and P 6.25e-62 and six digits more.
  QTest::newRow("[1e15, 1e15 + 1]") << 1e15 << 1e15 + 1 << true << true;
  QTest::newRow("[123456789, 123456789.001]") << 123456789.0 << 123456789.001 << true << true;
  // f underflows to 0 and P with it.
  QTest::newRow("[1e300, 1.0000000000001e300]") << 1e300 << 1.0000000000001e300 << true << false;
  // Three doubles from a to b, where the elimination faults: the function curve alone.
  QTest::newRow("[1, 1 + 2^-51]") << 1.0 << 1 + 0x1p-51 << false << true;
}

// N = 6, m = 10, the trapezoid rule, in the window's font.
void ExtremeIntervalsTest::runsDrawAcrossThePlot() {
  QFETCH(double, a);
  QFETCH(double, b);
  QFETCH(bool, completes);
  QFETCH(bool, redSeen);
  TChartWindow shown;
  TGrafChart& chart = shown.chart;
  InstallFontSubstitutions();
  chart.setFont(WindowFont());
  TChartReceiver receiver(chart);
  QCOMPARE(Run({a, b, 6, 10, 0}, receiver), completes);
  chart.Flush();
  QCOMPARE(chart.Points(0).front().X, a);

  const QImage picture = shown.Picture();
  const QRect plot = PlotAreaInWidget(chart);
  if (redSeen) QVERIFY2(ColumnsWith(picture, plot, kRed) > 0.9, "function curve");
  if (completes) QVERIFY2(ColumnsWith(picture, plot, kBlue) > 0.9, "approximation curve");
  VerifyReadableAxes(chart, picture);
}

void ExtremeIntervalsTest::extremeRangesGetReadableAxes_data() {
  // Two points spanning the ranges.
  QTest::addColumn<QPointF>("low");
  QTest::addColumn<QPointF>("high");
  QTest::newRow("x in [0, 1e-300]") << QPointF(0, 0) << QPointF(1e-300, 1);
  QTest::newRow("x in [-1e300, 1e300]") << QPointF(-1e300, 0) << QPointF(1e300, 1);
  // Nine doubles: the offset form, its base in grouped digits.
  QTest::newRow("x in [1e15, 1e15 + 1]") << QPointF(1e15, 0) << QPointF(1e15 + 1, 1);
  QTest::newRow("y within 1e-7 of 6.25e-62") << QPointF(0, 6.2499994e-62) << QPointF(1, 6.25e-62);
}

// Both axes label several ticks, differently; the bottom labels are drawn whole, inside the
// chart and clear of each other; and the axis lines run along the plot's edges.
void ExtremeIntervalsTest::extremeRangesGetReadableAxes() {
  QFETCH(QPointF, low);
  QFETCH(QPointF, high);
  TChartWindow shown;
  TGrafChart& chart = shown.chart;
  chart.setLocale(QLocale(QStringLiteral("en_US")));
  // The font the chart has in the window.
  InstallFontSubstitutions();
  chart.setFont(WindowFont());
  chart.ClearCurve(0);
  chart.AddCurvePoint(0, low.x(), low.y());
  chart.AddCurvePoint(0, high.x(), high.y());
  chart.Flush();
  const QImage picture = shown.Picture();

  VerifyReadableAxes(chart, picture);
  if (QTest::currentTestFailed()) return;
  const QStringList xs = chart.XLabels();
  const QList<QRectF> rects = chart.XLabelRects();
  const QPoint viewport = chart.viewport()->pos();
  const QRect plot = PlotAreaInWidget(chart);

  // What is drawn in the labels' rows, right of the left axis (whose lowest label reaches into
  // them), lies in those places.
  const QRect band = rects.first().toAlignedRect().translated(viewport);
  for (int y = band.top(); y <= band.bottom(); ++y) {
    for (int x = plot.left(); x < viewport.x() + chart.viewport()->width(); ++x) {
      if (qGray(picture.pixel(x, y)) >= 100) continue;
      const QPointF at(x - viewport.x() + 0.5, y - viewport.y() + 0.5);
      QVERIFY2(
          std::any_of(rects.begin(), rects.end(),
                      [&at](const QRectF& r) { return r.adjusted(-2, -2, 2, 2).contains(at); }),
          qPrintable(QStringLiteral("ink at %1, %2").arg(x).arg(y)));
    }
  }

  // Qt's grid line above each label between the end ones (which may have been moved inside the
  // chart) in the plot's upper quarter, where the curve from the lower left corner to the upper
  // right one does not pass.
  for (int i = 1; i + 1 < rects.size(); ++i) {
    const int x = qRound(rects[i].center().x()) + viewport.x();
    const int y = plot.top() + plot.height() / 8;
    bool grid = false;
    for (int dx = -1; dx <= 1; ++dx) grid = grid || qGray(picture.pixel(x + dx, y)) < 250;
    QVERIFY2(grid, qPrintable(xs[i]));
  }

  // Qt's axis lines, black: the bottom one under every column of the plot, the left one beside
  // every row (but the lowest, which the curve covers).
  const auto dark = [&picture](const QRect& band) {
    for (int y = band.top(); y <= band.bottom(); ++y)
      for (int x = band.left(); x <= band.right(); ++x)
        if (qGray(picture.pixel(x, y)) < 60) return true;
    return false;
  };
  for (int x = plot.left() + 1; x < plot.right(); ++x)
    QVERIFY2(dark(QRect(x, plot.bottom() - 1, 1, 4)), qPrintable(QString::number(x)));
  for (int y = plot.top() + 1; y < plot.bottom() - 4; ++y)
    QVERIFY2(dark(QRect(plot.left() - 2, y, 4, 1)), qPrintable(QString::number(y)));
}

int RunExtremeIntervalsTests(int argc, char** argv) {
  ExtremeIntervalsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ExtremeIntervalsTest.moc"

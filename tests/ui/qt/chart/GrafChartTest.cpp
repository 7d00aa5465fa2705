// The chart Graf on its own: what it shows at start, the curves of a run as the engine hands them
// over, a fault's partial curves, Qt's axes and the labels drawn over them, zooming with the
// mouse. The order the points are kept in, the ranges and the zoom rules on their own:
// tests/display/PlotViewTest.cpp.
#include <algorithm>
#include <cmath>
#include <limits>

#include <QFontMetricsF>
#include <QMenu>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "tests/ui/qt/chart/ChartFixture.h"
#include "ui/qt/common/Fonts.h"

namespace {

double MinX(const QList<QPointF>& a, const QList<QPointF>& b) {
  double v = std::numeric_limits<double>::infinity();
  for (const auto* list : {&a, &b})
    for (const QPointF& p : *list) v = std::min(v, p.x());
  return v;
}

}  // namespace

class GrafChartTest : public QObject {
  Q_OBJECT

 private slots:
  void startShowsAxesAndLegendButNoCurve();
  void runCurvesAreTheEnginesPoints_data();
  void runCurvesAreTheEnginesPoints();
  void pointsReachTheSeriesOnceAtTheEnd();
  void unflushedPointsAppearAtTheNextEventLoopTurn();
  void equalEndsFaultLeavesTheFunctionPointInView();
  void intervalBeyondTheDoubleRangeKeepsWhatArrived();
  void extremeValuesGiveFiniteAxes();
  void axisLabelsUseTheLocalesSeparators_data();
  void axisLabelsUseTheLocalesSeparators();
  void bottomLabelsNeverOverlap_data();
  void bottomLabelsNeverOverlap();
  void extremeRangesGetReadableAxes_data();
  void extremeRangesGetReadableAxes();
  void zoomWithTheMouseAndUndo();
};

void GrafChartTest::startShowsAxesAndLegendButNoCurve() {
  TChartWindow shown;
  TGrafChart& chart = shown.chart;
  QCOMPARE(chart.Series1()->count(), 0);
  QCOMPARE(chart.Series2()->count(), 0);

  // The legend, at the bottom, lists both curves by title.
  QLegend* legend = chart.chart()->legend();
  QVERIFY(legend->isVisible());
  QCOMPARE(legend->alignment(), Qt::AlignBottom);
  const auto markers = legend->markers();
  QCOMPARE(markers.size(), 2);
  QCOMPARE(markers[0]->label(), QStringLiteral("Функция"));
  QCOMPARE(markers[1]->label(), QStringLiteral("Среднеквадратичное приближение"));
  QCOMPARE(legend->font().pixelSize(), 15);
  QCOMPARE(legend->font().families().value(0), QStringLiteral("Comic Sans MS"));

  // On screen: the colour marks of both curves in the legend, no curve in the plot, labels on
  // both axes. The chart is no tab stop.
  const QImage picture = shown.Picture();
  const QRect plot = PlotAreaInWidget(chart);
  QVERIFY(plot.width() > 400 && plot.height() > 300);
  QCOMPARE(CountColour(picture, plot, kRed), 0);
  QCOMPARE(CountColour(picture, plot, kBlue), 0);
  const QRect legendArea(0, plot.bottom() + 20, picture.width(), picture.height());
  QVERIFY(CountColour(picture, legendArea, kRed) > 20);
  QVERIFY(CountColour(picture, legendArea, kBlue) > 20);
  QVERIFY(chart.XLabels().size() >= 2);
  QVERIFY(chart.YLabels().size() >= 2);
  QCOMPARE(chart.focusPolicy(), Qt::NoFocus);
}

void GrafChartTest::runCurvesAreTheEnginesPoints_data() {
  QTest::addColumn<double>("a");
  QTest::addColumn<double>("b");
  QTest::addColumn<int>("n");
  QTest::addColumn<int>("m");
  QTest::addColumn<int>("rule");
  QTest::newRow("symmetric, trapezoid") << -1.0 << 1.0 << 6 << 10 << 0;
  QTest::newRow("shifted, Simpson") << -0.75 << 2.0 << 5 << 3 << 1;
}

void GrafChartTest::runCurvesAreTheEnginesPoints() {
  QFETCH(double, a);
  QFETCH(double, b);
  QFETCH(int, n);
  QFETCH(int, m);
  QFETCH(int, rule);
  const TRunInputs inputs{a, b, n, m, rule};

  TRecordingReceiver engine;
  QVERIFY(Run(inputs, engine));
  TChartWindow shown;
  TGrafChart& chart = shown.chart;
  TChartReceiver receiver(chart);
  QVERIFY(Run(inputs, receiver));
  chart.Flush();

  // The chart keeps the engine's points: counts, every point (so also the first and the last)
  // and the order. The series draw a part of them, in the same order, from first to last.
  QCOMPARE(chart.Points(0).size(), 101);
  QCOMPARE(chart.Points(1).size(), 100 * m + 1);
  QCOMPARE(AsQList(chart.Points(0)), engine.Curves[0]);
  QCOMPARE(AsQList(chart.Points(1)), engine.Curves[1]);
  for (int curve = 0; curve < 2; ++curve) {
    const QList<QPointF> drawn = (curve == 0 ? chart.Series1() : chart.Series2())->points();
    QCOMPARE(drawn.first(), engine.Curves[curve].first());
    QCOMPARE(drawn.last(), engine.Curves[curve].last());
    auto next = engine.Curves[curve].begin();
    for (const QPointF& p : drawn) {
      next = std::find(next, engine.Curves[curve].end(), p);
      QVERIFY(next != engine.Curves[curve].end());
    }
  }

  // The axes range over all points of both curves; the highest value lies 2 % of the plot height
  // below the top.
  double yLo = std::numeric_limits<double>::infinity(), yHi = -yLo, xHi = -yLo;
  for (const auto& curve : engine.Curves) {
    for (const QPointF& p : curve) {
      yLo = std::min(yLo, p.y());
      yHi = std::max(yHi, p.y());
      xHi = std::max(xHi, p.x());
    }
  }
  QCOMPARE(chart.AxisX()->min(), MinX(engine.Curves[0], engine.Curves[1]));
  QCOMPARE(chart.AxisX()->max(), xHi);
  QCOMPARE(chart.AxisY()->min(), yLo);
  const double top = chart.AxisY()->max();
  QVERIFY(std::fabs((top - yHi) / (top - yLo) - 0.02) < 1e-12);

  // Both curves are drawn inside the plot.
  const QImage picture = shown.Picture();
  const QRect plot = PlotAreaInWidget(chart);
  QVERIFY(CountColour(picture, plot, kRed) > 200);
  QVERIFY(CountColour(picture, plot, kBlue) > 200);
}

void GrafChartTest::pointsReachTheSeriesOnceAtTheEnd() {
  TGrafChart chart;
  QSignalSpy added(chart.Series2(), &QXYSeries::pointAdded);
  QSignalSpy replaced1(chart.Series1(), &QXYSeries::pointsReplaced);
  QSignalSpy replaced2(chart.Series2(), &QXYSeries::pointsReplaced);
  chart.ClearCurve(0);
  chart.ClearCurve(1);
  for (int i = 0; i < 101; ++i) chart.AddCurvePoint(0, i, 1);
  for (int i = 0; i < 5000; ++i) chart.AddCurvePoint(1, i * 0.5, std::sin(i));
  // Nothing has reached the series during the run.
  QCOMPARE(chart.Series1()->count(), 0);
  QCOMPARE(chart.Series2()->count(), 0);
  QCOMPARE(replaced2.count(), 0);

  chart.Flush();
  QCOMPARE(added.count(), 0);
  QCOMPARE(replaced1.count(), 1);
  QCOMPARE(replaced2.count(), 1);
  QCOMPARE(chart.Points(1).size(), 5000);
  QVERIFY(chart.Series2()->count() > 0);
  // A second flush with nothing new hands over nothing.
  chart.Flush();
  QCoreApplication::processEvents();
  QCOMPARE(replaced2.count(), 1);
}

void GrafChartTest::unflushedPointsAppearAtTheNextEventLoopTurn() {
  TGrafChart chart;
  chart.ClearCurve(0);
  chart.AddCurvePoint(0, 1, 2);
  chart.AddCurvePoint(0, 3, 4);
  QCOMPARE(chart.Series1()->count(), 0);
  QCoreApplication::processEvents();
  QCOMPARE(chart.Series1()->points(), (QList<QPointF>{{1, 2}, {3, 4}}));
}

void GrafChartTest::equalEndsFaultLeavesTheFunctionPointInView() {
  TChartWindow shown;
  TGrafChart& chart = shown.chart;
  TChartReceiver receiver(chart);
  // A full run first, so the fault's run has something to replace.
  QVERIFY(Run({-1, 1, 3, 2, 0}, receiver));
  chart.Flush();
  QCOMPARE(chart.Points(1).size(), 201);

  // a = b: 101 equal function points, then the elimination's 0/0.
  QVERIFY(!Run({0.5, 0.5, 3, 2, 0}, receiver));
  chart.Flush();
  QCOMPARE(chart.Points(0).size(), 101);
  QCOMPARE(chart.Points(1).size(), 0);
  const QPointF point = AsQList(chart.Points(0)).at(0);
  for (const QPointF& p : AsQList(chart.Points(0))) QCOMPARE(p, point);

  // Both axes are scaled around the single value, which lies well inside the plot, and the
  // picture shows it in red and no approximation curve.
  const QPointF at = chart.chart()->mapToPosition(point, chart.Series1());
  const QRectF plot = chart.chart()->plotArea();
  QVERIFY(plot.adjusted(plot.width() / 4, plot.height() / 4, -plot.width() / 4, -plot.height() / 4)
              .contains(at));
  const QImage picture = shown.Picture();
  QVERIFY(CountColour(picture, PlotAreaInWidget(chart), kRed) > 0);
  QCOMPARE(CountColour(picture, PlotAreaInWidget(chart), kBlue), 0);
  QVERIFY(chart.XLabels().size() >= 2);
}

void GrafChartTest::intervalBeyondTheDoubleRangeKeepsWhatArrived() {
  TChartWindow shown;
  TGrafChart& chart = shown.chart;
  TChartReceiver receiver(chart);
  // b = 1e309 is beyond the double range: x = i * 1e307 reaches the display up to i = 17, the
  // 18th sample (1.8e308) faults.
  QVERIFY(!Run({0, 1e309L, 2, 2, 1}, receiver));
  chart.Flush();
  QCOMPARE(chart.Points(0).size(), 18);
  QCOMPARE(chart.Points(1).size(), 0);
  QCOMPARE(chart.AxisX()->min(), 0.0);
  QCOMPARE(chart.AxisX()->max(), chart.Points(0).back().X);
  QVERIFY(!chart.XLabels().isEmpty());
  QVERIFY(CountColour(shown.Picture(), PlotAreaInWidget(chart), kRed) > 100);
}

void GrafChartTest::extremeValuesGiveFiniteAxes() {
  // Points spanning more than the double range (hi - lo overflows), at the largest doubles: the
  // axes stay finite and drawable, with labels, and the chart does not hang laying out ticks.
  TChartWindow shown;
  TGrafChart& chart = shown.chart;
  const double big = std::numeric_limits<double>::max();
  chart.ClearCurve(0);
  chart.AddCurvePoint(0, -big, -big);
  chart.AddCurvePoint(0, 0, 0);
  chart.AddCurvePoint(0, big, big);
  chart.Flush();
  for (QValueAxis* axis : {chart.AxisX(), chart.AxisY()}) {
    QVERIFY(std::isfinite(axis->max() - axis->min()));
    QVERIFY(axis->min() < 0 && axis->max() > 0);
  }
  QVERIFY(!chart.XLabels().isEmpty());
  QVERIFY(!chart.YLabels().isEmpty());
  QVERIFY(!shown.Picture().isNull());
}

void GrafChartTest::axisLabelsUseTheLocalesSeparators_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("thousands");
  QTest::addColumn<QString>("half");
  QTest::newRow("en_US") << "en_US"
                         << "1,000"
                         << "0.5";
  QTest::newRow("de_DE") << "de_DE"
                         << "1.000"
                         << "0,5";
}

void GrafChartTest::axisLabelsUseTheLocalesSeparators() {
  QFETCH(QString, locale);
  QFETCH(QString, thousands);
  QFETCH(QString, half);
  TChartWindow shown;
  TGrafChart& chart = shown.chart;
  chart.setLocale(QLocale(locale));
  chart.ClearCurve(0);
  chart.AddCurvePoint(0, 0, 0);
  chart.AddCurvePoint(0, 1234.5, 1);
  chart.Flush();
  const QStringList xs = chart.XLabels();
  const QStringList ys = chart.YLabels();
  QVERIFY2(xs.contains(thousands), qPrintable(xs.join(' ')));
  QVERIFY2(ys.contains(half), qPrintable(ys.join(' ')));
  QCOMPARE(xs.first(), QStringLiteral("0"));
  QCOMPARE(ys.last(), QStringLiteral("1"));

  // A change of locale relabels the axes.
  const QImage before = shown.Picture();
  chart.setLocale(QLocale(locale == "en_US" ? "de_DE" : "en_US"));
  QVERIFY(!chart.XLabels().contains(thousands));
  QVERIFY(shown.Picture() != before);
}

void GrafChartTest::bottomLabelsNeverOverlap_data() {
  QTest::addColumn<double>("lo");
  QTest::addColumn<double>("hi");
  QTest::newRow("unit") << 0.0 << 1.0;
  QTest::newRow("thousands") << 0.0 << 1234.5;
  QTest::newRow("millions, both signs") << -1e6 << 1e6;
  QTest::newRow("billions") << 1e9 << 2.5e9;
  QTest::newRow("narrow, far from zero") << 123456.789 << 123456.989;
  QTest::newRow("below the label resolution") << 0.0 << 0.0005;
}

void GrafChartTest::bottomLabelsNeverOverlap() {
  QFETCH(double, lo);
  QFETCH(double, hi);
  TChartWindow shown;
  TGrafChart& chart = shown.chart;
  chart.setLocale(QLocale(QStringLiteral("en_US")));
  chart.ClearCurve(1);
  chart.AddCurvePoint(1, lo, 0);
  chart.AddCurvePoint(1, hi, 1);
  chart.Flush();

  const QStringList labels = chart.XLabels();
  QVERIFY(!labels.isEmpty());
  // No label repeats (three decimals can tell all ticks apart), and neighbouring labels keep
  // clear of each other.
  QCOMPARE(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
  const QFontMetricsF metrics(chart.AxisX()->labelsFont());
  double widest = 0;
  for (const QString& label : labels) widest = std::max(widest, metrics.horizontalAdvance(label));
  const double spacing = chart.AxisX()->tickInterval() /
                         (chart.AxisX()->max() - chart.AxisX()->min()) *
                         chart.chart()->plotArea().width();
  QVERIFY2(labels.size() == 1 || spacing > widest, qPrintable(labels.join(' ')));
}

void GrafChartTest::extremeRangesGetReadableAxes_data() {
  // Two points spanning the ranges.
  QTest::addColumn<QPointF>("low");
  QTest::addColumn<QPointF>("high");
  QTest::newRow("x in [0, 1e-300]") << QPointF(0, 0) << QPointF(1e-300, 1);
  QTest::newRow("x in [-1e300, 1e300]") << QPointF(-1e300, 0) << QPointF(1e300, 1);
  // Too narrow to resolve: shown as 1e15 +- 10 %, with grouped labels of 19 digits.
  QTest::newRow("x in [1e15, 1e15 + 1]") << QPointF(1e15, 0) << QPointF(1e15 + 1, 1);
  QTest::newRow("y within 1e-7 of 6.25e-62") << QPointF(0, 6.2499994e-62) << QPointF(1, 6.25e-62);
}

// Both axes label several ticks, differently; the bottom labels are drawn whole, inside the
// chart and clear of each other; and the axis lines run along the plot's edges.
void GrafChartTest::extremeRangesGetReadableAxes() {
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

  const QStringList xs = chart.XLabels();
  for (const QStringList& labels : {xs, chart.YLabels()}) {
    QVERIFY2(labels.size() >= 2, qPrintable(labels.join(' ')));
    QCOMPARE(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
  }

  const QList<QRectF> rects = chart.XLabelRects();
  QCOMPARE(rects.size(), xs.size());
  const QFontMetricsF metrics(chart.AxisX()->labelsFont());
  const QPoint viewport = chart.viewport()->pos();
  for (int i = 0; i < rects.size(); ++i) {
    QVERIFY2(QRectF(chart.viewport()->rect()).contains(rects[i]), qPrintable(xs[i]));
    QVERIFY2(rects[i].width() >= metrics.horizontalAdvance(xs[i]), qPrintable(xs[i]));
    if (i > 0) QVERIFY(rects[i].left() > rects[i - 1].right());
    int ink = 0;
    const QRect inWidget = rects[i].toAlignedRect().translated(viewport);
    for (int y = inWidget.top(); y <= inWidget.bottom(); ++y)
      for (int x = inWidget.left(); x <= inWidget.right(); ++x)
        if (qGray(picture.pixel(x, y)) < 100) ++ink;
    QVERIFY2(ink > 10, qPrintable(xs[i]));
  }
  // And what is drawn in the labels' rows, right of the left axis (whose lowest label reaches
  // into them), lies in those places.
  const QRect plot = PlotAreaInWidget(chart);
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

void GrafChartTest::zoomWithTheMouseAndUndo() {
  TChartWindow shown;
  TGrafChart& chart = shown.chart;
  TChartReceiver receiver(chart);
  QVERIFY(Run({-1, 1, 4, 5, 1}, receiver));
  chart.Flush();
  const double x0 = chart.AxisX()->min(), x1 = chart.AxisX()->max();
  const double y0 = chart.AxisY()->min(), y1 = chart.AxisY()->max();

  const QRectF plot =
      chart.mapFromScene(chart.chart()->mapRectToScene(chart.chart()->plotArea())).boundingRect();
  const auto at = [&](double fx, double fy) {
    return QPoint(qRound(plot.left() + fx * plot.width()), qRound(plot.top() + fy * plot.height()));
  };
  const auto drag = [&](QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(chart.viewport(), button, {}, from);
    QTest::mouseMove(chart.viewport(), to);
    QTest::mouseRelease(chart.viewport(), button, {}, to);
  };

  // Towards the lower right: the rectangle fills the plot.
  drag(at(0.25, 0.25), at(0.75, 0.75));
  QVERIFY(chart.IsZoomed());
  const double pixelX = (x1 - x0) / plot.width() * 2, pixelY = (y1 - y0) / plot.height() * 2;
  QVERIFY(std::fabs(chart.AxisX()->min() - (x0 + 0.25 * (x1 - x0))) < pixelX);
  QVERIFY(std::fabs(chart.AxisX()->max() - (x0 + 0.75 * (x1 - x0))) < pixelX);
  QVERIFY(std::fabs(chart.AxisY()->max() - (y1 - 0.25 * (y1 - y0))) < pixelY);
  // The chart still keeps all points; the curve is drawn in the zoomed plot.
  QCOMPARE(chart.Points(1).size(), 501);
  QVERIFY(CountColour(shown.Picture(), PlotAreaInWidget(chart), kBlue) > 50);

  // A right click leaves the zoom alone (it opens the menu); the menu's "Показать всё" shows
  // everything again.
  QTest::mouseClick(chart.viewport(), Qt::RightButton, {}, at(0.5, 0.5));
  QVERIFY(chart.IsZoomed());
  chart.ContextMenu()->actions().constFirst()->trigger();
  QVERIFY(!chart.IsZoomed());
  QCOMPARE(chart.AxisX()->min(), x0);
  QCOMPARE(chart.AxisY()->max(), y1);

  // A drag towards the upper left undoes a zoom too; a click or a tiny drag does not zoom.
  drag(at(0.1, 0.1), at(0.4, 0.4));
  QVERIFY(chart.IsZoomed());
  drag(at(0.6, 0.6), at(0.2, 0.3));
  QVERIFY(!chart.IsZoomed());
  drag(at(0.5, 0.5), at(0.5, 0.5) + QPoint(2, 2));
  QVERIFY(!chart.IsZoomed());
  QCOMPARE(chart.AxisX()->max(), x1);

  // A rectangle the axes cannot resolve is refused; a new run shows all its points.
  chart.ZoomTo(0.5, 0.5 + 1e-13, 0, 1);
  QVERIFY(!chart.IsZoomed());
  chart.ZoomTo(0, 0.5, 0, 0.5);
  QVERIFY(chart.IsZoomed());
  QVERIFY(Run({-1, 1, 4, 5, 1}, receiver));
  chart.Flush();
  QVERIFY(!chart.IsZoomed());
  QCOMPARE(chart.AxisX()->min(), x0);
}

int RunGrafChartTests(int argc, char** argv) {
  GrafChartTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "GrafChartTest.moc"

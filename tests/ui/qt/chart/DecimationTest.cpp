// What the series get from the chart's points and how it looks: dense curves are drawn, the
// decimated points draw the picture of all points, extreme values still cross the plot. The two
// steps on their own, per pixel column and cut to a box: tests/display/.
#include <cmath>
#include <limits>

#include <QTest>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "tests/ui/qt/chart/ChartFixture.h"

namespace {

constexpr double kMax = std::numeric_limits<double>::max();

void Show(TGrafChart& chart, const QList<QPointF>& function, const QList<QPointF>& approximation) {
  chart.ClearCurve(0);
  chart.ClearCurve(1);
  for (const QPointF& p : function) chart.AddCurvePoint(0, p.x(), p.y());
  for (const QPointF& p : approximation) chart.AddCurvePoint(1, p.x(), p.y());
  chart.Flush();
}

TRecordingReceiver RunOf(const TRunInputs& inputs) {
  TRecordingReceiver engine;
  Run(inputs, engine);
  return engine;
}

// 200,001 points from x = -1 to 1, with y from the index.
template <class Y>
QList<QPointF> Synthetic(Y y) {
  QList<QPointF> points;
  points.reserve(200001);
  for (int i = 0; i <= 200000; ++i) points.append(QPointF(i * 1e-5 - 1, y(i)));
  return points;
}

// Every period-th point a spike to +-height, the others on a slow sine.
QList<QPointF> Spikes(double height, int period) {
  return Synthetic([height, period](int i) {
    return i % period == 0 ? (i % 2 ? height : -height) : std::sin(i * 1e-4);
  });
}

// Where a value is drawn, in the chart widget's pixels (as grab() shows them).
QPoint ToWidget(const TGrafChart& chart, QPointF value) {
  const QPointF position = chart.chart()->mapToPosition(value, chart.Series2());
  return chart.mapFromScene(chart.chart()->mapToScene(position)) + chart.viewport()->pos();
}

bool IsCurve(QRgb colour) {
  colour &= 0xffffff;
  return colour == kRed || colour == kBlue;
}

// Whether the colour is found within one pixel of (x, y).
bool Near(const QImage& image, int x, int y, QRgb colour) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (image.rect().contains(x + dx, y + dy) &&
          (image.pixel(x + dx, y + dy) & 0xffffff) == (colour & 0xffffff))
        return true;
  return false;
}

}  // namespace

Q_DECLARE_METATYPE(TRunInputs)

class DecimationTest : public QObject {
  Q_OBJECT

 private slots:
  void denseCurvesAreDrawn_data();
  void denseCurvesAreDrawn();
  void decimatedPointsDrawTheSamePicture_data();
  void decimatedPointsDrawTheSamePicture();
  void extremeValuesStillCrossThePlot_data();
  void extremeValuesStillCrossThePlot();
};

void DecimationTest::denseCurvesAreDrawn_data() {
  QTest::addColumn<TRunInputs>("inputs");
  QTest::newRow("a = 0, b = 1, N = 5, m = 2000, trapezoid") << TRunInputs{0, 1, 5, 2000, 0};
  QTest::newRow("a = -1, b = 1, N = 500, m = 2000, Simpson") << TRunInputs{-1, 1, 500, 2000, 1};
}

// 200,001 points, a few hundred per pixel column, drawn over the function curve: the
// approximation curve shows in every pixel column of the plot from a to b (the end columns
// aside, which the plot's edge may clip).
void DecimationTest::denseCurvesAreDrawn() {
  QFETCH(TRunInputs, inputs);
  TChartWindow shown;
  TGrafChart& chart = shown.chart;
  TChartReceiver receiver(chart);
  QVERIFY(Run(inputs, receiver));
  chart.Flush();
  const QImage picture = shown.Picture();
  const QRect plot = PlotAreaInWidget(chart);
  const int from = std::max(plot.left(), ToWidget(chart, AsQList(chart.Points(1)).first()).x());
  const int to = std::min(plot.right(), ToWidget(chart, AsQList(chart.Points(1)).last()).x());
  QVERIFY(to - from > 500);
  for (int x = from + 1; x < to; ++x)
    QVERIFY2(CountColour(picture, QRect(x, plot.top(), 1, plot.height()), kBlue) > 0,
             qPrintable(QStringLiteral("no blue pixel in column %1").arg(x)));
}

void DecimationTest::decimatedPointsDrawTheSamePicture_data() {
  QTest::addColumn<QList<QPointF>>("function");
  QTest::addColumn<QList<QPointF>>("approximation");
  QTest::addColumn<QRectF>("zoom");  // the values shown; null: all points
  QTest::addColumn<QSize>("size");   // the chart's size after the hand-over
  const QSize window(697, 521);
  const auto run = [](const char* name, const TRunInputs& inputs, QRectF zoom = QRectF(),
                      QSize size = QSize(697, 521)) {
    const TRecordingReceiver engine = RunOf(inputs);
    QTest::newRow(name) << engine.Curves[0] << engine.Curves[1] << zoom << size;
  };
  run("dense: N = 5, m = 2000", {0, 1, 5, 2000, 0});
  run("heaviest: N = 500, m = 2000", {-1, 1, 500, 2000, 1});
  // Zoomed: points outside the view on all sides, segments crossing the plot's edges.
  run("zoomed, crossing top and bottom", {0, 1, 5, 2000, 0}, QRectF(0.4, 0.45, 0.15, 0.15));
  run("zoomed, crossing left and right", {0, 1, 5, 2000, 0}, QRectF(0.45, 0.4, 0.05, 0.3));
  // Between the function's samples at 0.40 and 0.41: its one segment spans the plot.
  run("zoomed between two samples", {0, 1, 5, 10, 0}, QRectF(0.401, 0.68, 0.008, 0.04));
  // a = b: 101 equal function points (the run faults before the approximation curve).
  run("a = b", {0.5, 0.5, 3, 2, 0});
  // Synthetic curves that fill their columns or jump within them.
  quint32 state = 12345;
  const QList<QPointF> noise = Synthetic([&state](int) {
    state = state * 1664525u + 1013904223u;
    return double(state >> 8) / (1 << 24);
  });
  QTest::newRow("noise") << QList<QPointF>() << noise << QRectF() << window;
  // Enlarged after the hand-over: the points are chosen again for the new, more columns.
  QTest::newRow("noise, enlarged") << QList<QPointF>() << noise << QRectF() << QSize(1200, 800);
  // A spike in about one pixel column in three.
  QTest::newRow("one-point spikes") << QList<QPointF>() << Spikes(1e6, 997) << QRectF() << window;
}

// The same data drawn twice: as the chart draws it, and with the series given every point.
//
// They are not identical to the pixel: Qt strokes every segment on its own, and a chain of
// segments shorter than a pixel covers the same area as the one segment kept in its place only
// up to the pixels whose centres lie on the stroke's edge, which rounding puts on either side; a
// spike of a single point is drawn from its column's first point instead of its neighbour, up to
// a pixel to the side, so its 2-pixel stroke steps where the other's does not. Measured: 12, 14,
// 6 and 5 pixels for the runs, none for a = b, 2 for the noise, 551 for the spikes (of 85,000
// blue pixels). So every differing pixel must lie on a curve's edge, with that curve's colour
// within a pixel in the other picture, and they must be fewer than 1 % of the curves' pixels.
void DecimationTest::decimatedPointsDrawTheSamePicture() {
  QFETCH(QList<QPointF>, function);
  QFETCH(QList<QPointF>, approximation);
  QFETCH(QRectF, zoom);
  QFETCH(QSize, size);
  TChartWindow shown;
  TGrafChart& chart = shown.chart;
  Show(chart, function, approximation);
  if (size != chart.size()) {
    chart.resize(size);
    QCoreApplication::processEvents();
    QCOMPARE(chart.size(), size);
  }
  if (!zoom.isNull()) {
    chart.ZoomTo(zoom.left(), zoom.right(), zoom.top(), zoom.bottom());
    QVERIFY(chart.IsZoomed());
  }
  const QRect plot = PlotAreaInWidget(chart);
  // At most four points per pixel column reach a series, and a few beyond the plot.
  QVERIFY(chart.Series2()->count() <= 4 * (plot.width() + 10));
  const QImage decimated = shown.Picture();

  chart.Series1()->replace(AsQList(chart.Points(0)));
  chart.Series2()->replace(AsQList(chart.Points(1)));
  const QImage all = shown.Picture();

  int curvePixels = 0, differing = 0;
  for (int y = 0; y < all.height(); ++y) {
    for (int x = 0; x < all.width(); ++x) {
      const QRgb a = all.pixel(x, y), d = decimated.pixel(x, y);
      if (IsCurve(a)) ++curvePixels;
      if (a == d) continue;
      ++differing;
      const bool onEdge =
          (IsCurve(a) && Near(decimated, x, y, a)) || (IsCurve(d) && Near(all, x, y, d));
      QVERIFY2(onEdge, qPrintable(QStringLiteral("pixel %1, %2: %3 drawn from all points, %4 "
                                                 "from the decimated ones")
                                      .arg(x)
                                      .arg(y)
                                      .arg(a & 0xffffff, 6, 16, QLatin1Char('0'))
                                      .arg(d & 0xffffff, 6, 16, QLatin1Char('0'))));
    }
  }
  QVERIFY(curvePixels > 0);
  QVERIFY2(differing * 100 <= curvePixels,
           qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(differing).arg(curvePixels)));
}

void DecimationTest::extremeValuesStillCrossThePlot_data() {
  QTest::addColumn<double>("height");
  QTest::addColumn<QRectF>("zoom");
  // Spikes to the largest doubles, beyond the view that all points get (the axes can span at
  // most the double range); and spikes of 1e300 in a view 4 high, 1e302 pixels away.
  QTest::newRow("to +-max, all points") << kMax << QRectF();
  QTest::newRow("to +-1e300, zoomed") << 1e300 << QRectF(-0.5, -2, 0.1, 4);
}

// Each spike is drawn from the curve to the plot's edge, and the plot is not flooded.
void DecimationTest::extremeValuesStillCrossThePlot() {
  constexpr int kPeriod = 2003;
  QFETCH(double, height);
  QFETCH(QRectF, zoom);
  TChartWindow shown;
  TGrafChart& chart = shown.chart;
  const QList<QPointF> spikes = Spikes(height, kPeriod);
  Show(chart, {}, spikes);
  if (!zoom.isNull()) chart.ZoomTo(zoom.left(), zoom.right(), zoom.top(), zoom.bottom());
  const QImage picture = shown.Picture();
  const QRect plot = PlotAreaInWidget(chart);
  QVERIFY(CountColour(picture, plot, kBlue) * 2 < plot.width() * plot.height());

  int checked = 0;
  for (int i = 0; i < spikes.size(); i += kPeriod) {
    const QPoint base = ToWidget(chart, QPointF(spikes[i].x(), std::sin(i * 1e-4)));
    if (base.x() < plot.left() + 2 || base.x() > plot.right() - 2) continue;
    const bool up = spikes[i].y() > 0;
    for (int y = up ? plot.top() + 1 : base.y() + 2; y <= (up ? base.y() - 2 : plot.bottom() - 1);
         ++y) {
      QVERIFY2(CountColour(picture, QRect(base.x() - 2, y, 5, 1), kBlue) > 0,
               qPrintable(QStringLiteral("spike %1 missing at row %2").arg(i).arg(y)));
    }
    ++checked;
  }
  QVERIFY(checked >= 2);
}

int RunDecimationTests(int argc, char** argv) {
  DecimationTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "DecimationTest.moc"

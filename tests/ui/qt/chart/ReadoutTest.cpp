// The pointer readout: after a run, x, f(x), P(x) and f(x) − P(x) at the pointer's x, in a box as
// wide as they need at the plot's upper corner away from the pointer, written as the error field
// writes its figure with the locale's separator, and a ring on each curve at that x; hidden off
// the plot, while a rectangle is dragged and after a new run until the pointer moves. The pointer
// moves through the window system (QWindow), as a user's does, so the chart sees only what mouse
// tracking gives it. Run once per locale (see ErrorDisplayTest.cpp).
#include <algorithm>
#include <optional>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QtCharts/QValueAxis>

#include "input/ErrorText.h"
#include "tests/ui/qt/chart/ChartFixture.h"
#include "ui/qt/chart/PointReadout.h"
#include "ui/qt/common/ErrorBoxes.h"
#include "ui/qt/export/ChartExport.h"
#include "ui/qt/mainform/MainFormInit.h"
#include "ui/qt/mainform/RadioGroup.h"
#include "ui/qt/mainform/SpinEdit.h"

namespace {

using msapprox::Extended;

std::string Separator() {
  const QString fromEnvironment = qEnvironmentVariable("MSAPPROX_TEST_DECIMAL");
  return (fromEnvironment.isEmpty() ? QLocale::system().decimalPoint() : fromEnvironment)
      .toStdString();
}

QString Text(const std::optional<Extended>& value) {
  return value ? QString::fromStdString(msapprox::ErrorText(*value, Separator()))
               : QStringLiteral("—");
}

QStringList ExpectedLines(double x, const msapprox::TPointValues& values) {
  return {QStringLiteral("x = ") + Text(Extended(x)), QStringLiteral("f(x) = ") + Text(values.F),
          QStringLiteral("P(x) = ") + Text(values.P),
          QStringLiteral("f(x) − P(x) = ") + Text(values.Difference)};
}

// Values given to the chart, and the abscissae it asked for them.
struct TGivenValues {
  msapprox::TPointValues values;
  std::vector<double> asked;
  TGrafChart::TValuesAt Function() {
    return [this](double x) {
      asked.push_back(x);
      return values;
    };
  }
};

// The plot in the viewport's coordinates, unrounded.
QRectF PlotInViewport(const TGrafChart& chart) {
  return chart.viewportTransform().mapRect(
      chart.chart()->mapRectToScene(chart.chart()->plotArea()));
}

void Move(QWidget& window, QPoint position) {
  QTest::mouseMove(window.windowHandle(), position);
}

// The window as the screen shows it, from what it has painted so far (not painted anew).
QImage OnScreen(QWidget& window) {
  QApplication::processEvents();
  return window.screen()
      ->grabWindow(window.winId())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

bool Shown(const TGrafChart& chart) {
  return chart.Readout()->isVisible() && chart.ReadoutX().has_value();
}

// A chart with a run of [-1, 1] and the given values for its readout.
void FillChart(TGrafChart& chart, TGivenValues& given) {
  TChartReceiver receiver(chart);
  QVERIFY(Run({-1, 1, 4, 5, 1}, receiver));
  chart.Flush();
  chart.SetValuesAt(given.Function());
}

// The literal algorithms, operation by operation: f(x) = 1/((((x*16)*x)*x)*x + 1), and P(x) the
// sum over i of Power(i, x) * Coef[i] in increasing i, each power by i multiplications from 1.
Extended LiteralF(Extended x) {
  Extended t = x * 16;
  t = t * x;
  t = t * x;
  t = t * x;
  return 1 / (t + 1);
}

Extended LiteralP(const msapprox::TApproximation& state, Extended x) {
  Extended s = 0;
  for (int i = 0; i <= state.N; ++i) {
    Extended power = 1;
    for (int k = 0; k < i; ++k) power = power * x;
    s = s + power * state.Coef[i];
  }
  return s;
}

class TReadoutForm : public TMainForm {
 public:
  TReadoutForm() {
    ShowBox = [this](const TMessageBox& box) { Boxes.push_back(box.Text); };
  }
  void Enter(const char* a, const char* b, const char* n, const char* m, int rule) {
    GetA->setText(QString::fromLatin1(a));
    GetB->setText(QString::fromLatin1(b));
    GetN->setText(QString::fromLatin1(n));
    GetM->setText(QString::fromLatin1(m));
    ChooseMethod->Item(rule)->setChecked(true);
  }
  // A point of the chart's plot, as fractions of its size, in the window's coordinates.
  QPoint InPlot(double fx, double fy) const {
    const QRectF plot = PlotInViewport(*Graf);
    const QPointF local(plot.left() + fx * plot.width(), plot.top() + fy * plot.height());
    return Graf->viewport()->mapTo(this, local.toPoint());
  }
  QStringList Boxes;
};

}  // namespace

class ReadoutTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTheValuesAtThePointersX_data();
  void showsTheValuesAtThePointersX();
  void boxMovesAwayAndRingsMarkTheCurves();
  void hidesOffThePlotWhileDraggingAndAfterARun();
  void windowShowsItsRunsValues();
};

void ReadoutTest::showsTheValuesAtThePointersX_data() {
  QTest::addColumn<double>("fx");
  QTest::addColumn<msapprox::TPointValues>("values");
  QTest::newRow("middle") << 0.45 << msapprox::TPointValues{0.5L, 0.25L, 0.25L};
  QTest::newRow("negative difference")
      << 0.1 << msapprox::TPointValues{0.2L, 0.2000000001L, -1e-10L};
  QTest::newRow("scientific forms")
      << 0.93 << msapprox::TPointValues{1.25e-300L, -3.5e4000L, 3.5e4000L};
  QTest::newRow("no polynomial") << 0.02
                                 << msapprox::TPointValues{0.75L, std::nullopt, std::nullopt};
}

void ReadoutTest::showsTheValuesAtThePointersX() {
  QFETCH(double, fx);
  QFETCH(msapprox::TPointValues, values);
  TChartWindow shown;
  TGrafChart& chart = shown.chart;
  TGivenValues given{values, {}};
  FillChart(chart, given);

  Move(chart, shown.InPlot(fx, 0.6));
  QVERIFY(Shown(chart));
  // One evaluation for the move, at the x the box shows: the pointer's place on the x axis.
  QCOMPARE(given.asked.size(), std::size_t(1));
  const double x = *chart.ReadoutX();
  QCOMPARE(given.asked.front(), x);
  const QRectF plot = PlotInViewport(chart);
  const double pointer = shown.InPlot(fx, 0.6).x() - chart.viewport()->x();
  const double lo = chart.AxisX()->min(), hi = chart.AxisX()->max();
  QVERIFY(std::fabs(x - (lo + (pointer - plot.left()) / plot.width() * (hi - lo))) <
          1e-9 * (hi - lo));
  QCOMPARE(chart.Readout()->Lines(), ExpectedLines(x, values));

  // The box lies in the plot's upper corner away from the pointer, as wide as its label column,
  // " = ", its widest value and its frame and padding (a pixel and four on each side).
  const QRect box = chart.Readout()->geometry();
  QVERIFY(plot.contains(box));
  QVERIFY(fx < 0.5 ? std::fabs(plot.right() - box.right()) < 8
                   : std::fabs(box.left() - plot.left()) < 8);
  QVERIFY(std::fabs(box.top() - plot.top()) < 8);
  const QFontMetrics metrics(chart.Readout()->font());
  int labelColumn = 0, valueColumn = 0;
  for (const QString& line : ExpectedLines(x, values)) {
    const QStringList parts = line.split(QStringLiteral(" = "));
    labelColumn = std::max(labelColumn, metrics.horizontalAdvance(parts[0]));
    valueColumn = std::max(valueColumn, metrics.horizontalAdvance(parts[1]));
  }
  QCOMPARE(box.width(),
           labelColumn + metrics.horizontalAdvance(QStringLiteral(" = ")) + valueColumn + 10);
}

// The window's run of [-1, 1]: a ring around each curve's value at the pointer's x, gone from
// where it was when the pointer moves on; the box at the upper right while the pointer is in the
// plot's left half, at the upper left in its right half; neither in a picture of the chart.
void ReadoutTest::boxMovesAwayAndRingsMarkTheCurves() {
  TReadoutForm form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.Enter("-1", "1", "6", "10", 0);
  form.StartClick();
  TGrafChart& chart = *form.Graf;
  const QImage without = OnScreen(form);
  const QImage picture = ChartImage(chart);
  const QRectF plot = PlotInViewport(chart);
  const QPoint viewport = chart.viewport()->mapTo(&form, QPoint());

  // At x = -0.8, where both curves run low, away from the box.
  Move(form, form.InPlot(0.1, 0.5));
  QVERIFY(Shown(chart));
  QVERIFY(std::fabs(plot.right() - chart.Readout()->geometry().right()) < 8);
  const std::vector<msapprox::TReadoutMark> marks = chart.ReadoutMarks();
  QCOMPARE(marks.size(), std::size_t(2));
  const QImage with = OnScreen(form);
  const double x = *chart.ReadoutX();
  const Extended values[2] = {LiteralF(x), LiteralP(form.State(), x)};
  QList<QRect> rings;
  for (const msapprox::TReadoutMark& mark : marks) {
    // Centred on the curve's value, where the axes put it, at the pointer's x.
    const double fy = (chart.AxisY()->max() - double(values[mark.Curve])) /
                      (chart.AxisY()->max() - chart.AxisY()->min());
    QVERIFY(std::fabs(mark.Centre.Y - (plot.top() + fy * plot.height())) < 0.5);
    const QPoint pointer = chart.viewport()->mapFrom(&form, form.InPlot(0.1, 0.5));
    QVERIFY(std::fabs(mark.Centre.X - pointer.x()) < 1);
    // A ring of the curve's colour on screen: more of it than the curve alone has there.
    const int reach = msapprox::kReadoutMarkRadius + 2;
    const QRect ring = QRect(QPoint(int(mark.Centre.X) - reach, int(mark.Centre.Y) - reach),
                             QSize(2 * reach + 1, 2 * reach + 1))
                           .translated(viewport);
    const QRgb colour = mark.Curve == 0 ? kRed : kBlue;
    QVERIFY2(CountColour(with, ring, colour) > CountColour(without, ring, colour) + 10,
             mark.Curve == 0 ? "function" : "approximation");
    rings << ring;
  }
  QCOMPARE(ChartImage(chart), picture);

  // At x = 0.8: the box at the upper left, the old rings gone from the screen.
  Move(form, form.InPlot(0.9, 0.5));
  QVERIFY(Shown(chart));
  QVERIFY(std::fabs(chart.Readout()->geometry().left() - plot.left()) < 8);
  const QImage after = OnScreen(form);
  for (const QRect& ring : rings) QCOMPARE(after.copy(ring), without.copy(ring));

  // Off the plot, over the bottom axis' labels: no rings, no box.
  Move(form, form.InPlot(0.4, 1) + QPoint(0, 12));
  QVERIFY(chart.ReadoutMarks().empty());
  const QRect area = chart.viewport()->rect().translated(viewport);
  QCOMPARE(OnScreen(form).copy(area), without.copy(area));
}

void ReadoutTest::hidesOffThePlotWhileDraggingAndAfterARun() {
  TChartWindow shown;
  TGrafChart& chart = shown.chart;
  TGivenValues given{{0.5L, 0.5L, 0}, {}};

  // Before a run there is nothing to show.
  Move(chart, shown.InPlot(0.5, 0.5));
  QVERIFY(!chart.Readout()->isVisible());
  FillChart(chart, given);
  Move(chart, shown.InPlot(0.4, 0.5));
  QVERIFY(Shown(chart));

  // Beside the plot (over an axis' labels), then over the frame, off the viewport.
  Move(chart, shown.InPlot(0.4, 1) + QPoint(0, 12));
  QVERIFY(!chart.Readout()->isVisible());
  Move(chart, shown.InPlot(0.45, 0.5));
  QVERIFY(Shown(chart));
  Move(chart, QPoint(0, 200));
  QVERIFY(!chart.Readout()->isVisible());

  // Dragging a rectangle: hidden from the press to the release, shown again after it.
  Move(chart, shown.InPlot(0.2, 0.2));
  QVERIFY(Shown(chart));
  QTest::mousePress(chart.windowHandle(), Qt::LeftButton, {}, shown.InPlot(0.2, 0.2));
  QVERIFY(!chart.Readout()->isVisible());
  QTest::mouseMove(chart.windowHandle(), shown.InPlot(0.6, 0.7));
  QVERIFY(!chart.Readout()->isVisible());
  QTest::mouseRelease(chart.windowHandle(), Qt::LeftButton, {}, shown.InPlot(0.6, 0.7));
  QVERIFY(chart.IsZoomed());
  QVERIFY(Shown(chart));

  // A new run: hidden until the pointer moves.
  const std::size_t asked = given.asked.size();
  FillChart(chart, given);
  QVERIFY(!chart.Readout()->isVisible());
  QCOMPARE(given.asked.size(), asked);
  Move(chart, shown.InPlot(0.3, 0.3));
  QVERIFY(Shown(chart));
}

// The window's run: f and P of the run at the readout's x, against the literal algorithms; a
// later Start that the check refuses leaves the run's polynomial (though it stores another degree
// in the state); a run that faults before its solve has f but no polynomial.
void ReadoutTest::windowShowsItsRunsValues() {
  TReadoutForm form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.Enter("-1", "1", "6", "10", 0);
  form.StartClick();
  QVERIFY(form.Boxes.isEmpty());

  QStringList shownBefore;
  for (const double fx : {0.05, 0.3, 0.77}) {
    Move(form, form.InPlot(fx, 0.5));
    QVERIFY(Shown(*form.Graf));
    const double x = *form.Graf->ReadoutX();
    const Extended f = LiteralF(x), p = LiteralP(form.State(), x);
    QCOMPARE(form.Graf->Readout()->Lines(), ExpectedLines(x, {f, p, f - p}));
    shownBefore = form.Graf->Readout()->Lines();
  }

  form.GetN->setText(QStringLiteral("3"));
  form.GetM->setText(QString());
  form.StartClick();
  QCOMPARE(form.State().N, 3);
  Move(form, form.InPlot(0.77, 0.6));
  QCOMPARE(form.Graf->Readout()->Lines(), shownBefore);

  form.Enter("0.5", "0.5", "3", "4", 0);
  form.StartClick();
  QCOMPARE(form.Boxes.size(), 1);
  Move(form, form.InPlot(0.6, 0.5));
  QVERIFY(Shown(*form.Graf));
  const double x = *form.Graf->ReadoutX();
  QCOMPARE(form.Graf->Readout()->Lines(), ExpectedLines(x, {LiteralF(x), {}, {}}));
}

int RunReadoutTests(int argc, char** argv) {
  ReadoutTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ReadoutTest.moc"

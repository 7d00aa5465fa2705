// The pointer readout: after a run, x, f(x), P(x) and f(x) − P(x) at the pointer's x, in a box at
// the plot's upper right corner, written as the error field writes its figure with the locale's
// separator; hidden off the plot, while a rectangle is dragged and after a new run until the
// pointer moves. The pointer moves through the window system (QWindow), as a user's does, so the
// chart sees only what mouse tracking gives it. Run once per locale (see ErrorDisplayTest.cpp).
#include <optional>
#include <vector>

#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTest>
#include <QtCharts/QValueAxis>

#include "input/ErrorText.h"
#include "tests/ui/qt/chart/ChartFixture.h"
#include "ui/qt/chart/PointReadout.h"
#include "ui/qt/common/ErrorBoxes.h"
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
  void hidesOffThePlotWhileDraggingAndAfterARun();
  void windowShowsItsRunsValues();
};

void ReadoutTest::showsTheValuesAtThePointersX_data() {
  QTest::addColumn<double>("fx");
  QTest::addColumn<msapprox::TPointValues>("values");
  QTest::newRow("middle") << 0.5 << msapprox::TPointValues{0.5L, 0.25L, 0.25L};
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

  // The box lies in the plot's upper right corner.
  const QRect box = chart.Readout()->geometry();
  QVERIFY(plot.contains(box));
  QVERIFY(std::fabs(plot.right() - box.right()) < 8);
  QVERIFY(std::fabs(box.top() - plot.top()) < 8);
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
